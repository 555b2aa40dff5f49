// The browser's window, its life and its plain operations.

#include "framework/view/browser_view.h"

#include "api/item_lookup.h"
#include "base/host_string.h"
#include "base/scc_access.h"
#include "base/services.h"
#include "base/string_table.h"
#include "base/workspace_targets.h"
#include "framework/item_kinds.h"
#include "platform/image_services.h"
#include "resources/framework/framework_ids.h"

CUB_BrowserView::CUB_BrowserView(IUB_ServiceContainer* services, const Traits& traits)
    : traits_(traits),
      services_(services),
      notifier_(GetService<IUB_Notifier>(services)),
      notifyService_(GetService<IUB_NotifyService>(services)) {
  Check(KL_CreateProviderManager(services, IUB_ProviderManager::kIid, providerManager_.putVoid()));
}

UB_InterfacePtr<IUnknown> CUB_BrowserView::Start(REFIID iid, HWND parent) {
  UB_InterfacePtr<IUnknown> asked;
  Check(QueryInterface(iid, asked.putVoid()));
  if (!Guarded(false, [&] { return CreateControl(parent); })) {
    if (hwnd()) DestroyWindow(hwnd());
    throw ResultError(E_FAIL);
  }
  return asked;
}

namespace {
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
}

bool CUB_BrowserView::CreateParentWindow(HWND parent) {
  return SUCCEEDED(Create(parentClass_.name(), nullptr, kChild | WS_GROUP | WS_TABSTOP, 0, {}, parent));
}

bool CUB_BrowserView::CreateControl(HWND parent) {
  if (!CreateParentWindow(parent)) return false;
  control_ = CreateWindowExA(0, traits_.controlClass, nullptr, kChild | traits_.controlStyle, 0, 0, 0, 0,
                             hwnd(), nullptr, ModuleInstance(), nullptr);
  if (!control_) return false;

  const auto images = GetService<IUB_ImageList>(services());
  Send(traits_.setImageList, traits_.itemImages, FetchValue(images, &IUB_ImageList::GetHandle));
  OnControlCreated();
  return true;
}

void CUB_BrowserView::UsePainterFont() {
  if (const auto owner = painter()) Send(WM_SETFONT, reinterpret_cast<WPARAM>(owner->state().listFont));
}

void CUB_BrowserView::Advise() {
  if (notifyService_) notifyService_->Advise(this);
  if (notifier_) notifier_->Advise(this);
}

void CUB_BrowserView::Detach() {
  // A list control would destroy its image lists, and the shared one is the environment's.
  Send(traits_.setImageList, traits_.itemImages);
  Send(traits_.setImageList, traits_.stateImages);
  Guarded([&] { ClearAll(); });
  control_ = nullptr;
  stateImages_.reset();
  if (notifier_) notifier_->Unadvise(this);
  if (notifyService_) notifyService_->Unadvise(this);
}

LRESULT CUB_BrowserView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: Advise(); return 0;
    case WM_DESTROY: Detach(); return 0;
    // A window whose parent fails to be made gets only this one.
    case WM_NCDESTROY:
      if (control_) Detach();
      return DefaultProc(message, wParam, lParam);
    case WM_SETFOCUS: SetFocus(); return 0;
    case WM_COMMAND: OnCommand(LOWORD(wParam)); return 0;
    case WM_NOTIFY: return control_ ? OnControlNotify(*reinterpret_cast<const NMHDR*>(lParam)) : 0;
    default: return DefaultProc(message, wParam, lParam);
  }
}

UB_InterfacePtr<PainterService> CUB_BrowserView::painter() const {
  return GetService<PainterService>(services());
}

UB_InterfacePtr<IUB_Workspace> CUB_BrowserView::workspace() const {
  return GetService<IUB_Workspace>(services());
}

HRESULT CUB_BrowserView::Close() {
  Release();
  return S_OK;
}

HRESULT CUB_BrowserView::Resize(int left, int top, int right, int bottom) {
  RECT client{};
  const bool moved = MoveWindow(hwnd(), left, top, right - left, bottom - top, TRUE) &&
                     GetClientRect(hwnd(), &client) &&
                     MoveWindow(control_, 0, 0, client.right, client.bottom, TRUE);
  return moved ? S_OK : E_FAIL;
}

HRESULT CUB_BrowserView::SetFocus() {
  if (control_) ::SetFocus(control_);
  return S_OK;
}

HRESULT CUB_BrowserView::GetRoot(IUB_Item** item) { return ItemPtr(rootItem()).HandOut(item); }

HRESULT CUB_BrowserView::GetParentItem(IUB_Item* item, IUB_Item** parent) {
  return item ? ParentItemOf(item).HandOut(parent) : E_INVALIDARG;
}

ItemPtr CUB_BrowserView::ParentItemOf(IUB_Item* item) const {
  const SinkPtr sink = sinks_.FindSink(item);
  return sink && sink->GetParentSink() ? sink->GetParentSink()->item() : nullptr;
}

HRESULT CUB_BrowserView::IsExpanded(IUB_Item* item, BOOL* expanded) {
  if (!item || !expanded) return E_INVALIDARG;
  const SinkPtr sink = sinks_.FindSink(item);
  return sink ? HandOutValue(sink->IsExpanded(), expanded) : E_FAIL;
}

HRESULT CUB_BrowserView::HasVisibleChildren(IUB_Item* item, BOOL* hasChildren) {
  if (!item) return E_INVALIDARG;
  const WaitCursor wait;
  return Run([&] { return HandOutValue(HasShownChildren(item, options_), hasChildren); });
}

