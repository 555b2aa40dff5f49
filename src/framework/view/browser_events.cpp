// The events that a browser fires, and those that both kinds of browser answer.

#include "base/files.h"
#include "base/host_string.h"
#include "base/string_table.h"
#include "base/workspace_targets.h"
#include "framework/item_kinds.h"
#include "framework/view/browser_view.h"
#include "platform/system_services.h"
#include "resources/shared_ids.h"

namespace {

class CUB_EventContext : public CountedObject<IUB_EventContext> {
 public:
  CUB_EventContext(IUnknown* first, IUnknown* second) : first_(first), second_(second) {}

  HRESULT WINAPI GetFirst(IUnknown** first) override { return first_.HandOut(first); }
  HRESULT WINAPI GetSecond(IUnknown** second) override { return second_.HandOut(second); }

 private:
  UB_InterfacePtr<IUnknown> first_;
  UB_InterfacePtr<IUnknown> second_;
};

}  // namespace

HRESULT UB_CreateEventContext(REFIID iid, IUnknown* first, IUnknown* second, void** context) {
  if (!first) return E_INVALIDARG;
  return CreateInstance<CUB_EventContext>(iid, context, first, second);
}

bool CUB_BrowserView::FireEvent(Event code, IUB_Item* item) {
  if (!notificationsEnabled_ || !notifier_) return false;
  UB_InterfacePtr<IUB_EventContext> context;
  if (FAILED(UB_CreateEventContext(IUB_EventContext::kIid, static_cast<IUB_Browser*>(this), item,
                                   context.putVoid())))
    return false;
  LRESULT result = 0;
  return FireAtListeners(code, context.get(), &result);
}

bool CUB_BrowserView::FireAtListeners(Event code, void* a, void* b) {
  return notifier_ && SUCCEEDED(notifier_->Fire(this, code, a, b));
}

void CUB_BrowserView::RefreshAllViews() {
  IUB_Notifier* audience =
      sys_GetEnvironment()->IsEdition(kEditionWorkspace) ? notifyService_.get() : notifier_.get();
  if (audience) audience->Fire(nullptr, Event::RefreshAllViews, nullptr, nullptr);
}

void CUB_BrowserView::OnClick(Event code, const SinkPtr& sink) {
  FireEvent(code, sink ? sink->item() : nullptr);
  if (sink) SyncCurrentTarget(sink->item());
}

HRESULT CUB_BrowserView::OnNotify(Event code, void* a, void* b) {
  Run([&] { OnEvent(code, a, b); });
  return S_OK;
}

void CUB_BrowserView::OnEvent(Event code, void* a, void* b) {
  switch (code) {
    case Event::WorkspaceChanged:
      Rebuild();
      BringWindowToTop(sys_GetEnvironment()->frameWindow);
      break;
    case Event::WorkspaceFileChanged:
      OnWorkspaceFileChanged(a ? *static_cast<IUB_Workspace**>(a) : nullptr);
      break;
    case Event::IsRootedAtTarget:
      if (IsRootedAtTarget()) *static_cast<BOOL*>(a) = TRUE;
      break;
    case Event::FindRootOfItem:
      if (const auto& query = *static_cast<RootQuery*>(a); sinks_.FindSink(query.item)) {
        // The item may be shown by a tree of the workspace and by a list of one of its targets alike; the
        // workspace is the root that tells where the item stands.
        BOOL& answered = *static_cast<BOOL*>(b);
        if (!answered || !UB_IsWorkspaceItem(*query.root)) *query.root = rootItem();
        answered = TRUE;
      }
      break;
    case Event::DragEnded: dragging_ = FALSE; break;
    default: break;
  }
}

void CUB_BrowserView::OnWorkspaceFileChanged(IUB_Workspace* changed) {
  if (changed) {
    const std::string file = FetchText(changed, &IUB_Workspace::GetFileName);
    if (!PathExists(file) || IsReadOnly(file)) return;
  }
  const ScopedValue changing(workspaceIsChanging_, true);
  Rebuild();
}

bool CUB_BrowserView::IsRootedAtTarget() const {
  const Location root = LocationOf(rootItem());
  return EqualsNoCase(root.Get(part::kType), LoadText(IDS_TYPE_TARGETS)) &&
         FindTarget(workspace().get(), root.path());
}
