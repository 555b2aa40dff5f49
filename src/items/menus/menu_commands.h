/*
 * Pairs the text of each context-menu action with the command id it sends and with the condition
 * it needs. A menu wraps one of these constants in a `MenuRow`, whose flags say whether this item
 * shows and enables it, and hands the rows to `ItemMenu::Add`. The row speaks for the item at
 * hand, the need for the command in whichever menu it stands, and an action is enabled only when
 * both agree. The constants hold no state, so several menus share them.
 */
#pragma once

// Everything that the items' context menus offer.

#include "api/command_ids.h"
#include "platform/linkage.h"
#include "resources/items/item_ids.h"
#include "resources/shared_ids.h"

/// What a command needs, whichever menu offers it.
enum class Needs {
  // The default, under which the row's own `enabled` flag decides alone.
  Nothing,
  // Asks about the workspace and not about a target, as for an action that changes the workspace's
  // list of targets.
  EditableWorkspace,
  EditableTarget,  ///< The one that lists the item's library, if any does.
  SccFile,         ///< Source control in use, and an item that is a target or belongs to one.
  SccItem,         ///< The same, or the open workspace itself.
  SccDiff,         ///< As `SccItem`, while connected to a provider that can compare.
  SccHistory,      ///< As `SccItem`, while connected to a provider that keeps a history.
};

// The constants below fill this by position. The first two members have the same type, so a label
// and a command id given in the wrong order still compile. A value-initialised command, with both
// ids zero, is the separator of item_menu.h, so a real command must not leave both at zero.
struct MenuCommand {
  UINT labelId;
  UINT id;
  // Has to stay last with its default, since most constants give only the two ids.
  Needs needs = Needs::Nothing;
};

