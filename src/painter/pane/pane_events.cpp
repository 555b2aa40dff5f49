// What a pane makes of the painter's notices, of the browsers' events and of drags.

#include "api/command_ids.h"
#include "framework/item_drag.h"
#include "framework/item_kinds.h"
#include "painter/commands/command_table.h"
#include "painter/commands/navigation.h"
#include "painter/pane/drop.h"
#include "painter/pane/pane.h"
#include "painter/pane/selection.h"
#include "platform/system_services.h"

namespace {

// The order of the enumerators matters here: codes from TreeSelectionChanged to ListRefreshKey
// bring an IUB_EventContext as their first argument. TreeSelectionContext is excepted because its
// argument is a pointer to an environment pointer, which OnPainterNotice reads.
bool CarriesEventContext(Event code) {
  return code >= Event::TreeSelectionChanged && code <= Event::ListRefreshKey &&
         code != Event::TreeSelectionContext;
}

bool Includes(PaneSet panes, PaneKind kind) {
  return panes == PaneSet::All || panes == (kind == PaneKind::Tree ? PaneSet::Trees : PaneSet::Lists);
}

HRESULT AnswerDrag(DWORD (*handler)(CUB_View&, const Drag&), CUB_View& pane, const Drag& drag,
                   DWORD* effect) {
  // The pane stays alive until the answer is handed out, even if the handler causes others to let
  // go of it.
  const UB_InterfacePtr<CUB_View> held(&pane);
  // A pane without a browser refuses the drag, and DROPEFFECT_NONE is also the fallback given to
  // Guarded for a handler that fails.
  const DWORD answer =
      pane.browser() ? Guarded<DWORD>(DROPEFFECT_NONE, [&] { return handler(pane, drag); }) : DROPEFFECT_NONE;
  return HandOutValue(answer, effect);
}

}  // namespace

HRESULT CUB_View::OnNotify(Event code, void* a, void* b) {
  // The handlers below use frame_ and browser_ without testing them, so notices that come before
  // both are set, or after either is gone, end here.
  if (!frame_ || !browser_) return S_OK;
  const UB_InterfacePtr<CUB_View> self(this);
  Guarded([&] {
    if (!CarriesEventContext(code)) return OnPainterNotice(code, a);
    auto* context = static_cast<IUB_EventContext*>(a);
    const auto item = Query<IUB_Item>(Fetch(context, &IUB_EventContext::GetSecond));
    // Events of other browsers arrive here too. Only those whose context names this pane's browser
    // count as its own, and only they get `b`, the place for a result.
    if (Query<IUB_Browser>(Fetch(context, &IUB_EventContext::GetFirst)) == browser_)
      OnOwnBrowserEvent(code, item.get(), static_cast<LRESULT*>(b));
    // This runs for the pane's own events as well, after they have been handled as such.
    OnAnyBrowserEvent(code, item.get());
  });
  return S_OK;
}

// The code decides what `data` is: a command block, an item, a PaneSet held in the pointer value
// itself, or a pointer to an environment pointer.
void CUB_View::OnPainterNotice(Event code, void* data) {
  switch (code) {
    case Event::PaneCommand: View_OnCommand(*this, *static_cast<PainterCommandBlock*>(data)); break;
    case Event::PaneActivateSite: frame_->Activate(); break;
    // Only the active pane changes here. PaneRegisterAgain goes through Painter_SetView, which
    // also makes the pane the current one of its kind.
    case Event::PaneBecomeActive:
      painter_->panes().Painter_SetActiveView(*this);
      frame_->Activate();
      break;
    case Event::PaneRegisterAgain:
      painter_->panes().Painter_SetView(*this);
      frame_->Activate();
      break;
    case Event::PaneRemoveItem: browser_->RemoveItem(static_cast<IUB_Item*>(data)); break;
    case Event::PaneRefresh:
      if (Includes(static_cast<PaneSet>(reinterpret_cast<UINT_PTR>(data)), kind_)) View_Refresh(*this);
      break;
    case Event::TreeSelectionContext:
      // Only the current list keeps the environment, and null data clears it. View_ChooseTarget
      // later reads it back from the browser before it looks for a target itself.
      if (isList() && isCurrent())
        browser_->SetTargetEnvironment(data ? *static_cast<IUB_Environment**>(data) : nullptr);
      break;
    default: break;
  }
}

