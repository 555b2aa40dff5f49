/*
 * Keeps one table that ties each Include option to its id, its field in the painter's state, its
 * entry kind and its picture. `IsIncluded` finds a row by kind and reads the field through the
 * row's member pointer.
 */
#pragma once

// The options that say which kinds of entry and of file the painter lists.

#include <algorithm>

#include "api/object_kinds.h"
#include "api/painter_state.h"
#include "resources/picture_ids.h"

struct IncludeOption {
  UINT id;  ///< Of its key in the profile, and of its check box.
  // A member pointer, so that one constant table serves whichever state block it is applied to.
  BOOL PainterStateBlock::*field;
  EntryKind kind;  ///< `Unspecified` for those of the file system.
  UINT bitmapId;
  // True for applications, projects, proxies and the five file-system rows. `IsIncluded` does not
  // consult it.
  bool needsWorkspaceEdition;
};

// clang-format off
inline constexpr IncludeOption kIncludeOptions[] = {
    {IDS_OPTION_INCLUDE_APPLICATIONS, &PainterStateBlock::IncludeApplications, EntryKind::Application, IDB_APPLICATION, true},
    {IDS_OPTION_INCLUDE_PROJECTS,     &PainterStateBlock::IncludeProjects,     EntryKind::Project,     IDB_PROJECT,     true},
    {IDS_OPTION_INCLUDE_PROXIES,      &PainterStateBlock::IncludeProxys,       EntryKind::Proxy,       IDB_PROXY,       true},
    {IDS_OPTION_INCLUDE_FOLDERS,      &PainterStateBlock::IncludeFolders,      EntryKind::Unspecified, IDB_FOLDER,      true},
    {IDS_OPTION_INCLUDE_WORKSPACES,   &PainterStateBlock::IncludeWorkspaces,   EntryKind::Unspecified, IDB_WORKSPACE,   true},
    {IDS_OPTION_INCLUDE_TARGETS,      &PainterStateBlock::IncludeTargets,      EntryKind::Unspecified, IDB_TARGET,      true},
    {IDS_OPTION_INCLUDE_LIBRARIES,    &PainterStateBlock::IncludeLibrarys,     EntryKind::Unspecified, IDB_LIBRARY,     true},
    {IDS_OPTION_INCLUDE_FILES,        &PainterStateBlock::IncludeFiles,        EntryKind::Unspecified, IDB_FILE,        true},
    {IDS_OPTION_INCLUDE_QUERIES,      &PainterStateBlock::IncludeQueries,      EntryKind::Query,       IDB_QUERY,       false},
    {IDS_OPTION_INCLUDE_RECORDPANES,  &PainterStateBlock::IncludeRecordpanes,  EntryKind::Recordpane,  IDB_RECORDPANE,  false},
    {IDS_OPTION_INCLUDE_FUNCTIONS,    &PainterStateBlock::IncludeFunctions,    EntryKind::Function,    IDB_FUNCTION,    false},
    {IDS_OPTION_INCLUDE_MENUS,        &PainterStateBlock::IncludeMenus,        EntryKind::Menu,        IDB_MENU,        false},
    {IDS_OPTION_INCLUDE_PIPELINES,    &PainterStateBlock::IncludePipeLines,    EntryKind::Pipeline,    IDB_PIPELINE,    false},
    {IDS_OPTION_INCLUDE_STRUCTURES,   &PainterStateBlock::IncludeStructures,   EntryKind::Structure,   IDB_STRUCTURE,   false},
    {IDS_OPTION_INCLUDE_USER_OBJECTS, &PainterStateBlock::IncludeUserObjects,  EntryKind::UserObject,  IDB_USER_OBJECT, false},
    {IDS_OPTION_INCLUDE_WINDOWS,      &PainterStateBlock::IncludeWindows,      EntryKind::Window,      IDB_WINDOW,      false},
};
// clang-format on

/// For a kind of object.
inline bool IsIncluded(const PainterStateBlock& state, EntryKind kind) {
  // The first match wins. `Unspecified` would stop at the row for folders and answer with that
  // option for workspaces, targets, libraries and files as well, so this lookup is for object
  // kinds only.
  const IncludeOption* option = std::ranges::find(kIncludeOptions, kind, &IncludeOption::kind);
  // A kind without a row counts as included, since no option governs it. The test for the end must
  // come first, because the end must not be dereferenced.
  return option == std::end(kIncludeOptions) || state.*option->field;
}
