// The painter's life and its services.

#include "painter/painter.h"

#include "painter/commands/command_table.h"
#include "painter/pane/pane.h"

namespace {

template <class Object>
UB_InterfacePtr<Object> CreateOrNone(HRESULT (*create)(Object**)) {
  UB_InterfacePtr<Object> object;
  create(object.put());
  return object;
}

}  // namespace

CUB_LibraryPainter::CUB_LibraryPainter(IUB_Environment& environment)
    : environment_(environment),
      services_(environment.services),
      blankState_{.environment = &environment, .pool = environment.pool} {}

void CUB_LibraryPainter::RegisterServices() {
  services_.Register(SID_UBPainter, identity());
  dev_CreateNotifier(notifier_.put());
  services_.Register(IUB_Notifier::kIid, notifier_.get());
  services_.Register(SID_UBPainterAux1, CreateOrNone(CreatePainterAux1).get());
  services_.Register(SID_UBPainterAux2, CreateOrNone(CreatePainterAux2).get());

  site_ = GetService<IUB_PainterSite>(services());
  KW_CreateSourceIOFile(fileSourceIO_.put());
  KW_CreateSourceIOKWL(services(), librarySourceIO_.put());
}

void CUB_LibraryPainter::RevokeServices() {
  site_.reset();
  fileSourceIO_.reset();
  librarySourceIO_.reset();
  services_.RevokeAll();
  layoutManager_.reset();
  notifier_.reset();
}

void CUB_LibraryPainter::OnFinalMessage() {
  RevokeServices();
  Release();
}

IUB_Browser* CUB_LibraryPainter::activeBrowser() const {
  return panes_.Painter_GetActiveView() ? panes_.Painter_GetActiveView()->browser() : nullptr;
}

bool CUB_LibraryPainter::HandlesCommand(UINT command) const { return HasHandler(command); }

HRESULT CUB_LibraryPainter::Painter_HostCall(UINT format, void* data, DWORD allowedEffects, DWORD* effect) {
  const auto site = site_;
  return site ? site->StartDrag(format, data, nullptr, allowedEffects, effect) : E_FAIL;
}

void CUB_LibraryPainter::Painter_RegisterView(HWND window, IUB_BrowserEvents* sink, IUB_DropTarget* target) {
  if (notifier_) notifier_->Advise(sink);
  if (site_ && SUCCEEDED(site_->RegisterViewWindow(window, target)))
    site_->RegisterDropTarget(window, target);
}

void CUB_LibraryPainter::Painter_RevokeView(HWND window, IUB_BrowserEvents* sink) {
  if (notifier_) notifier_->Unadvise(sink);
  if (site_ && SUCCEEDED(site_->RevokeViewWindow(window))) site_->RevokeDropTarget(window);
}

LRESULT CUB_LibraryPainter::Painter_FireToPanes(Event code, void* data) {
  LRESULT result = 0;
  if (const auto notifier = notifier_) notifier->Fire(nullptr, code, data, &result);
  return result;
}

void CUB_LibraryPainter::RefreshPanes(PaneSet panes) {
  Painter_FireToPanes(Event::PaneRefresh, reinterpret_cast<void*>(panes));
}

HWND WINAPI KL_Create(void*, UINT mode, void*, void*, IUB_Environment* environment) {
  if (!environment) return nullptr;
  return Guarded<HWND>(nullptr,
                       [&] { return Make<CUB_LibraryPainter>(*environment)->CreatePainterWindow(mode); });
}
