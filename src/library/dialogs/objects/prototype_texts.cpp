// The texts of a function's prototype and of the exceptions that it declares, for the environment.

#include "api/object_dialogs.h"
#include "base/result.h"
#include "base/text.h"
#include "library/function_prototype.h"

namespace {

/// What the callers' buffers hold, with the terminator.
constexpr std::size_t kTextBufferSize = 4000;

void CopyCut(char* buffer, std::string_view text) {
  CopyText({buffer, kTextBufferSize}, CutText(text, kTextBufferSize - 1));
}

}  // namespace

char* WINAPI KL_UtilFormatFunction(IUB_Environment* environment, char* buffer, const char* name, int count,
                                   FunctionArgument* arguments, const char* returnType) {
  Guarded([&] {
    const std::span<FunctionArgument> given(arguments,
                                            arguments ? static_cast<std::size_t>(std::max(count, 0)) : 0);
    CopyCut(buffer, FormatFunction(TextOf(name), given, returnType));
    // The bounds are the caller's no longer, as the run time handed them out for this.
    for (FunctionArgument& argument : given)
      if (argument.hasBounds == 1 && environment && environment->runtime)
        vm_RtFree(environment->runtime, std::exchange(argument.bounds, nullptr));
  });
  return buffer;
}

void WINAPI KL_UtilGetThrowsInfo(IUB_Environment* environment, TypeId type, FunctionId function, int* count,
                                 char* text) {
  *count = 0;
  *text = '\0';
  Guarded([&] {
    const ThrowsInfo info = GetThrowsInfo(environment->runtime, type, function);
    *count = info.count;
    CopyCut(text, info.names);
  });
}
