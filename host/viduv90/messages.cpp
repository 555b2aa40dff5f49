// Message boxes, the status line, help and the compiler's reports.

#include <cstdarg>
#include <cstdio>

#include "host/viduv90/session.h"
#include "host/vizi90/runtime/class_model.h"
#include "platform/system_services.h"

using host::Session;

namespace {

constexpr int kMaxStringLength = 4097;

std::string FormatResource(HINSTANCE instance, UINT stringId, va_list arguments) {
  std::string format(kMaxStringLength, '\0');
  if (!LoadStringA(instance, stringId, format.data(), kMaxStringLength))
    return Format("Message %d not in string table!", stringId);

  va_list measured;
  va_copy(measured, arguments);
  std::string text(std::max(0, std::vsnprintf(nullptr, 0, format.c_str(), measured)), '\0');
  va_end(measured);
  std::vsnprintf(text.data(), text.size() + 1, format.c_str(), arguments);
  return text;
}

void ShowCompilerMessages(IUB_Environment* environment) {
  Guarded([&] { Session::Current().ShowCompilerMessages(*environment); });
}

}  // namespace

KW_SIBLING_EXPORT int __cdecl sys_MessageBoxRes(IUB_Environment*, HWND owner, const char* caption, UINT style,
                                                HINSTANCE instance, UINT stringId, ...) {
  va_list arguments;
  va_start(arguments, stringId);
  const int button = Guarded(0, [&] {
    return MessageBoxA(owner ? owner : GetActiveWindow(),
                       FormatResource(instance, stringId, arguments).c_str(),
                       caption ? caption : host::kProductName, style);
  });
  va_end(arguments);
  return button;
}

KW_SIBLING_EXPORT void __cdecl sys_ShowStatusText(IUB_Environment*, HINSTANCE instance, UINT stringId,
                                                  UINT flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  Guarded([&] {
    const std::string text = FormatResource(instance, stringId, arguments);
    Session::Current().statusLine().Show(text);
    Session::Current().observer().OnStatusText(text);
  });
  va_end(arguments);
}

KW_SIBLING_EXPORT void WINAPI sys_ShowHelpTopic(IUB_Environment*, UINT topic) {
  Guarded([&] { return Session::Current().RecordRequest(Format("Help topic %u", topic)); });
}

KW_SIBLING_EXPORT UINT WINAPI sys_GetHelpContext(const ClassFunction* function) {
  return function ? function->returnedNumber : 0;
}

KW_SIBLING_EXPORT void WINAPI sys_ShowHelpContext(IUB_Environment*, UINT command, UINT context) {
  Guarded([&] {
    return Session::Current().RecordRequest(Format("Help context %u (command %u)", context, command));
  });
}

KW_SIBLING_EXPORT void WINAPI sys_SetBuildInProgress(IUB_Environment*, BOOL inProgress) {
  Session::Current().isBuilding = inProgress;
}

KW_SIBLING_EXPORT void WINAPI sys_ShowCompileErrors(IUB_Environment* environment, HWND) {
  ShowCompilerMessages(environment);
}

KW_SIBLING_EXPORT void WINAPI sys_ShowCompileErrorsEx(IUB_Environment* environment, HWND) {
  ShowCompilerMessages(environment);
}

KW_SIBLING_EXPORT void WINAPI sys_ShowBuildErrors(IUB_Environment* environment, HWND) {
  ShowCompilerMessages(environment);
}
