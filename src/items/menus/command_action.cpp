/*
 * Holds one context menu line as an action with readable properties and, when chosen, queues its
 * command for the painter window. The menu reads the label as text and the two flags as integers,
 * by property name. Execute does not wait for the command, so its result tells only whether the
 * message was queued.
 */
#include "items/menus/command_action.h"

#include "api/painter.h"
#include "base/host_string.h"
#include "base/services.h"
#include "base/string_table.h"

CUB_CommandAction::CUB_CommandAction(IUB_ServiceContainer* services, UINT labelId, UINT command, bool enabled)
    : services_(services), label_(LoadText(labelId)), command_(command), enabled_(enabled) {}

UB_InterfacePtr<CUB_CommandAction> UB_CreateCommandAction(IUB_ServiceContainer* services, UINT labelId,
                                                          UINT command, bool enabled) {
  return Make<CUB_CommandAction>(services, labelId, command, enabled);
}

HRESULT CUB_CommandAction::Execute() { return PostCommand() ? S_OK : E_FAIL; }

bool CUB_CommandAction::PostCommand() const {
  const auto painter = GetService<PainterService>(services_.get());
  // A message for no window would go to the thread instead.
  const HWND window = painter ? painter->state().painterWindow : nullptr;
  // Zero in the high word and in the last parameter is how Windows itself reports a choice from a
  // menu, so the painter receives the same message as from a real one.
  return window && PostMessageA(window, WM_COMMAND, LOWORD(command_), 0);
}

HRESULT CUB_CommandAction::CanExecute(BOOL*) {
  MessageBoxA(nullptr, "Not yet implemented", "CUB_Action::CanExecute", MB_ICONINFORMATION);
  return E_NOTIMPL;
}

HRESULT CUB_CommandAction::GetProperty(IUB_StringObject* name, IUB_StringObject** value) {
  return Guarded([&] {
    return EqualsNoCase(UB_StringText(name), property::kLabel) ? HandOutText(label_, value) : E_FAIL;
  });
}

HRESULT CUB_CommandAction::GetIntProperty(IUB_StringObject* name, int* value) {
  return Guarded([&] {
    // An unknown name gives null and must be caught before the flag is read.
    const int* flag = FlagNamed(name);
    return flag ? HandOutValue(*flag, value) : E_FAIL;
  });
}

HRESULT CUB_CommandAction::SetIntProperty(IUB_StringObject* name, int value) {
  // The helper that hands out values is used the other way round here: its target is this object's
  // own flag, so the new value is what GetIntProperty reads next.
  return Guarded([&] { return HandOutValue(value, FlagNamed(name), E_FAIL); });
}

// The pointer leads into this object and is valid only as long as it lives. Both flags are ints,
// not bools, so that one pointer type serves reading and writing.
int* CUB_CommandAction::FlagNamed(IUB_StringObject* name) {
  if (EqualsNoCase(UB_StringText(name), property::kIsEnabled)) return &enabled_;
  if (EqualsNoCase(UB_StringText(name), property::kInsertSeparatorAfter)) return &separatorAfter_;
  return nullptr;
}
