#include "host/vizi90/runtime.h"

namespace {

host::MessageList& MessagesOf(Compiler* compiler) { return static_cast<host::MessageList&>(*compiler); }

std::string_view TextOf(CompilerMessage message) {
  switch (message) {
    case CompilerMessage::NotInLibraryList: return "The library is not in the library list";
    case CompilerMessage::OpenInPainter: return "The object is open in a painter";
    case CompilerMessage::FailedSilently: break;
  }
  return "The object could not be regenerated";
}

}  // namespace

KW_SIBLING_EXPORT VmList* WINAPI cmp_GetErrorList(Compiler* compiler) {
  return compiler ? MessagesOf(compiler).AsList() : nullptr;
}

KW_SIBLING_EXPORT void WINAPI cmp_ClearErrors(Compiler* compiler) {
  if (compiler) MessagesOf(compiler).Clear();
}

KW_SIBLING_EXPORT void WINAPI cmp_AddMessage(Compiler* compiler, CompilerMessage message, const char* library,
                                             const char* entry) {
  MessagesOf(compiler).Add(library, entry, 0, TextOf(message));
}