namespace command {

inline constexpr MenuCommand kShow{IDS_ACTION_SHOW, ID_SHOW};
// Targets and workspaces offer this one too, despite the entry in the name of its id.
inline constexpr MenuCommand kProperties{IDS_ACTION_PROPERTIES, ID_ENTRY_PROPERTIES};
// Shares its text with `kDeleteFile` and `kDeleteLibrary`. The user reads the same word in each
// menu, and only the command id tells which kind of thing is to be deleted.
inline constexpr MenuCommand kDelete{IDS_ACTION_DELETE, ID_DELETE};

// Of folders and files.
inline constexpr MenuCommand kNewFolder{IDS_ACTION_NEW_FOLDER, ID_NEW_FOLDER};
inline constexpr MenuCommand kRename{IDS_ACTION_RENAME, ID_RENAME};
inline constexpr MenuCommand kImportFiles{IDS_ACTION_IMPORT_FILES, ID_IMPORT};
inline constexpr MenuCommand kImportFolder{IDS_ACTION_IMPORT_FOLDER, ID_IMPORT_FOLDER};
inline constexpr MenuCommand kBuild{IDS_ACTION_BUILD, ID_BUILD};
// Reads like `kEdit` but sends another command id, so the two can't stand in for each other.
inline constexpr MenuCommand kEditFile{IDS_ACTION_EDIT, ID_EDIT_FILE};
inline constexpr MenuCommand kDeleteFile{IDS_ACTION_DELETE, ID_DELETE_FILE};

// Of workspaces and targets.
inline constexpr MenuCommand kNew{IDS_ACTION_NEW, ID_NEW};
inline constexpr MenuCommand kAddTarget{IDS_ACTION_ADD_TARGET, ID_ADD_TARGET};
inline constexpr MenuCommand kOpenWorkspace{IDS_ACTION_OPEN_WORKSPACE, ID_OPEN_WORKSPACE};
// Has the text of `kSearch` with an id of its own, for a search that starts from a target.
inline constexpr MenuCommand kSearchTarget{IDS_ACTION_SEARCH, ID_SEARCH_TARGET};
// The target and the workspace menus both add this constant and the next, so a need given here
// would bind both.
inline constexpr MenuCommand kIncrementalBuild{IDS_ACTION_INCREMENTAL_BUILD, ID_ITEM_INCREMENTAL_BUILD};
inline constexpr MenuCommand kFullBuild{IDS_ACTION_FULL_BUILD, ID_ITEM_FULL_BUILD};
inline constexpr MenuCommand kMigrate{IDS_ACTION_MIGRATE, ID_MIGRATE_TARGET};
inline constexpr MenuCommand kDeploy{IDS_ACTION_DEPLOY, ID_DEPLOY};
inline constexpr MenuCommand kDebug{IDS_ACTION_DEBUG, ID_DEBUG};
inline constexpr MenuCommand kRun{IDS_ACTION_RUN, ID_RUN};
inline constexpr MenuCommand kClose{IDS_ACTION_CLOSE, ID_CLOSE};
// Needs the workspace and not the target to be editable, because the target is taken out of the
// workspace's list.
inline constexpr MenuCommand kRemoveTarget{IDS_ACTION_REMOVE_TARGET, ID_REMOVE_TARGET,
                                           Needs::EditableWorkspace};

// Of libraries.
inline constexpr MenuCommand kDeleteLibrary{IDS_ACTION_DELETE, ID_DELETE_LIBRARY, Needs::EditableTarget};
// Unlike `kDeleteLibrary` it carries no need, so the menu's row alone can disable it.
inline constexpr MenuCommand kRemoveLibrary{IDS_ACTION_REMOVE_LIBRARY, ID_REMOVE_LIBRARY};
inline constexpr MenuCommand kOptimize{IDS_ACTION_OPTIMIZE, ID_OPTIMIZE};
inline constexpr MenuCommand kPrintDirectory{IDS_ACTION_PRINT_DIRECTORY, ID_PRINT_DIRECTORY};
inline constexpr MenuCommand kBuildRuntimeLibrary{IDS_ACTION_BUILD_RUNTIME_LIBRARY, ID_BUILD_RUNTIME_LIBRARY};
inline constexpr MenuCommand kImport{IDS_ACTION_IMPORT, ID_IMPORT};
inline constexpr MenuCommand kSetWorkingLibrary{IDS_ACTION_SET_WORKING_LIBRARY, ID_SET_WORKING_LIBRARY};
inline constexpr MenuCommand kLibraryProperties{IDS_ACTION_PROPERTIES, ID_LIBRARY_PROPERTIES};

// Of entries.
inline constexpr MenuCommand kEdit{IDS_ACTION_EDIT, ID_EDIT};
inline constexpr MenuCommand kEditSource{IDS_ACTION_EDIT_SOURCE, ID_EDIT_SOURCE};
inline constexpr MenuCommand kInherit{IDS_ACTION_INHERIT, ID_INHERIT};
inline constexpr MenuCommand kRunPreview{IDS_ACTION_RUN_PREVIEW, ID_RUN_PREVIEW};
inline constexpr MenuCommand kCopy{IDS_ACTION_COPY, ID_COPY};
inline constexpr MenuCommand kMove{IDS_ACTION_MOVE, ID_MOVE};
inline constexpr MenuCommand kExport{IDS_ACTION_EXPORT, ID_EXPORT};
inline constexpr MenuCommand kRegenerate{IDS_ACTION_REGENERATE, ID_REGENERATE};
inline constexpr MenuCommand kSearch{IDS_ACTION_SEARCH, ID_SEARCH};
inline constexpr MenuCommand kPrint{IDS_ACTION_PRINT, ID_PRINT_SELECTION};

// Of source control.
inline constexpr MenuCommand kAddToScc{IDS_ACTION_ADD_TO_SCC, ID_ADD_TO_SCC};
// `SccItem` also admits the open workspace itself, whereas `SccFile` below asks for a target or
// something that belongs to one.
inline constexpr MenuCommand kGetLatest{IDS_ACTION_GET_LATEST_VERSION, ID_GET_LATEST_VERSION, Needs::SccItem};
inline constexpr MenuCommand kCheckOut{IDS_ACTION_CHECK_OUT, ID_CHECK_OUT, Needs::SccItem};
inline constexpr MenuCommand kCheckIn{IDS_ACTION_CHECK_IN, ID_CHECK_IN, Needs::SccItem};
inline constexpr MenuCommand kUndoCheckOut{IDS_ACTION_UNDO_CHECK_OUT, ID_UNDO_CHECK_OUT, Needs::SccItem};
// With `SccFile` this stays disabled on the item of the open workspace.
inline constexpr MenuCommand kRemoveFromScc{IDS_ACTION_REMOVE_FROM_SCC, ID_REMOVE_FROM_SCC, Needs::SccFile};
// The need covers the connection and the provider. Whether the item itself is under source control
// is for the row to say, as the target menu does with `IsControlled`.
inline constexpr MenuCommand kShowDifferences{IDS_ACTION_SHOW_DIFFERENCES, ID_SHOW_DIFFERENCES,
                                              Needs::SccDiff};
inline constexpr MenuCommand kShowHistory{IDS_ACTION_SHOW_HISTORY, ID_SHOW_HISTORY, Needs::SccHistory};
// The need doesn't ask whether the provider has a properties dialog, so the target menu tests
// `SccSession::kProperties` in its row.
inline constexpr MenuCommand kSccProperties{IDS_ACTION_SCC_PROPERTIES, ID_SCC_PROPERTIES, Needs::SccFile};
inline constexpr MenuCommand kRefreshStatus{IDS_REFRESH_STATUS, ID_REFRESH_STATUS, Needs::SccItem};
// The need doesn't cover the provider's own tool either. The workspace menu tests
// `SccSession::kRunScc` for that and hides the row while source control is busy.
inline constexpr MenuCommand kRunSccTool{IDS_ACTION_RUN_SCC_TOOL, ID_RUN_SCC_TOOL, Needs::SccItem};
inline constexpr MenuCommand kBackupSccCache{IDS_ACTION_BACKUP_SCC_STATUS_CACHE, ID_BACKUP_SCC_STATUS_CACHE,
                                             Needs::SccItem};

}  // namespace command
