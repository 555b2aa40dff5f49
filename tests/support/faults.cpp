#include "tests/support/faults.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <algorithm>
#include <span>
#include <type_traits>

#include "tests/support/import_patch.h"
#include "tests/support/sandbox.h"

namespace support {
namespace {

/// `kTag` sets apart the functions that have the same type.
template <class Function, CallKind kKind, int kTag>
struct FailingCall;

/// Before its effect, the call is not made; after it, the call is made and its result replaced, and a handle
/// that it opened is closed again, as by a store that wrote and then lost the connection. The error is none
/// that says a name is absent: a look-up answers as on a share that is gone, any other call as a failing
/// device, so that a code read after the wrong call shows.
template <class Result, class... Arguments, CallKind kKind, int kTag>
struct FailingCall<Result WINAPI(Arguments...), kKind, kTag> {
  static Result WINAPI Call(Arguments... arguments) {
    if (!host::host_ShouldFail(kKind)) return original(arguments...);
    if (host::host_FaultTimingOf(kKind) == FaultTiming::AfterEffect) {
      const Result result = original(arguments...);
      if constexpr (std::is_same_v<Result(WINAPI*)(Arguments...), decltype(&FindFirstFileA)>) {
        if (result != INVALID_HANDLE_VALUE) FindClose(result);
      } else if constexpr (std::is_same_v<Result, HANDLE>) {
        if (result != INVALID_HANDLE_VALUE) CloseHandle(result);
      }
    }
    SetLastError(kKind == CallKind::LookUp ? ERROR_NETNAME_DELETED : ERROR_IO_DEVICE);
    return failure;
  }

  static void Install(const char* name, Result failed) {
    failure = failed;
    PatchImport(ModuleUnderTest(), name, Call, original);
  }

  static inline Result(WINAPI* original)(Arguments...);
  static inline Result failure;
};

constexpr FaultMode kDefaultModes[] = {FaultMode::OneCall, FaultMode::Persistent, FaultMode::CannotTell,
                                       FaultMode::LostShare};

bool FailsAfterEffectToo(CallKind kind) {
  return kind == CallKind::File || kind == CallKind::Library || kind == CallKind::Provider;
}

std::string NameOf(CallKind kind) {
  switch (kind) {
    case CallKind::File: return "file call";
    case CallKind::Library: return "library call";
    case CallKind::Provider: return "provider call";
    case CallKind::Allocation: return "allocation";
    case CallKind::LookUp: return "look-up";
  }
  return "call";
}

/// A loop of look-ups that the caller did not ask for may find none.
void RunLoop(CallKind kind, FaultTiming timing, FaultMode mode, const std::function<void(Fault&)>& story,
             FaultShare share, bool mayFindNone = false) {
  const unsigned first = share.index + 1;
  const std::string when = timing == FaultTiming::AfterEffect ? " after its effect" : "";
  for (unsigned n = first; !testing::Test::HasFailure(); n += share.count) {
    SCOPED_TRACE("when " + NameOf(kind) + " " + std::to_string(n) + " fails" + when + ", " + NameOf(mode));
    Fault fault(kind, n, timing, mode);
    story(fault);
    if (fault.happened()) continue;
    EXPECT_TRUE(n > first || mayFindNone) << "the story makes no such call";
    return;
  }
}

void RunModes(CallKind kind, FaultTiming timing, std::span<const FaultMode> modes,
              const std::function<void(Fault&)>& story, FaultShare share) {
  for (const FaultMode mode : modes)
    if (!testing::Test::HasFailure()) RunLoop(kind, timing, mode, story, share);
  const bool cannotTell = std::ranges::find(modes, FaultMode::CannotTell) != modes.end();
  if (kind == CallKind::File && timing == FaultTiming::BeforeEffect && cannotTell &&
      !testing::Test::HasFailure())
    RunLoop(CallKind::LookUp, FaultTiming::BeforeEffect, FaultMode::OneCall, story, share, true);
}

void RunBothTimings(CallKind kind, std::span<const FaultMode> modes, const std::function<void(Fault&)>& story,
                    FaultShare share) {
  RunModes(kind, FaultTiming::BeforeEffect, modes, story, share);
  if (FailsAfterEffectToo(kind)) RunModes(kind, FaultTiming::AfterEffect, modes, story, share);
}

}  // namespace

std::string NameOf(FaultMode mode) {
  switch (mode) {
    case FaultMode::OneCall: return "that call alone";
    case FaultMode::Persistent: return "and every later one";
    case FaultMode::CannotTell: return "and no look-up answers from then on";
    case FaultMode::LostShare: return "and every later call and look-up";
  }
  return "in an unknown mode";
}

void Fault::Begin() {
  host::host_SetFaultTiming(kind_, timing_);
  host::host_BlindLookUpsAfterFault(kind_, blinds());
  if (persists())
    host::host_FailFromNthCall(kind_, n_);
  else
    host::host_FailNthCall(kind_, n_);
}

void Fault::End() {
  happened_ = host::host_CallHasFailed(kind_);
  host::host_FailNthCall(kind_, 0);
  host::host_SetFaultTiming(kind_, FaultTiming::BeforeEffect);
}

void ForEveryFault(CallKind kind, const std::function<void(Fault&)>& story, FaultShare share) {
  RunBothTimings(kind, kDefaultModes, story, share);
}

void ForEveryFault(CallKind kind, std::initializer_list<FaultMode> modes,
                   const std::function<void(Fault&)>& story, FaultShare share) {
  RunBothTimings(kind, modes, story, share);
}

void ForEveryFault(CallKind kind, FaultTiming timing, const std::function<void(Fault&)>& story,
                   FaultShare share) {
  RunModes(kind, timing, kDefaultModes, story, share);
}

void ForEveryFault(CallKind kind, FaultTiming timing, std::initializer_list<FaultMode> modes,
                   const std::function<void(Fault&)>& story, FaultShare share) {
  RunModes(kind, timing, modes, story, share);
}

void InterceptFileCalls() {
  // What each call gives when it fails: FALSE, also the length 0 of GetFullPathNameA, unless one is named.
#define INTERCEPT_AS(kind, name, ...) \
  FailingCall<decltype(name), CallKind::kind, __LINE__>::Install(#name, {__VA_ARGS__})
#define INTERCEPT(name, ...) INTERCEPT_AS(File, name, __VA_ARGS__)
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
  INTERCEPT_AS(LookUp, GetFileAttributesA, INVALID_FILE_ATTRIBUTES);
  INTERCEPT_AS(LookUp, GetFileAttributesExA);
#undef INTERCEPT
#undef INTERCEPT_AS
}

}  // namespace support