void CUB_View::OnOwnBrowserEvent(Event code, IUB_Item* item, LRESULT* result) {
  switch (code) {
    case Event::TreeFocused:
    case Event::ListFocused: Activate(); [[fallthrough]];
    case Event::TreeSelectionChanged:
    case Event::ListSelectionChanged: View_RequestMenuUpdate(); break;
    case Event::ListClick:
      // A click beside the rows brings no item; a click on a row needs nothing here.
      if (!item) View_RequestMenuUpdate();
      break;
    case Event::TreeDoubleClick:
      // For a workspace the caller gets TRUE; for other items the result stays as it was. Both go
      // on to OpenItem.
      if (result && UB_IsWorkspaceItem(item)) *result = TRUE;
      [[fallthrough]];
    case Event::TreeEnter:
    case Event::ListDoubleClick:
    case Event::ListEnter: OpenItem(item); break;
    case Event::TreeBeginDrag:
    case Event::TreeBeginRightDrag:
    case Event::ListBeginDrag:
    case Event::ListBeginRightDrag: StartDrag(item); break;
    case Event::TreeSetRootRequested:
    case Event::ListSetRootRequested: View_OnCommand(*this, ID_SET_ROOT); break;
    case Event::TreeRootShown:
    case Event::ListRootShown:
      UpdateTitle();
      if (isList()) UB_SetIntProperty(browser(), property::kAutoFitColumnWidth, 0);
      View_RequestMenuUpdate();
      break;
    case Event::TreeRefreshKey:
    case Event::ListRefreshKey: painter_->RefreshPanes(); break;
    default: break;
  }
}

void CUB_View::OnAnyBrowserEvent(Event code, IUB_Item* item) {
  // Only the current tree and the current list follow each other, so further panes of either kind
  // stay where they are.
  if (!item || !isCurrent()) return;
  switch (code) {
    case Event::TreeSelectionChanged:
    case Event::TreeDoubleClick:
    case Event::TreeEnter:
      if (isList()) browser_->SetRoot(item);
      break;
    case Event::ListRootShown:
      // A tree that cannot show what the list went to highlights nothing rather than where the list was.
      if (!isList() && !View_NavigateTo(*this, UrlOf(item))) browser_->ClearSelection();
      break;
    default: break;
  }
}

// The edit command goes first for whatever was hit. In a list, an item that is neither an entry
// nor a workspace, such as a library, then becomes the root, so that the list goes into it.
void CUB_View::OpenItem(IUB_Item* item) {
  View_OnCommand(*this, ID_EDIT);
  if (isList() && !Lib_IsEntryItem(item) && !UB_IsWorkspaceItem(item)) browser_->SetRoot(item);
}

void CUB_View::StartDrag(IUB_Item* pointedAt) {
  // A tree drags the node under the pointer, which need not be the selected one.
  ItemCollection dragged;
  // A list drags its whole selection, in the order shown, and ignores `pointedAt`.
  for (const ItemPtr& item : isList() ? View_SelectedItems(*this) : std::vector<ItemPtr>{pointedAt})
    dragged.Add(item);
  {
    // The inner block ends the flag's scope before DragEnded is broadcast, so receivers no longer
    // find this pane marked as the source.
    const ScopedValue dragging(isDragSource_, true);
    UB_StartItemDrag(dragged.Enumerator().get(), *painter_);
  }
  if (isList() && sys_GetEnvironment()->IsEdition(kEditionWorkspace))
    Broadcast(services(), Event::DragEnded, identity());
}

HRESULT CUB_View::DragEnter(UINT format, void* data, DWORD keys, int x, int y, DWORD allowed, DWORD* effect) {
  // Entering is answered like a move at the same point, so the first effect shown agrees with
  // those that follow.
  return DragOver(format, data, keys, x, y, allowed, effect);
}

HRESULT CUB_View::DragOver(UINT format, void* data, DWORD keys, int x, int y, DWORD allowed, DWORD* effect) {
  return AnswerDrag(View_OnDragOver, *this, {format, data, keys, {x, y}, allowed}, effect);
}

HRESULT CUB_View::DragLeave(UINT format, void* data, DWORD keys, int x, int y, DWORD allowed, DWORD* effect) {
  return AnswerDrag(View_OnDragLeave, *this, {format, data, keys, {x, y}, allowed}, effect);
}

HRESULT CUB_View::Drop(UINT format, void* data, DWORD keys, int x, int y, DWORD allowed, DWORD* effect) {
  return AnswerDrag(View_OnDrop, *this, {format, data, keys, {x, y}, allowed}, effect);
}
