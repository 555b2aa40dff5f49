// How the tabs and the two panes of the class browser drive each other, and the commands of the panes.

#include "base/module.h"
#include "base/runtime_block.h"
#include "base/scope_guards.h"
#include "base/string_table.h"
#include "base/text.h"
#include "browsers/browse_help.h"
#include "browsers/browse_pages.h"
#include "browsers/browse_print.h"
#include "browsers/browser_dialog.h"
#include "browsers/browser_options.h"
#include "browsers/copy_text.h"
#include "browsers/edit_object.h"
#include "browsers/member_lists.h"
#include "browsers/multi_tree.h"
#include "browsers/object_lists.h"
#include "browsers/regenerate.h"
#include "library/pages/member_page.h"
#include "platform/system_services.h"
#include "resources/browsers/browser_ids.h"

namespace {

const BrowseTab* CurrentTab(const BrowserRun& run) {
  const int index = TabCtrl_GetCurSel(run.state.tabs);
  const auto tabs = BrowseTabs();
  return index >= 0 && static_cast<std::size_t>(index) < tabs.size() ? &tabs[static_cast<std::size_t>(index)]
                                                                     : nullptr;
}

bool IsChecked(HWND pane, UINT command) {
  return SendMessageA(pane, PNM_GETMENUSTATE, command, MF_CHECKED) != 0;
}

/// Toggles the check of a pane's command, and tells whether it is checked now.
bool ToggleCheck(HWND pane, UINT command) {
  const bool isChecked = !IsChecked(pane, command);
  SendMessageA(pane, PNM_CHECKMENUITEM, command, isChecked ? MF_CHECKED : MF_UNCHECKED);
  return isChecked;
}

void Enable(HWND pane, UINT command, bool enable) {
  SendMessageA(pane, PNM_ENABLEMENUITEM, command, enable ? MF_ENABLED : MF_GRAYED);
}

/// Turning redrawing on shows a window, so a pane that the control hid stays off.
void SetRedraw(HWND pane, bool redraw) {
  if (!redraw || IsWindowEnabled(pane)) SendMessageA(pane, WM_SETREDRAW, redraw, 0);
}

void SelectFirst(HWND tree) { TreeView_SelectItem(tree, TreeView_GetRoot(tree)); }

void SetLegend(const BrowserRun& run, const std::string& text) {
  SetDlgItemTextA(run.record.dialog, IDC_BROWSER_LEGEND, text.c_str());
  InvalidateRect(GetDlgItem(run.record.dialog, IDC_BROWSER_LEGEND_ICON), nullptr, TRUE);
}

/// Deletes the first top-level "(Untitled)", whatever its case.
void BrowseRemoveUntitled(HWND left) {
  const std::string untitled = LoadText(IDS_UNTITLED);
  for (HTREEITEM item = TreeView_GetRoot(left); item; item = TreeView_GetNextSibling(left, item))
    if (EqualsNoCase(BrowseGetItemText(left, item), untitled)) {
      TreeView_DeleteItem(left, item);
      return;
    }
}

void SelectAndExpand(HWND left, HTREEITEM item) {
  SetFocus(left);
  TreeView_SelectItem(left, item);
  TreeView_Expand(left, item, TVE_EXPAND);
}

/// Selects the outermost object of the shown object's chain that the page lists, and drops the placeholder
/// once a real item was found.
void SelectShownObject(BrowserRun& run) {
  const HWND left = BrowseLeftPane(run);
  Runtime* runtime = run.record.environment ? run.record.environment->runtime : nullptr;
  const std::string untitled = LoadText(IDS_UNTITLED);
  bool dropsUntitled = false;
  for (const TypeId type : std::exchange(run.record.enclosingChain, {})) {
    if (const HTREEITEM item = BrowseFindItemByText(left, TextOf(vm_ClassGetName(runtime, type)))) {
      SelectAndExpand(left, item);
      const BrowseNode* top = BrowseNodeOf(left, BrowseTopItem(left, item));
      dropsUntitled = !top || !EqualsNoCase(top->name, untitled);
    } else if (const HTREEITEM placeholder = BrowseFindItemByText(left, untitled)) {
      SelectAndExpand(left, placeholder);
    }
    if (dropsUntitled) BrowseRemoveUntitled(left);
  }
  run.record.shownObject.reset();
}

/// The "Uses" tab shows the application and what its objects refer to in the left pane.
void FillUses(BrowserRun& run) {
  run.record.page = BrowsePage::Uses;
  if (!run.uses) return;
  UsesPane_Prepare(*run.uses);
  UsesPane_Fill(*run.uses);
  UsesPane_Focus(*run.uses);
}

/// The "OLE" tab shows what the run time knows of OLE; it reports a failure itself.
void FillOleView(BrowserRun& run) {
  run.record.page = BrowsePage::Ole;
  run.state.showsOleView = true;
  const int result = ShowOleView(BrowseLeftPane(run), BrowseRightPane(run));
  if (result < 0) ReportOleViewFailure(run.state.multiTree, result);
}

void FillCategoriesKeepingOpenOnes(BrowserRun& run, const BrowseTab& tab) {
  const HWND right = BrowseRightPane(run);
  CategoryExpansionState expanded;
  const bool anyExpanded = BrowseSaveExpandedCategories(right, expanded);
  run.state.isRefill = true;
  BrowseFillCategories(run.record, run.state.multiTree, tab.page);
  if (anyExpanded) BrowseRestoreExpandedCategories(right, expanded);
  run.state.isRefill = false;
}

void OnSelectionChanged(BrowserRun& run, HWND from) {
  if (run.state.isTabSwitch) return;
  const HWND left = BrowseLeftPane(run);
  const HWND right = BrowseRightPane(run);
  BrowseEnableCopyPaste(run, true);
  if (from == left) {
    const BrowseTab* tab = CurrentTab(run);
    if (tab && IsWindowVisible(right) && IsBrowserLeftFocus()) {
      const WaitCursor wait;
      SetRedraw(right, false);
      FillCategoriesKeepingOpenOnes(run, *tab);
      // The member that the legend told of went with the last object.
      SetLegend(run, BrowseLegendText(right, TreeView_GetSelection(right)));
    }
    SetRedraw(right, true);
    InvalidateRect(right, nullptr, TRUE);
    SetRedraw(left, true);
  } else if (from == right && !IsBrowserLeftFocus()) {
    const HTREEITEM selected = TreeView_GetSelection(right);
    if (!selected) return;
    if (BrowseIsCategoryItem(right, selected)) BrowseEnableCopyPaste(run, false);
    SetLegend(run, BrowseLegendText(right, selected));
    if (!run.state.isRefill) SetRedraw(right, true);
  }
}

void OnItemExpanding(BrowserRun& run, const NMTREEVIEWA& view) {
  // The "Uses" pane hears of a collapse as well.
  if (view.action == TVE_COLLAPSE && run.record.page != BrowsePage::Uses) return;
  const BrowseTab* tab = CurrentTab(run);
  if (!tab) return;
  const HWND left = BrowseLeftPane(run);
  if (tab->page == BrowsePage::Ole) {
    ExpandOleView(left, BrowseRightPane(run), &view);
    return;
  }
  if (tab->page == BrowsePage::Uses) {
    if (run.uses && view.hdr.hwndFrom == left)
      UsesPane_Command(*run.uses, UsesCommand::Expand, view.itemNew.hItem);
    return;
  }
  if (view.hdr.hwndFrom == left) {
    // The hierarchy view lists everything already.
    if (tab->hasHierarchy && IsChecked(left, ID_BROWSER_SHOW_HIERARCHY)) return;
    BrowseExpandObject(run.record, left, view.itemNew.hItem);
    return;
  }
  const HWND right = BrowseRightPane(run);
  const HTREEITEM item = view.itemNew.hItem;
  if (view.hdr.hwndFrom != right || TreeView_GetChild(right, item)) return;
  if (!TreeView_GetSelection(left) || BrowseTextIsString(BrowseGetSelectedText(left), IDS_EMPTY_LIST)) return;
  SetRedraw(right, false);
  BrowseFillMembers(run.record, TabCtrl_GetCurSel(run.state.tabs), left, right, item);
  if (!run.state.isRefill) {
    SetRedraw(right, true);
    InvalidateRect(right, nullptr, TRUE);
  }
}

/// Tab moves the focus to the other pane, which then counts as the one last pressed.
void OnKeyDown(const BrowserRun& run, const NMTVKEYDOWN& key) {
  if (key.wVKey != VK_TAB) return;
  const HWND left = BrowseLeftPane(run);
  const bool toLeft = GetFocus() != left;
  SetFocus(toLeft ? left : BrowseRightPane(run));
  SetBrowserLeftFocus(toLeft);
}

/// Expands the selected item and everything below it, or the whole tree without a selection.
void ExpandAll(HWND pane) {
  SetRedraw(pane, false);
  const HTREEITEM selected = TreeView_GetSelection(pane);
  const HTREEITEM start = selected ? selected : TreeView_GetRoot(pane);
  const auto isInside = [&](HTREEITEM item) {
    if (!selected) return true;
    for (HTREEITEM up = item; up; up = TreeView_GetParent(pane, up))
      if (up == selected) return true;
    return false;
  };
  for (HTREEITEM item = start; item && isInside(item); item = BrowseNextItem(pane, item))
    TreeView_Expand(pane, item, TVE_EXPAND);
  SetRedraw(pane, true);
  InvalidateRect(pane, nullptr, TRUE);
}

void ShowHierarchy(BrowserRun& run) {
  const HWND left = BrowseLeftPane(run);
  SetRedraw(left, false);
  const bool showHierarchy = ToggleCheck(left, ID_BROWSER_SHOW_HIERARCHY);
  const bool hadSelection = TreeView_GetSelection(left) != nullptr;
  const std::string selected = BrowseGetSelectedText(left);
  BrowseFillObjectPane(run.state, run.state.multiTree, run.record.page, showHierarchy);
  if (hadSelection) {
    const HTREEITEM item = BrowseFindItemByText(left, selected);
    SetFocus(left);
    TreeView_SelectItem(left, item ? item : TreeView_GetRoot(left));
    InvalidateRect(left, nullptr, TRUE);
  }
  SetRedraw(left, true);
}

void ShowInherited(BrowserRun& run, HWND pane) {
  ToggleCheck(pane, ID_BROWSER_SHOW_INHERITED);
  if (const BrowseTab* tab = CurrentTab(run)) FillCategoriesKeepingOpenOnes(run, *tab);
  SelectFirst(BrowseRightPane(run));
}

/// The properties sheet of the member that the right pane selects, of the object that the left one does.
void ShowSelectedMemberProperties(BrowserRun& run) {
  if (BrowseListSlot(run.record.page) < 0) return;
  const auto* object = reinterpret_cast<BrowseNode*>(BrowseGetSelectedParam(BrowseLeftPane(run)));
  const auto* member = reinterpret_cast<BrowseNode*>(BrowseGetSelectedParam(BrowseRightPane(run)));
  IUB_Environment* environment = run.record.environment;
  if (!object || !member || !environment || !environment->runtime) return;
  Runtime* runtime = environment->runtime;
  const auto signature =
      OwnRuntimeBlock(runtime, vm_MemberSignature(runtime, object->type, member->memberId));
  ShowMemberProperties(environment, run.record.dialog, member->name, std::string(TextOf(signature.get())));
}

void OnPaneCommand(BrowserRun& run, HWND pane, UINT command) {
  switch (command) {
    case ID_BROWSER_EXPAND_ALL: ExpandAll(pane); break;
    case ID_BROWSER_SHOW_INHERITED: ShowInherited(run, pane); break;
    case ID_BROWSER_SHOW_LEGEND:
      ToggleCheck(BrowseRightPane(run), ID_BROWSER_SHOW_LEGEND);
      SendMessageA(run.record.dialog, WM_SIZE, 0, 0);
      break;
    case ID_BROWSER_SHOW_HIERARCHY: ShowHierarchy(run); break;
    case ID_BROWSER_HELP: BrowseShowHelp(run, pane); break;
    case ID_BROWSER_COPY: SendMessageA(run.record.dialog, WM_COMMAND, ID_BROWSE_COPY, 0); break;
    case ID_BROWSER_DOCUMENT: SendMessageA(run.record.dialog, WM_COMMAND, ID_BROWSE_DOCUMENT, 0); break;
    case ID_BROWSER_EDIT:
      if (run.record.page == BrowsePage::Uses && run.uses)
        UsesPane_Command(*run.uses, UsesCommand::Edit, TreeView_GetSelection(BrowseLeftPane(run)));
      else
        SendMessageA(run.record.dialog, WM_COMMAND, ID_BROWSE_EDIT, 0);
      break;
    case ID_BROWSER_PASTE: SendMessageA(run.record.dialog, WM_COMMAND, ID_BROWSE_PASTE, 0); break;
    case ID_BROWSER_REGENERATE: SendMessageA(run.record.dialog, WM_COMMAND, ID_BROWSE_REGENERATE, 0); break;
    case ID_BROWSER_MEMBER_PROPERTIES: ShowSelectedMemberProperties(run); break;
    default: break;
  }
}

}  // namespace

