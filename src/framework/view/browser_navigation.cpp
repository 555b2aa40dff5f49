// Roots, the history, and the ways to a location.

#include "api/item_lookup.h"
#include "base/host_string.h"
#include "base/paths.h"
#include "base/workspace_targets.h"
#include "framework/item_kinds.h"
#include "framework/view/browser_view.h"
#include "framework/view/item_order.h"

namespace {

bool IsSelectable(IUB_Item* item) {
  const std::string type = TypeOf(item);
  return !EqualsNoCase(type, kCategoryType) && !EqualsNoCase(type, kTextItemType);
}

}  // namespace

HRESULT CUB_BrowserView::SetRoot(IUB_Item* item) {
  return item ? Run([&] { return ShowRoot(item, {}); }) : E_INVALIDARG;
}

HRESULT CUB_BrowserView::ShowRoot(ItemPtr item, RootMode mode) {
  if (root_ && EqualsNoCase(root_->url(), UrlOf(item.get())) && !UB_IsLibraryListItem(item.get()))
    return S_OK;
  return ReplaceRoot(std::move(item), mode);
}

HRESULT CUB_BrowserView::ReplaceRoot(ItemPtr item, RootMode mode) {
  ClearAll();
  if (!control_) return E_FAIL;
  history_.SetCurrent(item);
  if (mode.record) history_.Add(item);
  ShowNewRoot(item, mode);
  return S_OK;
}

HRESULT CUB_BrowserView::Revisit(ItemPtr item) {
  if (!item) return E_FAIL;
  return Run([&] {
    // Two neighbours may name one location, and the step must be taken although the root stays.
    history_.SetCurrent(item);
    return ShowRoot(item, {.record = false});
  });
}

HRESULT CUB_BrowserView::GetBackItem(BOOL* has, IUB_Item** item) {
  return HandOutNeighbour(history_.GetPrevious(), has, item);
}

HRESULT CUB_BrowserView::GetForwardItem(BOOL* has, IUB_Item** item) {
  return HandOutNeighbour(history_.GetNext(), has, item);
}

HRESULT CUB_BrowserView::HandOutNeighbour(const ItemPtr& neighbour, BOOL* has, IUB_Item** item) const {
  if (!has || !item) return E_INVALIDARG;
  if (!history_.current()) return E_FAIL;
  *has = SUCCEEDED(neighbour.HandOut(item));
  return S_OK;
}

HRESULT CUB_BrowserView::RemoveItem(IUB_Item* item) {
  if (!item) return E_INVALIDARG;
  return Run([&] {
    const SinkPtr sink = sinks_.FindSinkByURL(UrlOf(item));
    history_.Clear();
    const bool removed = sink && RemoveItemNode(*sink);
    if (root_) {
      history_.SetCurrent(rootItem());
      history_.Add(rootItem());
    }
    return removed ? S_OK : E_FAIL;
  });
}

HRESULT CUB_BrowserView::NavigateTo(IUB_StringObject* url, BOOL expand) {
  if (!url) return E_INVALIDARG;
  return Run([&] { return Navigate(std::string(UB_StringText(url)), expand) ? S_OK : E_FAIL; });
}

HRESULT CUB_BrowserView::NavigateToItem(IUB_Item* item) {
  dragging_ = TRUE;
  return Run([&] { Navigate(UrlOf(item), false); });
}

bool CUB_BrowserView::Navigate(const std::string& url, bool expand) {
  SinkPtr sink = sinks_.FindSinkByURL(url);
  if (!sink && !IsWorkspaceView()) sink = OpenFoldersTo(url);
  if (!sink) return false;
  if (IsSelectable(sink->item()) && !sink->Select(CUB_ItemSink::Scroll::IntoView)) return false;
  if (expand) sink->Expand();
  return true;
}

SinkPtr CUB_BrowserView::OpenFoldersTo(const std::string& url) {
  const WaitCursor wait;
  const std::string path = JoinPath(Location::TryParse(url).value_or(Location()).path(), "");
  for (std::size_t end = FindChar(path, '\\'); end != kNotFound; end = FindChar(path, '\\', end + 1)) {
    const SinkPtr folder = sinks_.FindSinkByPath(path.substr(0, end));
    if (!folder || folder->IsExpanded() || !folder->Expand()) continue;
    if (SinkPtr found = sinks_.FindSinkByURL(url)) return found;
  }
  return {};
}

HRESULT CUB_BrowserView::NavigateToObject(IUB_StringObject* url, BOOL objectIsPath) {
  if (!url) return E_INVALIDARG;
  return Run([&] {
    const std::string text(UB_StringText(url));
    const Location location = Location::TryParse(text).value_or(Location());
    SinkPtr sink;
    if (IsWorkspaceView()) {
      sink = OpenWorkspaceTo(location, objectIsPath);
    } else {
      Navigate(text, false);
      sink = FindObject(location);
    }
    if (sink) sink->Select(CUB_ItemSink::Scroll::IntoView);
  });
}

SinkPtr CUB_BrowserView::OpenWorkspaceTo(const Location& location, bool objectIsPath) {
  const auto expand = [](const SinkPtr& sink) {
    if (sink) sink->Expand();
    return static_cast<bool>(sink);
  };
  expand(SinkPtr(root_));
  if (UB_IsWorkspaceItem(rootItem()) && !expand(sinks_.FindSinkByPath(location.Get(part::kTarget))))
    return {};
  if (objectIsPath) return sinks_.FindSinkByPath(location.Get(part::kObject));
  return expand(sinks_.FindSinkByPath(location.path())) ? FindObject(location) : nullptr;
}

SinkPtr CUB_BrowserView::FindObject(const Location& location) const {
  return sinks_.FindSinkByObject(location.Get(part::kObject), location.path());
}

bool CUB_BrowserView::IsWorkspaceView() const {
  return UB_IsWorkspaceItem(rootItem()) || UB_IsTargetItem(rootItem());
}

void CUB_BrowserView::SyncCurrentTarget(IUB_Item* item) {
  const auto open = workspace();
  if (workspaceIsChanging_ || !open || UB_IsWorkspaceItem(item)) return;

  TargetPtr target;
  if (IsWorkspaceView()) {
    ItemPtr above = item;
    while (above && !UB_IsTargetItem(above.get())) above = ParentItemOf(above.get());
    if (above) target = FindTarget(open.get(), LabelOf(above.get()));
  } else if (UB_IsFolderItem(item) || UB_IsFileItem(item)) {
    target = FindFolderTarget(painter().get(), item);
  }
  if (target) open->SetCurrentTarget(target.get());
}