HRESULT CUB_BrowserView::ContainsItem(IUB_Item* item, BOOL* contains) {
  return HandOutValue(static_cast<bool>(sinks_.FindSink(item)), contains);
}

HRESULT CUB_BrowserView::GetSelectedItems(IEnumUnknown** items) {
  return Guarded([&] {
    ItemCollection selected;
    for (const ItemPtr& item : CollectSelectedItems()) selected.Add(item);
    return selected.HandOut(items);
  });
}

HRESULT CUB_BrowserView::HitTest(int x, int y, UINT* flags, IUB_Item** item) {
  if (!flags || !item) return E_INVALIDARG;
  POINT point{x, y};
  ScreenToClient(control_, &point);
  const Hit hit = HitTestPoint(point);
  *flags = hit.flags;
  *item = ItemPtr(hit.sink ? hit.sink->item() : nullptr).Detach();
  return S_OK;
}

SinkPtr CUB_BrowserView::SinkUnderCursor() const {
  POINT point{};
  GetCursorPos(&point);
  ScreenToClient(control_, &point);
  const Hit hit = HitTestPoint(point);
  return hit.onItem ? hit.sink : nullptr;
}

HRESULT CUB_BrowserView::GetItemPropertyText(IUB_Item* item, const char* name, char* text) {
  if (!name || !text) return E_INVALIDARG;
  return Guarded([&] {
    if (const auto value = UB_GetProperty(item, name)) CopyText({text, MAX_PATH}, *value);
  });
}

HRESULT CUB_BrowserView::Refresh() {
  return Run([&] {
    const ScopedValue quiet(notificationsEnabled_, false);
    Rebuild();
  });
}

HRESULT CUB_BrowserView::SetBrowseOptions(IUB_StringObject* options) {
  if (!options) return E_INVALIDARG;
  return Run([&] {
    if (!options_.Load(UB_StringText(options))) return E_FAIL;
    Rebuild();
    return S_OK;
  });
}

HRESULT CUB_BrowserView::SetFileFilter(const char* filter) {
  return Guarded([&] { fileFilter_ = filter ? std::optional<std::string>(filter) : std::nullopt; });
}

HRESULT CUB_BrowserView::SetDragging(BOOL dragging) {
  const bool ended = dragging_ && !dragging;
  dragging_ = dragging;
  return ended ? Run([&] { OnDraggingEnded(); }) : S_OK;
}

HRESULT CUB_BrowserView::SetTargetEnvironment(IUB_Environment* environment) {
  targetEnvironment_ = environment;
  return S_OK;
}

HRESULT CUB_BrowserView::GetTargetEnvironment(IUB_Environment** environment) {
  return HandOutValue(targetEnvironment_, environment);
}

HRESULT CUB_BrowserView::GetProperty(IUB_StringObject* name, IUB_StringObject** value) {
  return Guarded([&] {
    const auto text = TextProperty(UB_StringText(name));
    return text ? HandOutText(*text, value) : E_FAIL;
  });
}

std::optional<std::string> CUB_BrowserView::TextProperty(std::string_view name) const {
  if (EqualsNoCase(name, property::kBrowserType)) return traits_.browserType;
  return std::nullopt;
}

HRESULT CUB_BrowserView::SetIntProperty(IUB_StringObject* name, int value) {
  if (EqualsNoCase(UB_StringText(name), property::kDisplayContextMenu))
    displaysContextMenu_ = value != 0;
  else if (EqualsNoCase(UB_StringText(name), property::kEnableNotifications))
    notificationsEnabled_ = value != 0;
  else
    return E_FAIL;
  return S_OK;
}

ShownChildren CUB_BrowserView::ReadChildren(IUB_Item* item) {
  if (UB_IsLibraryItem(item) || UB_IsFolderItem(item)) {
    const auto sourceControl = SourceControlOf(services());
    if (RefreshStateOf(sourceControl.get()) == SccRefreshState::Idle)
      sourceControl->ControlRefresh(RefreshCommand::Queue);
  }
  const IUB_Environment* environment = EnvironmentOf(services());
  return ListShownChildren(item,
                           {.options = options_,
                            .fileFilter = traits_.filtersFiles ? fileFilter_ : std::nullopt,
                            .showsGenerated = environment && environment->IsEdition(kEditionWorkspace)});
}

std::string CUB_BrowserView::DisplayLabel(const PropertyReader& item, IUB_Workspace* workspace) {
  const auto label = item.Text(property::kLabel);
  return label ? DisplayLabel(*label, workspace) : LoadText(IDS_NO_LABEL);
}

std::string CUB_BrowserView::DisplayLabel(const std::string& label, IUB_Workspace* workspace) {
  if (!workspace) return label;
  const auto target = Query<IUB_TargetInfo>(FindTarget(workspace, label));
  return OptionalText(Fetch(target, &IUB_TargetInfo::GetDisplayName)).value_or(label);
}

UINT CUB_BrowserView::StateImageBits(const PropertyReader& item) {
  const int index = item.Number(property::kStateImageIndex).value_or(0);
  if (index <= 0) return 0;
  if (!stateImages_) {
    stateImages_ = LoadStateImages(traits_.skipsFirstStateImage);
    Send(traits_.setImageList, traits_.stateImages, stateImages_.get());
  }
  return INDEXTOSTATEIMAGEMASK(index);
}

bool CUB_BrowserView::KeepsChildOrder(IUB_Item* item) const {
  return UB_IsWorkspaceItem(item) || UB_IsWorkspaceTargetItem(services(), item);
}

bool CUB_BrowserView::IsRestricted(IUB_Item* item) const {
  const IUB_Environment* environment = EnvironmentOf(services());
  return environment && UB_TestItemPathKind(environment->pool, item);
}
