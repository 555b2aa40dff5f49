#include "framework/list/list_browser.h"

#include "api/command_ids.h"
#include "framework/item_kinds.h"
#include "platform/vm_dialogs.h"
#include "resources/framework/framework_ids.h"

const CUB_BrowserView::Traits CUB_ListBrowser::kTraits = {
    .browserType = "List",
    .controlClass = kListViewClass,
    .controlStyle = LVS_REPORT | LVS_EDITLABELS | LVS_SHOWSELALWAYS,
    .setImageList = LVM_SETIMAGELIST,
    .itemImages = LVSIL_SMALL,
    .stateImages = LVSIL_STATE,
    .skipsFirstStateImage = false,
    .filtersFiles = true,
    .menuId = IDR_LIST_MENU,
    .setRootRequested = Event::ListSetRootRequested,
};

CUB_ListBrowser::CUB_ListBrowser(IUB_ServiceContainer* services, bool detail)
    : CUB_BrowserView(services, kTraits), detail_(detail) {}

RowPtr CUB_ListBrowser::RowAt(int row) const {
  LVITEMA item{.mask = LVIF_PARAM, .iItem = row};
  return row >= 0 && Send(LVM_GETITEMA, 0, &item) ? SinkFromData<CUB_ListRowSink>(item.lParam) : nullptr;
}

int CUB_ListBrowser::NextRow(int row, UINT state) const {
  return control() ? static_cast<int>(Send(LVM_GETNEXTITEM, row, state)) : kEveryRow;
}

void CUB_ListBrowser::SetRowState(int row, UINT state, bool on) {
  const LVITEMA item{.state = on ? state : 0, .stateMask = state};
  Send(LVM_SETITEMSTATE, row, &item);
}

void CUB_ListBrowser::DeleteRows() {
  const ScopedValue quiet(notificationsEnabled_, false);
  const std::vector<SinkPtr> shown = sinks().All();
  Send(LVM_DELETEALLITEMS);
  for (const SinkPtr& sink : shown)
    if (sink != root_) sinks().UnregisterSink(*sink);
}

void CUB_ListBrowser::ShowNewRoot(const ItemPtr& item, RootMode mode) {
  const auto root = Make<CUB_ListRowSink>(*this, item, nullptr);
  sinks().RegisterSink(root);
  root_ = root;
  // The listeners of the event may ask for a column to be fitted again, which the widths that the fill
  // measured answer without asking the control for the text of every row.
  const ScopeExit shown([&] {
    if (fitting_) lastFit_ = std::exchange(fitting_, std::nullopt);
  });
  if (mode.expand) {
    const RedrawLock lock(control());
    std::vector<bool> fitted;
    for (const CUB_ListColumn& column : columns_) fitted.push_back(!column.width);
    fitting_ = ColumnFit::Start(control(), fitted);
    root->Expand();
    FitColumns();
  }
  if (NextRow(kEveryRow, LVNI_FOCUSED) < 0) SetRowState(0, LVIS_FOCUSED, true);
  if (mode.notify) FireEvent(Event::ListRootShown, item.get());
}

bool CUB_ListBrowser::RemoveItemNode(CUB_ItemSink& sink) {
  if (&sink == root_.get()) {
    ClearAll();
    return true;
  }
  const auto row = static_cast<CUB_ListRowSink&>(sink).GetRowIndex();
  if (!row) return false;
  fitting_.reset();  // The widest text may have gone with the row.
  return Send(LVM_DELETEITEM, *row);
}

void CUB_ListBrowser::ClearAll() {
  fitting_.reset();
  DeleteRows();
  if (root_ && !announcingRemoval_) {
    const ScopedValue announcing(announcingRemoval_, true);
    FireEvent(Event::ListRootRemoved, rootItem());
    DeleteRows();  // A listener may have filled the list again.
  }
  if (const SinkPtr root = std::exchange(root_, {})) sinks().UnregisterSink(*root);
}

void CUB_ListBrowser::Rebuild() {
  if (!root_) return;
  const int focusedRow = NextRow(kEveryRow, LVNI_FOCUSED);
  const RowPtr focused = focusedRow >= 0 ? RowAt(focusedRow) : RowPtr();
  // With notifications on, the listeners hear that the root went, as with every new listing.
  if (notificationsEnabled_ || !MergeListing(focused, focusedRow)) {
    const std::vector<ItemPtr> selected = CollectSelectedItems();
    const ItemPtr focusedItem = focused ? focused->item() : ItemPtr();
    ReplaceRoot(rootItem(), {.notify = false});
    if (control()) SelectAgain(selected);
    if (control() && focusedRow >= 0) FocusAgain(focusedItem, focusedRow);
  }
  if (control()) UpdateWindow(control());
}

