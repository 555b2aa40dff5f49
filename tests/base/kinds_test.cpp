#include "base/kinds.h"

#include <gtest/gtest.h>

#include "api/module_exports.h"
#include "base/file_kind.h"
#include "base/string_table.h"
#include "resources/shared_ids.h"

namespace {

TEST(Kinds, SetNameWritesThePartThatBelongsToTheLetter) {
  constexpr struct {
    char letter;
    NamePart part;
    const char* expected;
  } kCases[] = {
      {'d', NamePart::TypeCode, "w_list.rpo"},        {'z', NamePart::TypeCode, "w_list."},
      {'d', NamePart::SourceExtension, "w_list.srd"}, {'w', NamePart::PrintExtension, "w_list.prw"},
      {'w', NamePart::BinaryExtension, "w_list.bin"},
  };
  for (const auto& [letter, part, expected] : kCases) {
    char name[] = "w_list.xxx";
    KL_SetName(name + 7, letter, part);
    EXPECT_STREQ(name, expected);
  }
}

TEST(Kinds, AreFoundByTheirTypeInAnyCaseAndByNothingElse) {
  for (const KindInfo& kind : kKinds) {
    const std::string name = LoadText(kind.nameId);
    EXPECT_EQ(FindKindByName(name), &kind) << name;
    EXPECT_EQ(FindKindByName(ToUpper(name)), &kind) << name;
    EXPECT_EQ(FindKindByName(name + "s"), nullptr) << name;
  }
  EXPECT_EQ(FindKindByName(""), nullptr);
  EXPECT_EQ(FindKindByName(LoadText(IDS_TYPE_LIBRARY)), nullptr);
}

TEST(Kinds, FormsAndReportsAreStoredAsWindowsAndRecordpanes) {
  EXPECT_EQ(SourceExtensionOf(ObjectKind::Form), "srw");
  EXPECT_EQ(SourceExtensionOf(ObjectKind::Report), "srd");
  EXPECT_EQ(FindKindByLibraryType(kNoLibraryType), nullptr);
}

TEST(FileKind, GoesByTheWholeExtensionOfTheLastComponent) {
  using enum CUB_FileKind;
  constexpr std::pair<const char*, CUB_FileKind> kCases[] = {
      {"C:\\x\\APP.KWT", Target},     {"C:\\x\\a.kwd", Library},
      {"(no workspace)", Workspace},  {"C:\\old.kww\\src", Folder},
      {"C:\\windows\\win.ini", File}, {"C:\\", Root},
      {"\\\\server\\share", Root},    {"\\\\server\\share\\a.txt", Folder},
      {"Q:\\absent.kwtbak", Folder},
  };
  for (const auto& [path, kind] : kCases) EXPECT_EQ(GetWorkspaceFileKind(path), kind) << path;
}

}  // namespace
