#include "framework/options/default_options.h"

#include "base/kinds.h"
#include "base/string_table.h"
#include "framework/options/browse_options.h"

namespace {

constexpr char kAnyName[] = "*";
constexpr char kBrowseCategories[] = "Browse Categories";

struct IncludedKind {
  ObjectKind kind;
  BOOL PainterStateBlock::*included;
};

constexpr IncludedKind kIncludedKinds[] = {
    {ObjectKind::Application, &PainterStateBlock::IncludeApplications},
    {ObjectKind::Project, &PainterStateBlock::IncludeProjects},
    {ObjectKind::Recordpane, &PainterStateBlock::IncludeRecordpanes},
    {ObjectKind::Function, &PainterStateBlock::IncludeFunctions},
    {ObjectKind::Menu, &PainterStateBlock::IncludeMenus},
    {ObjectKind::Pipeline, &PainterStateBlock::IncludePipeLines},
    {ObjectKind::Query, &PainterStateBlock::IncludeQueries},
    {ObjectKind::Structure, &PainterStateBlock::IncludeStructures},
    {ObjectKind::UserObject, &PainterStateBlock::IncludeUserObjects},
    {ObjectKind::Proxy, &PainterStateBlock::IncludeProxys},
    {ObjectKind::Window, &PainterStateBlock::IncludeWindows},
};

std::string UsablePattern(const char* pattern) {
  const bool usable = pattern && FindAnyChar(pattern, ",;\n") == kNotFound && NamePattern::Compile(pattern);
  return usable ? pattern : kAnyName;
}

std::string Field(UINT textId, bool included = true) { return included ? LoadText(textId) + ',' : ""; }

std::string UB_BuildKindBrowseRecord(UINT typeId, const std::string& pattern) {
  return Field(typeId) + "None," + pattern + ',' + Field(IDS_TYPE_CONTAINING_LIBRARIES) + kBrowseCategories +
         ';';
}

std::string ContainerRecord(UINT typeId, const std::string& categories) {
  return Field(typeId) + "None," + kAnyName + ',' + Field(IDS_TYPE_CONTAINING_FOLDER) + categories + ';';
}

}  // namespace

std::string UB_BuildDefaultBrowseOptions(const PainterStateBlock& state) {
  const std::string pattern = UsablePattern(state.nameFilter);
  std::string inLibrary;
  std::string kindRecords;
  for (const auto& [kind, included] : kIncludedKinds) {
    if (!(state.*included)) continue;
    inLibrary += Field(FindKind(kind)->pluralId);
    kindRecords += UB_BuildKindBrowseRecord(FindKind(kind)->nameId, pattern);
  }

  const std::string targets = Field(IDS_TYPE_TARGETS, state.IncludeTargets);
  const std::string inFolder =
      Field(IDS_TYPE_FOLDERS, state.IncludeFolders) + Field(IDS_TYPE_WORKSPACES, state.IncludeWorkspaces) +
      targets + Field(IDS_TYPE_LIBRARIES, state.IncludeLibrarys) + Field(IDS_TYPE_FILES, state.IncludeFiles);

  return ContainerRecord(IDS_TYPE_LIBRARY, inLibrary + LoadText(IDS_TYPE_FORMS)) + kindRecords +
         ContainerRecord(IDS_TYPE_WORKSPACES, targets) + ContainerRecord(IDS_TYPE_TARGETS, inFolder) +
         ContainerRecord(IDS_TYPE_FOLDERS, inFolder) + ContainerRecord(IDS_TYPE_DRIVE, inFolder);
}