bool CUB_ListBrowser::MergeListing(const RowPtr& focused, int focusedRow) {
  const RowPtr root(&static_cast<CUB_ListRowSink&>(*root_));
  const RedrawLock lock(control());
  fitting_ = lastFit_ ? lastFit_->Again(control()) : std::nullopt;
  const ScopeExit fitted([&] { fitting_.reset(); });
  if (!root->ListAgain()) return false;
  if (!control() || root_.get() != root.get()) return true;
  FitColumns();
  // The row that had the keys keeps them; where it went, the one that stands in its place takes them.
  const int count = RowCount();
  if (!(focused && focused->IsShown()) && count > 0)
    SetRowState(focusedRow >= 0 ? std::min(focusedRow, count - 1) : 0, LVIS_FOCUSED, true);
  return true;
}

void CUB_ListBrowser::FocusAgain(const ItemPtr& item, int row) {
  // The item mostly stands where it stood before the listing, which spares filing every row by its location.
  SinkPtr sink = item ? RowAt(row) : RowPtr();
  if (item && !(sink && SinkIndex::StandsFor(*sink, item.get())))
    sink = sinks().FindSinkByURL(UrlOf(item.get()));
  const auto now = sink ? static_cast<CUB_ListRowSink&>(*sink).GetRowIndex() : std::nullopt;
  const int count = static_cast<int>(Send(LVM_GETITEMCOUNT));
  if (now || count > 0) SetRowState(now.value_or(std::min(row, count - 1)), LVIS_FOCUSED, true);
}

void CUB_ListBrowser::SelectAgain(const std::vector<ItemPtr>& items) {
  SinkPtr last;
  {
    const RedrawLock lock(control());
    for (const ItemPtr& item : items) {
      const SinkPtr sink = sinks().FindSinkByURL(UrlOf(item.get()));
      if (sink && sink->Select(CUB_ItemSink::Scroll::No)) last = sink;
    }
  }
  if (last) last->Select(CUB_ItemSink::Scroll::IntoView);
}

std::vector<ItemPtr> CUB_ListBrowser::CollectSelectedItems() const {
  std::vector<ItemPtr> items;
  for (int row = kEveryRow; (row = NextRow(row, LVNI_SELECTED)) >= 0;) items.emplace_back(RowAt(row)->item());
  return items;
}

HRESULT CUB_ListBrowser::SelectAll() {
  return root_ ? Run([&] { SetRowState(kEveryRow, LVIS_SELECTED, true); }) : E_FAIL;
}

HRESULT CUB_ListBrowser::ClearSelection() {
  SetRowState(kEveryRow, LVIS_SELECTED, false);
  return S_OK;
}

HRESULT CUB_ListBrowser::Up() {
  return Run([&] {
    const ItemPtr parent = UB_FindDefaultParent(rootItem());
    return parent ? ShowRoot(parent, {}) : E_FAIL;
  });
}

HRESULT CUB_ListBrowser::CanGoUp(BOOL* can) {
  return Run([&] { return HandOutValue(static_cast<bool>(UB_FindDefaultParent(rootItem())), can); });
}

CUB_BrowserView::Hit CUB_ListBrowser::HitTestPoint(POINT point) const {
  LVHITTESTINFO hit{.pt = point, .iItem = kEveryRow};
  Send(LVM_HITTEST, 0, &hit);
  return {RowAt(hit.iItem), hit.flags, (hit.flags & LVHT_ONITEM) != 0};
}

void CUB_ListBrowser::PrepareNavigationMenu(CUB_PopupMenu& menu) {
  CUB_BrowserView::PrepareNavigationMenu(menu);
  menu.EnableItem(ID_UP_ONE_LEVEL, FetchValue(this, &IUB_Browser::CanGoUp));
}

