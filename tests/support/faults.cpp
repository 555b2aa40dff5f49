#include "tests/support/faults.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <type_traits>

#include "tests/support/import_patch.h"
#include "tests/support/sandbox.h"

namespace support {
namespace {

/// `kTag` sets apart the functions that have the same type.
template <class Function, int kTag>
struct FailingCall;

/// Before its effect, the call is not made; after it, the call is made and its result replaced, and a handle
/// that it opened is closed again, as by a store that wrote and then lost the connection.
template <class Result, class... Arguments, int kTag>
struct FailingCall<Result WINAPI(Arguments...), kTag> {
  static Result WINAPI Call(Arguments... arguments) {
    if (!host::host_ShouldFail(CallKind::File)) return original(arguments...);
    if (host::host_FaultTimingOf(CallKind::File) == FaultTiming::AfterEffect) {
      const Result result = original(arguments...);
      if constexpr (std::is_same_v<Result(WINAPI*)(Arguments...), decltype(&FindFirstFileA)>) {
        if (result != INVALID_HANDLE_VALUE) FindClose(result);
      } else if constexpr (std::is_same_v<Result, HANDLE>) {
        if (result != INVALID_HANDLE_VALUE) CloseHandle(result);
      }
    }
    SetLastError(ERROR_IO_DEVICE);
    return failure;
  }

  static void Install(const char* name, Result failed) {
    failure = failed;
    PatchImport(ModuleUnderTest(), name, Call, original);
  }

  static inline Result(WINAPI* original)(Arguments...);
  static inline Result failure;
};

}  // namespace

void ForEveryFault(CallKind kind, const std::function<void(Fault&)>& story, FaultShare share) {
  ForEveryFault(kind, FaultTiming::BeforeEffect, story, share);
  if (kind == CallKind::File || kind == CallKind::Library)
    ForEveryFault(kind, FaultTiming::AfterEffect, story, share);
}

void ForEveryFault(CallKind kind, FaultTiming timing, const std::function<void(Fault&)>& story,
                   FaultShare share) {
  const unsigned first = share.index + 1;
  const std::string when = timing == FaultTiming::AfterEffect ? " fails after its effect" : " fails";
  for (unsigned n = first; !testing::Test::HasFailure(); n += share.count) {
    SCOPED_TRACE("when call " + std::to_string(n) + when);
    Fault fault(kind, n, timing);
    story(fault);
    if (fault.happened()) continue;
    EXPECT_GT(n, first) << "the story makes no such call";
    return;
  }
}

void InterceptFileCalls() {
  // What each call gives when it fails: FALSE, also the length 0 of GetFullPathNameA, unless one is named.
#define INTERCEPT(name, ...) FailingCall<decltype(name), __LINE__>::Install(#name, {__VA_ARGS__})
  INTERCEPT(CopyFileA);
  INTERCEPT(CreateDirectoryA);
  INTERCEPT(CreateFileA, INVALID_HANDLE_VALUE);
  INTERCEPT(DeleteFileA);
  INTERCEPT(FindFirstFileA, INVALID_HANDLE_VALUE);
  INTERCEPT(FindNextFileA);
  INTERCEPT(FlushFileBuffers);
  INTERCEPT(GetFileSizeEx);
  INTERCEPT(GetFullPathNameA);
  INTERCEPT(MoveFileA);
  INTERCEPT(MoveFileExA);
  INTERCEPT(ReadFile);
  INTERCEPT(RemoveDirectoryA);
  INTERCEPT(ReplaceFileA);
  INTERCEPT(SetEndOfFile);
  INTERCEPT(SetFileAttributesA);
  INTERCEPT(SetFileInformationByHandle);
  INTERCEPT(SHFileOperationA, ERROR_IO_DEVICE);
  INTERCEPT(WriteFile);
#undef INTERCEPT
}

}  // namespace support
