/*
 * Maps command ids to handlers and decides whether a pane runs one. View_OnCommand finds the row
 * for an id, tests its Runs value against the pane and the block's `handled` mark, sets that mark
 * and calls the handler. When one block goes from pane to pane, the mark tells later panes that
 * the command has been taken. HasHandler reads the same table plus a list of ids without a row, so
 * an id can count as handled although no pane runs it.
 */
#include "painter/commands/command_table.h"

#include "api/command_ids.h"
#include "painter/commands/build_commands.h"
#include "painter/commands/copy_move_entries.h"
#include "painter/commands/create_library.h"
#include "painter/commands/delete_items.h"
#include "painter/commands/deploy_commands.h"
#include "painter/commands/edit_entries.h"
#include "painter/commands/environment_tools.h"
#include "painter/commands/library_maintenance.h"
#include "painter/commands/member_properties.h"
#include "painter/commands/navigation.h"
#include "painter/commands/open_workspace.h"
#include "painter/commands/regenerate.h"
#include "painter/commands/scc/scc_commands.h"
#include "painter/commands/search.h"
#include "painter/commands/workspace_editing.h"
#include "painter/pane/list_columns.h"
#include "painter/pane/pane.h"
#include "resources/painter/painter_ids.h"

namespace {

// Says which panes respond when a command is offered to them. Only InActivePane respects the
// `handled` mark; the others go by the pane's own state, so several panes can run the same command
// block.
enum class Runs { InActivePane, InEveryPane, InEveryList, InCurrentList };

/// A handler reports its own failures to the user; an exception just ends it.
struct Command {
  // FindCommand returns the first match, so a second row with the same id would never run.
  UINT id;
  // The handler gets the pane but not the id. Rows that share a handler, such as ID_DELETE,
  // ID_DELETE_LIBRARY and ID_DELETE_FILE, therefore run the same code, which has to work from the
  // pane.
  void (*handler)(CUB_View& pane);
  Runs runs = Runs::InActivePane;
};

constexpr Command kCommands[] = {
    // Views.
    {ID_BACK, View_OnBack},
    {ID_FORWARD, View_OnForward},
    {ID_UP_ONE_LEVEL, View_OnUpOneLevel},
    {ID_SET_ROOT, View_OnSetRoot},
    {ID_REFRESH, View_OnRefresh, Runs::InEveryPane},
    {ID_BROWSE_OPTIONS_CHANGED, View_OnBrowseOptionsChanged, Runs::InEveryPane},
    {ID_DISPLAY_OPTIONS_CHANGED, BuildColumnLayout, Runs::InEveryList},

    // Workspaces and opening.
    {ID_OPEN_WORKSPACE, View_OnOpenSelectedWorkspace},
    {ID_NEW, View_New},
    {ID_REMOVE_TARGET, View_RemoveTarget},
    {ID_CLOSE, View_CloseWorkspace},
    {ID_ADD_TARGET, View_OnAddTarget},

    // Libraries.
    {ID_CREATE_LIBRARY, View_OnCreateLibrary},
    {ID_REMOVE_LIBRARY, View_RemoveLibrary},

    // Entries and files.
    {ID_RENAME, View_Rename},
    {ID_COPY, View_OnCopy},
    {ID_MOVE, View_OnMove},
    {ID_DELETE, View_OnDelete},
    {ID_DELETE_LIBRARY, View_OnDelete},
    {ID_DELETE_FILE, View_OnDelete},
    {ID_EDIT, View_OnEdit},
    {ID_EDIT_FILE, View_OnEdit},
    {ID_EDIT_SOURCE, View_OnEditSource},
    {ID_INHERIT, View_OnInherit},
    {ID_NEW_FOLDER, View_OnNewFolder},
    {ID_EXPORT, View_OnExport},
    {ID_REGENERATE, View_OnRegenerate},
    {ID_IMPORT, View_OnImport},
    {ID_IMPORT_FOLDER, View_OnImportFolder},
    {ID_SELECT_ALL, View_OnSelectAll, Runs::InCurrentList},
    {ID_OPTIMIZE, View_OnOptimize},
    {ID_BUILD_RUNTIME_LIBRARY, View_OnBuildRuntimeLibrary},
    {ID_PRINT, View_OnPrint},
    {ID_PRINT_DIRECTORY, View_OnPrintDirectory},
    {ID_PRINT_SELECTION, View_PrintSelection},
    {ID_LIBRARY_PROPERTIES, View_ShowLibraryProperties},
    {ID_ENTRY_PROPERTIES, View_ShowSelectionProperties},
    {ID_PROPERTIES, View_ShowSelectionProperties},
    {ID_SET_WORKING_LIBRARY, View_SetWorkingLibrary, Runs::InEveryPane},
    {ID_MEMBER_PROPERTIES, ShowSelectedMemberProperties},

    // Building, running and deploying.
    {ID_INCREMENTAL_BUILD, View_IncrementalBuild},
    {ID_ITEM_INCREMENTAL_BUILD, View_IncrementalBuild},
    {ID_FULL_BUILD, View_FullBuild},
    {ID_ITEM_FULL_BUILD, View_FullBuild},
    {ID_BUILD, View_BuildFiles},
    {ID_RUN, View_Run},
    {ID_DEBUG, View_Debug},
    {ID_DEPLOY, View_Deploy},
    {ID_RUN_PREVIEW, View_RunPreview},

    // Searching.
    {ID_SEARCH, View_OnSearch},
    {ID_SEARCH_TARGET, View_OnSearchTarget},

    // Source control.
    {ID_GET_LATEST_VERSION, View_OnGetLatestVersion},
    {ID_CHECK_OUT, View_OnCheckOut},
    {ID_CHECK_IN, View_OnCheckIn},
    {ID_UNDO_CHECK_OUT, View_OnUndoCheckOut},
    {ID_ADD_TO_SCC, View_SccAdd},
    {ID_REMOVE_FROM_SCC, View_OnRemoveFromScc},
    {ID_SHOW_DIFFERENCES, View_SccShowDifferences},
    {ID_SHOW_HISTORY, View_SccShowHistory},
    {ID_SCC_PROPERTIES, View_SccShowProperties},
    {ID_REFRESH_STATUS, View_SccRefreshStatus},
    {ID_BACKUP_SCC_STATUS_CACHE, View_SccBackupStatusCache},
    {ID_ADD_REPOSITORY_OBJECTS, View_SccAddFromRepository},
    {ID_SCC_ADVANCED_OPTIONS, View_SccAdvancedOptions},
    {ID_RUN_SCC_TOOL, View_RunSccAdminTool},

    // The environment's tools.
    {ID_CREATE_EXECUTABLE, View_CreateExecutable},
    {ID_MIGRATE, View_Migrate},
    {ID_MIGRATE_TARGET, View_Migrate},
    {ID_CONVERT_TO_UNICODE, View_ConvertToUnicode},
    {ID_CONVERT_TO_ANSI, View_ConvertToAnsi},
    {ID_MOST_RECENT_OBJECT, View_OpenMostRecentObject},
};

/// These are for the painter itself, a browser or the environment.
constexpr UINT kHandledElsewhere[] = {ID_OPTIONS,     ID_VIEW_TREE,     ID_VIEW_LIST,
                                      ID_SHOW,        ID_CLOSE_PAINTER, ID_FILE_GROUP1,
                                      ID_FILE_GROUP2, ID_FILE_GROUP3,   ID_LAYOUTS};

// Returns null for an unknown id. Otherwise the pointer leads into the constant table and stays
// valid while a handler runs.
const Command* FindCommand(UINT id) {
  const Command* command = std::ranges::find(kCommands, id, &Command::id);
  return command == std::end(kCommands) ? nullptr : command;
}

bool Acts(const CUB_View& pane, Runs runs, bool isHandled) {
  switch (runs) {
    // If a command run in pane A makes pane B active, the block reaches B with `handled` already
    // TRUE, so B does not run it again. Without that test both would act.
    case Runs::InActivePane: return !isHandled && pane.isActive();
    case Runs::InEveryPane: return true;
    case Runs::InEveryList: return pane.isList();
    case Runs::InCurrentList: return pane.isList() && pane.isCurrent();
  }
  // Reached only by a value outside the enumerators. As the switch has no default label, a
  // compiler can warn when a new Runs value lacks a case.
  return false;
}

}  // namespace

void View_OnCommand(CUB_View& pane, UINT id) {
  // This block is local, so the mark set on it is not seen by another pane. A row for the active
  // pane still does nothing if this pane is not active.
  PainterCommandBlock command{.id = id};
  View_OnCommand(pane, command);
}

void View_OnCommand(CUB_View& pane, PainterCommandBlock& command) {
  const Command* row = FindCommand(command.id);
  // A pane that does not act leaves `handled` as it was, so a later pane can still take the
  // command.
  if (!row || !pane.browser() || !Acts(pane, row->runs, command.handled)) return;
  // Set before the call, so the command counts as taken even while the handler is running or if it
  // throws.
  command.handled = TRUE;
  // A handler may let messages through that close the painter, as a build does; the pane outlives it.
  const UB_InterfacePtr<CUB_View> running(&pane);
  row->handler(pane);
}

// Says that an id is known, not that a pane would act on it now. ID_OPTIONS has no row but gives
// true through the second list; the toolbar update grays ids that give false.
bool HasHandler(UINT id) { return FindCommand(id) || std::ranges::count(kHandledElsewhere, id) > 0; }
