#include "base/library_list.h"

#include "base/messages.h"
#include "resources/shared_ids.h"
#include "tests/support/environment_test.h"

namespace {

using LibraryList = EnvironmentTest;
using StatusLine = EnvironmentTest;

TEST_F(LibraryList, HoldsALibraryHoweverItsPathIsSpelled) {
  const IUB_Environment& target = OpenTarget({"app.kwl"});
  EXPECT_TRUE(Lib_IsInLibraryList(target, TestPath("other\\..\\APP.KWL")));
  EXPECT_FALSE(Lib_IsInLibraryList(target, TestPath("other\\app.kwl")));
}

TEST_F(StatusLine, NamesAnEntryByItsLibrary) {
  char libraryPath[] = "c:\\app\\main.kwl", ownPath[] = "c:\\own.kwl", name[] = "w_main.srw";
  UtilEntry library{.path = libraryPath};
  UtilEntry entry{.kind = EntryKind::Window, .name = name, .path = ownPath, .libraryRecord = &library};
  Lib_StatusText(&environment(), entry, IDS_STATUS_DELETING);
  EXPECT_EQ(StatusText(), "Deleting c:\\app\\main.kwl(w_main)");

  entry.kind = EntryKind::BrowserObject;
  Lib_StatusText(&environment(), entry, IDS_STATUS_DELETING);
  EXPECT_EQ(StatusText(), "Deleting c:\\own.kwl(w_main)");
}

}  // namespace
