#include "tests/support/faults.h"

#include <gtest/gtest.h>

#include "tests/support/import_patch.h"
#include "tests/support/sandbox.h"

namespace support {
namespace {

/// `kTag` sets apart the functions that have the same type.
template <class Function, int kTag>
struct FailingCall;

template <class Result, class... Arguments, int kTag>
struct FailingCall<Result WINAPI(Arguments...), kTag> {
  static Result WINAPI Call(Arguments... arguments) {
    if (!host::host_ShouldFail(CallKind::File)) return original(arguments...);
    SetLastError(ERROR_IO_DEVICE);
    if constexpr (std::is_same_v<Result, HANDLE>)
      return INVALID_HANDLE_VALUE;
    else
      return FALSE;
  }

  static void Install(const char* name) { PatchImport(ModuleUnderTest(), name, Call, original); }

  static inline Result(WINAPI* original)(Arguments...);
};

}  // namespace

void ForEveryFault(CallKind kind, const std::function<void(Fault&)>& story) {
  for (unsigned n = 1; !testing::Test::HasFailure(); ++n) {
    SCOPED_TRACE("when call " + std::to_string(n) + " fails");
    Fault fault(kind, n);
    story(fault);
    if (fault.happened()) continue;
    EXPECT_GT(n, 1u) << "the story makes no such call";
    return;
  }
}

void InterceptFileCalls() {
#define INTERCEPT(name) FailingCall<decltype(name), __LINE__>::Install(#name)
  INTERCEPT(CopyFileA);
  INTERCEPT(CreateDirectoryA);
  INTERCEPT(CreateFileA);
  INTERCEPT(DeleteFileA);
  INTERCEPT(FindFirstFileA);
  INTERCEPT(FindNextFileA);
  INTERCEPT(FlushFileBuffers);
  INTERCEPT(GetFileSizeEx);
  INTERCEPT(MoveFileA);
  INTERCEPT(MoveFileExA);
  INTERCEPT(ReadFile);
  INTERCEPT(RemoveDirectoryA);
  INTERCEPT(ReplaceFileA);
  INTERCEPT(SetEndOfFile);
  INTERCEPT(SetFileAttributesA);
  INTERCEPT(WriteFile);
#undef INTERCEPT
}

}  // namespace support