LRESULT CUB_ListBrowser::OnControlNotify(const NMHDR& header) {
  const auto change = [&]() -> auto& { return reinterpret_cast<const NMLISTVIEW&>(header); };
  const auto edited = [&]() -> auto& { return reinterpret_cast<const NMLVDISPINFOA&>(header).item; };
  // The control also passes on what its header tells it.
  if (header.hwndFrom != control()) {
    // The item of either kind of text begins with its mask and its width.
    const auto& tracked = reinterpret_cast<const NMHEADERA&>(header);
    if ((header.code == HDN_ENDTRACKA || header.code == HDN_ENDTRACKW) && tracked.pitem &&
        (tracked.pitem->mask & HDI_WIDTH))
      OnColumnSized(tracked.iItem, tracked.pitem->cxy);
    return FALSE;
  }

  switch (header.code) {
    case NM_SETFOCUS: FireEvent(Event::ListFocused); return FALSE;
    case NM_CLICK: OnClick(Event::ListClick, SinkUnderCursor()); return FALSE;
    case NM_DBLCLK: return OnDoubleClick();
    case NM_RCLICK: return OnRightClick(CUB_ItemSink::Scroll::IntoView);
    case LVN_KEYDOWN: return OnKeyDown(reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey);
    case LVN_ITEMCHANGED:
      if (change().uChanged == LVIF_STATE && (change().uNewState & ~change().uOldState & LVIS_SELECTED))
        FireRowEvent(Event::ListSelectionChanged, change().iItem);
      return FALSE;
    case LVN_BEGINDRAG: return FireRowEvent(Event::ListBeginDrag, change().iItem);
    case LVN_BEGINRDRAG: return FireRowEvent(Event::ListBeginRightDrag, change().iItem);
    case LVN_COLUMNCLICK: OnColumnClick(change().iSubItem); return TRUE;
    case LVN_GETDISPINFOA:
      // The control reads the answer from its own notification.
      ShowCellText(const_cast<NMLVDISPINFOA&>(reinterpret_cast<const NMLVDISPINFOA&>(header)).item);
      return FALSE;
    case LVN_DELETEALLITEMS: return TRUE;  // `DeleteRows` needs no notice of each.
    case LVN_DELETEITEM:
      if (const RowPtr row = SinkFromData<CUB_ListRowSink>(change().lParam)) sinks().UnregisterSink(*row);
      return TRUE;
    case LVN_BEGINLABELEDITA: return !OnBeginLabelEdit(RowAt(edited().iItem));
    case LVN_ENDLABELEDITA: OnEndLabelEdit(edited().pszText); return FALSE;
    default: return FALSE;
  }
}

void CUB_ListBrowser::ShowCellText(LVITEMA& cell) const {
  if (!(cell.mask & LVIF_TEXT) || !cell.pszText || cell.cchTextMax <= 0) return;
  const std::span text(cell.pszText, cell.cchTextMax);
  const RowPtr row = RowAt(cell.iItem);
  if (cell.iSubItem == 0) {
    CopyText(text, row ? DisplayLabel(row->item()) : "");
    return;
  }
  const CUB_ListColumn* column = ColumnAt(cell.iSubItem);
  if (column && row)
    row->GetColumnText(*column, text);
  else if (column)
    CopyText(text, "");
}

bool CUB_ListBrowser::FireRowEvent(Event code, int row) {
  const RowPtr sink = RowAt(row);
  return sink && FireEvent(code, sink->item());
}

bool CUB_ListBrowser::OnDoubleClick() {
  const SinkPtr row = SinkUnderCursor();
  if (!row || IsRestricted(row->item())) return false;
  FireEvent(Event::ListDoubleClick, row->item());
  return true;
}

bool CUB_ListBrowser::OnKeyDown(WORD key) {
  if (key == VK_F5) FireEvent(Event::ListRefreshKey);
  return key == VK_RETURN && FireRowEvent(Event::ListEnter, NextRow(kEveryRow, LVNI_SELECTED));
}

void CUB_ListBrowser::OnEvent(Event code, void* a, void* b) {
  switch (code) {
    case Event::RefreshAllViews: Refresh(); break;
    case Event::RerootForItem:
      if (sinks().FindSink(static_cast<IUB_Item*>(a))) Rebuild();
      break;
    case Event::AreSeveralLibrariesSelected:
      if (AreSeveralLibrariesSelected()) *static_cast<BOOL*>(a) = TRUE;
      break;
    case Event::FindRootOfItem:
      // The tree that shows an item answers for it before the list that shows what the item holds.
      if (!*static_cast<RootQuery*>(a)->root) CUB_BrowserView::OnEvent(code, a, b);
      break;
    default: CUB_BrowserView::OnEvent(code, a, b);
  }
}

bool CUB_ListBrowser::AreSeveralLibrariesSelected() const {
  // Every library of a selection asks this for its menu, so the search ends as early as it can.
  int libraries = 0;
  for (int row = kEveryRow; libraries < 2 && (row = NextRow(row, LVNI_SELECTED)) >= 0;)
    libraries += UB_IsLibraryItem(RowAt(row)->item());
  return libraries == 2;
}

HRESULT WINAPI KL_CreateListBrowser(IUB_ServiceContainer* services, REFIID iid, HWND parent, BOOL detail,
                                    void** browser) {
  return CUB_BrowserView::CreateBrowser<CUB_ListBrowser>(services, iid, parent, browser, detail != FALSE);
}
