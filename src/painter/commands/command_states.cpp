/*
 * Gathers facts about a pane's selection, hands them to rule functions, and applies the answers to
 * the menu and the toolbar. View_UpdateMenuState drives the whole path: the navigation items come
 * first, then one set of selection facts feeds the menu, toolbar and source control rules. These
 * facts are plain values, apart from the source control status of the item, which is a callback
 * that queries the provider on demand. Gathering them has a side effect: a selected file switches
 * the workspace's current target.
 */
#include "painter/commands/command_states.h"

#include "api/command_ids.h"
#include "api/item_lookup.h"
#include "api/scc_session.h"
#include "base/host_string.h"
#include "base/scc_access.h"
#include "base/string_table.h"
#include "framework/item_kinds.h"
#include "items/item_source_control.h"
#include "library/session_commands.h"
#include "painter/commands/command_rules.h"
#include "painter/commands/command_table.h"
#include "painter/pane/selection.h"
#include "painter/pane/target_choice.h"
#include "painter/window/menu_items.h"
#include "platform/painter_windows.h"
#include "platform/system_services.h"

namespace {

// The member pointer lets Back and Forward share one loop. `plainLabel` is shown without a
// neighbour; `labelPrefix` goes before the neighbour's own label.
struct HistoryCommand {
  UINT id;
  HRESULT (WINAPI IUB_Browser::*neighbour)(BOOL*, IUB_Item**);
  UINT plainLabel;
  UINT labelPrefix;
};

constexpr HistoryCommand kHistoryCommands[] = {
    {ID_BACK, &IUB_Browser::GetBackItem, IDS_BACK, IDS_BACK_TO},
    {ID_FORWARD, &IUB_Browser::GetForwardItem, IDS_FORWARD, IDS_FORWARD_TO},
};

void UpdateNavigation(IUB_Browser* browser, HMENU menu) {
  for (const auto& [id, neighbour, plainLabel, labelPrefix] : kHistoryCommands) {
    BOOL has = FALSE;
    ItemPtr item;
    // Success alone does not mean there is a neighbour, since the call can succeed and leave `has`
    // FALSE. An enabled command whose neighbour has no label keeps its present text.
    const bool enabled = SUCCEEDED((browser->*neighbour)(&has, item.put())) && has;
    EnableCommand(menu, id, enabled);
    if (!enabled)
      View_SetMenuItemText(menu, id, LoadText(plainLabel) + View_GetMenuAccelText(menu, id));
    else if (const auto label = UB_GetProperty(item.get(), property::kLabel))
      View_SetMenuItemText(menu, id, LoadText(labelPrefix) + *label + View_GetMenuAccelText(menu, id));
  }
  EnableCommand(menu, ID_UP_ONE_LEVEL, FetchValue(browser, &IUB_Browser::CanGoUp));
}

// A file that no target holds leaves the current target alone. Otherwise its target becomes
// current, and it counts as deploying its files if it offers IUB_TargetLibraryList.
void AddFileFacts(SelectionFacts& facts, const CUB_View& pane, IUB_Item* file) {
  const TargetPtr target = FindFolderTarget(&pane.painter(), file);
  if (target) View_CurrentWorkspace(pane)->SetCurrentTarget(target.get());
  facts.isFileOfTarget = static_cast<bool>(target);
  facts.isDeployedFile = static_cast<bool>(Query<IUB_TargetLibraryList>(target));
  facts.isEditableFile = CanEditFile(UB_GetItemPath(file).c_str());
}

// Needs a selection that is not empty, because front() is undefined on an empty vector. Nearly all
// facts describe the first item; `includesProxy` and `severalLibraries` look at the whole
// selection.
void AddSelectedFacts(SelectionFacts& facts, const CUB_View& pane, const std::vector<ItemPtr>& selection) {
  IUB_Item* first = selection.front().get();
  const bool showsWorkspace = UB_IsWorkspaceItem(pane.root().get()) || UB_IsTargetItem(pane.root().get());
  facts.isEntry = Lib_IsEntryItem(first);
  // An entry counts as controlled when its status forbids deleting it. The status is not looked up
  // for other items.
  facts.isControlledEntry =
      facts.isEntry && !MayDeleteEntry(ItemSourceControl(pane.services()).StatusOf(first));
  facts.isRestricted = UB_TestItemPathKind(pane.state().pool, first);
  facts.isFile = UB_IsFileItem(first);
  facts.isFolder = UB_IsFolderItem(first);
  facts.isWorkspace = showsWorkspace && UB_IsWorkspaceItem(first);
  facts.isTarget = showsWorkspace && UB_IsTargetItem(first);
  facts.isLibraryTarget = UB_IsWorkspaceTargetItem(pane.services(), first);
  facts.isFolderTarget = UB_IsTargetItemInWorkspace(pane.services(), first);
  facts.isFolderOfTarget = UB_IsWorkspaceFolderItem(pane.services(), first);
  if (facts.isFile) AddFileFacts(facts, pane, first);

  // The rows of a list are either all entries of one library, or none of them is.
  if (facts.isEntry)
    facts.includesProxy = std::ranges::any_of(selection, UB_IsProxyItem, &ItemPtr::get);
  else
    facts.severalLibraries = std::ranges::count_if(selection, UB_IsLibraryItem, &ItemPtr::get) > 1;
}

/// `first` is the first selected item, or else the root.
SelectionFacts FactsOf(const CUB_View& pane, const std::vector<ItemPtr>& selection, IUB_Item* first) {
  const PainterService* painter = &pane.painter();
  // Members not named here start as false. With nothing selected they stay so: a library root then
  // gives `isLibrary` true, but `isEntry` and `isFile` false.
  SelectionFacts facts{
      .inList = pane.isList(),
      .hasSelection = !selection.empty(),
      .rootIsOpenLibrary = UB_IsLibraryPathItem(pane.state().pool, pane.root().get()),
      .isLibrary = UB_IsLibraryItem(first),
      .isOpenLibrary = UB_IsLibraryPathItem(pane.state().pool, first),
      .isInLibraryList = IsInTargetLibraries(painter, first),
      .isOpenWorkspace = static_cast<bool>(UB_IsOpenWorkspaceItem(painter, first)),
      .isOpenTarget = static_cast<bool>(UB_IsOpenWorkspaceTargetItem(painter, first)),
  };
  if (facts.hasSelection) AddSelectedFacts(facts, pane, selection);
  return facts;
}

SourceControlFacts SourceControlFactsOf(const CUB_View& pane, IUB_Item* first) {
  const auto sourceControl = SourceControlOf(pane.services());
  const SccSession* session = IdleSession(pane.services());
  // Without an idle session the capabilities are 0 and `itemStatus` is an empty function. Calling
  // that would throw std::bad_function_call, so rules have to look at the state or capabilities
  // first.
  if (!session) return {.state = RefreshStateOf(sourceControl.get())};
  return {.state = SccRefreshState::Idle,
          .capabilities = session->capabilities,
          .providerName = OptionalText(Fetch(Query<ISccSettings>(sourceControl), &ISccSettings::GetProvider)),
          .hasAdvancedOptions = Scc_HasAdvancedOptions(session, SccCommand::Options),
          .allowsMultiCheckout = FetchValue(sourceControl, &ISccSourceControl::IsMultiCheckout) != FALSE,
          .itemStatus = [&pane, sourceControl, first] {
            // The pane is captured by reference and the item as a raw pointer, so these facts must
            // not outlive either.
            return UB_QueryItemFileStatus(&pane.painter(), sourceControl.get(), first).status;
          }};
}

// A command without a handler is grayed here even if the rules enable it.
void UpdateToolbar(const CUB_LibraryPainter& painter, const CommandStates& states) {
  for (const auto& [id, enabled] : states)
    sys_EnableCommand(&painter.environment(), painter.window(), id,
                      enabled && HasHandler(id) ? CommandState::Enabled : CommandState::Grayed);
}

}  // namespace

void View_UpdateMenuState(CUB_View& pane, HMENU menu) {
  if (!pane.browser()) return;
  UpdateNavigation(pane.browser(), menu);

  const std::vector<ItemPtr> selection = View_SelectedItems(pane);
  // This pointer keeps the item alive until the end of the function, where the status callback may
  // still use it.
  const ItemPtr first = selection.empty() ? pane.root() : selection.front();
  const SelectionFacts facts = FactsOf(pane, selection, first.get());
  for (const auto& [id, enabled] : MenuStates(facts, pane.painter().environment().EditionFlags))
    EnableCommand(menu, id, enabled);
  UpdateToolbar(pane.painter(), ToolbarStates(facts));

  const SourceControlFacts scc = SourceControlFactsOf(pane, first.get());
  for (const auto& [id, label] : SourceControlLabels(facts, scc)) View_SetMenuItemText(menu, id, label);
  for (const auto& [id, enabled] : SourceControlStates(facts, scc)) EnableCommand(menu, id, enabled);
}