void BrowseEnableCopyPaste(BrowserRun& run, bool enable) {
  const bool canPaste = enable && BrowseCanPaste(run);
  for (const HWND pane : {BrowseLeftPane(run), BrowseRightPane(run)}) {
    Enable(pane, ID_BROWSER_COPY, enable);
    Enable(pane, ID_BROWSER_PASTE, canPaste);
  }
}

void BrowseReleaseOleView(BrowserRun& run) {
  if (!std::exchange(run.state.showsOleView, false)) return;
  ReleaseOleView(BrowseLeftPane(run), BrowseRightPane(run));
}

void BrowseOnTabChange(BrowserRun& run) {
  const HWND left = BrowseLeftPane(run);
  const HWND right = BrowseRightPane(run);
  const BrowseTab* tab = CurrentTab(run);
  if (!tab) return;
  // A tab chosen by the program, or a new target, comes without a notice of the old tab being left.
  BrowseReleaseOleView(run);
  SetRedraw(left, false);
  SetRedraw(right, false);
  const bool showHierarchy = tab->hasHierarchy && IsChecked(left, ID_BROWSER_SHOW_HIERARCHY);
  run.state.isTabSwitch = true;

  Enable(left, ID_BROWSER_SHOW_HIERARCHY, tab->hasHierarchy);
  Enable(left, ID_BROWSER_EDIT, tab->canEdit);
  Enable(left, ID_BROWSER_REGENERATE, !tab->regeneration.typeCode.empty());
  if (tab->canCopy) BrowseEnableCopyPaste(run, true);
  // The run time's view comes without a selection, so there is nothing to copy yet.
  if (tab->page == BrowsePage::Ole) BrowseEnableCopyPaste(run, false);
  SendMessageA(run.state.multiTree, MTM_SETPANES, tab->hasRightPane ? 2 : 1, 0);

  if (tab->page == BrowsePage::Uses) {
    FillUses(run);
  } else if (tab->page == BrowsePage::Ole) {
    FillOleView(run);
  } else {
    BrowseFillObjectPane(run.state, run.state.multiTree, tab->page, showHierarchy);
    SelectFirst(left);
    BrowseFillCategories(run.record, run.state.multiTree, tab->page);
    SelectFirst(right);
    if (run.record.shownObject) {
      SelectShownObject(run);
    } else {
      TreeView_SelectItem(left, nullptr);
      SelectFirst(left);
    }
  }
  SetLegend(run, tab->page == BrowsePage::Uses ? std::string() : BrowseLegendText(right, nullptr));
  run.state.isTabSwitch = false;
  run.state.isRefill = false;
  SetRedraw(left, true);
  InvalidateRect(left, nullptr, TRUE);
}

