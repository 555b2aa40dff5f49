#include "painter/commands/search.h"

#include "base/dialog_object.h"
#include "base/messages.h"
#include "base/pool.h"
#include "framework/item_kinds.h"
#include "painter/environment_scope.h"
#include "painter/pane/selection.h"
#include "painter/pane/target_choice.h"
#include "painter/search/search_dialog.h"
#include "resources/painter/library_command_ids.h"

namespace {

enum class Scope : std::uint32_t { Selection = 0, Target = 1 };

IUB_Environment* SearchEnvironment(const CUB_View& pane, bool wholeTarget) {
  const auto workspace = View_CurrentWorkspace(pane);
  if (!workspace) return pane.state().environment;
  IUB_Environment* environment = nullptr;
  if (const ItemPtr item = View_GetFirstSelected(pane); item && !(wholeTarget && UB_IsTargetItem(item.get())))
    environment = View_SelectTarget(pane, item.get(), LoadText(IDS_SEARCH_TITLE));
  return environment ? environment : UB_CurrentTargetEnvironment(workspace.get());
}

/// The results dialog, which outlives the search, works in the same environment.
void RunSearchDialog(CUB_View& pane, IUB_Environment* environment, Scope scope) {
  PainterStateBlock& state = pane.state();
  if (!environment || !environment->runtime) {
    ShowMessage(state.environment, state.painterWindow, LoadText(IDS_LIBRARY), kWarning,
                IDS_WORKSPACE_REQUIRED);
    return;
  }
  const EnvironmentScope inTarget(pane.painter(), *environment);
  state.SearchMode = static_cast<std::uint32_t>(scope);
  state.SearchView = scope == Scope::Selection ? &pane : nullptr;
  state.SearchPainter = static_cast<PainterService*>(&pane.painter());
  ObjDlg_Run(&state, state.painterWindow, IDD_SEARCH, KL_UtilSearchProc);
  state.SearchView = nullptr;
  state.SearchPainter = nullptr;
}

}  // namespace

void View_OnSearch(CUB_View& pane) {
  RunSearchDialog(pane, SearchEnvironment(pane, false), Scope::Selection);
}

void View_OnSearchTarget(CUB_View& pane) {
  PainterStateBlock& state = pane.state();
  IUB_Environment* environment = SearchEnvironment(pane, true);
  FreePoolBlock(state.pool, state.SearchLibraryPath);
  if (const ItemPtr item = View_GetFirstSelected(pane); item && UB_IsLibraryItem(item.get()))
    SetPoolText(state.pool, state.SearchLibraryPath, UB_GetItemPath(item.get()));
  RunSearchDialog(pane, environment, Scope::Target);
}