void BrowseOnNotify(BrowserRun& run, const NMHDR& header) {
  const UINT paste = BrowseCanPaste(run) ? MF_ENABLED : MF_GRAYED;
  for (const HWND pane : {BrowseLeftPane(run), BrowseRightPane(run)})
    SendMessageA(pane, PNM_ENABLEMENUITEM, ID_BROWSER_PASTE, paste);
  switch (header.code) {
    case TCN_SELCHANGING:
      if (const BrowseTab* tab = CurrentTab(run); tab && tab->page == BrowsePage::Ole)
        BrowseReleaseOleView(run);
      break;
    case TCN_SELCHANGE: BrowseOnTabChange(run); break;
    case static_cast<UINT>(PNN_COMMAND):
      OnPaneCommand(run, header.hwndFrom, static_cast<UINT>(header.idFrom));
      break;
    case TVN_KEYDOWN: OnKeyDown(run, reinterpret_cast<const NMTVKEYDOWN&>(header)); break;
    case TVN_ITEMEXPANDINGA: OnItemExpanding(run, reinterpret_cast<const NMTREEVIEWA&>(header)); break;
    case TVN_SELCHANGEDA: OnSelectionChanged(run, header.hwndFrom); break;
    default: break;
  }
}

void BrowseOnCommand(BrowserRun& run, UINT command) {
  switch (command) {
    case ID_BROWSE_COPY: BrowseCopyText(run.record, run.state.multiTree, run.record.dialog); break;
    case ID_BROWSE_EDIT: BrowseEditObject(run.record.dialog, run.state); break;
    case ID_BROWSE_REGENERATE: BrowseRegenerate(run.record.dialog, run.state); break;
    case ID_BROWSE_DOCUMENT: {
      BrowsePrintState document{.pool = run.record.pool,
                                .environment = &BrowseEnvironment(run),
                                .isNewShell = LOBYTE(LOWORD(GetVersion())) >= 4,
                                .tabs = run.state.tabs,
                                .twoPaneTree = run.state.multiTree};
      ShowBrowseDocument(run.record.dialog, document);
      break;
    }
    case ID_BROWSE_PASTE:
      if (BrowseCopyText(run.record, run.state.multiTree, run.record.dialog) && BrowseCanPaste(run))
        SendMessageA(BrowseEnvironment(run).pasteTarget, kPasteMessage, 0, 0);
      break;
    case ID_BROWSE_CLOSE: SendMessageA(run.record.dialog, WM_CLOSE, 0, 0); break;
    case ID_BROWSE_HELP: sys_ShowHelpTopic(&BrowseEnvironment(run), kBrowseHelpTopic); break;
    default: break;
  }
}

void BrowseOnPaneFocusLost(BrowserRun& run, HWND to) {
  const HWND right = BrowseRightPane(run);
  if (to == BrowseLeftPane(run))
    BrowseEnableCopyPaste(run, true);
  else if (to == right && BrowseIsCategoryItem(right, TreeView_GetSelection(right)))
    BrowseEnableCopyPaste(run, false);
}
