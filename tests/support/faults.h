#pragma once

#include <functional>

#include "base/scope_guards.h"
#include "host/vizi90/controls.h"

namespace support {

using host::CallKind;
using host::FaultTiming;

/// The failure of the n-th call of a kind, counting from 1. `CallKind::File` covers the module's own calls
/// of Windows that open, read, write, copy, move, delete or list files, or that make a path full. A library
/// call, and a file call of the module's, may also fail after it has done its work.
class Fault {
 public:
  Fault(CallKind kind, unsigned n, FaultTiming timing = FaultTiming::BeforeEffect)
      : kind_(kind), n_(n), timing_(timing) {}

  /// Only the calls that the action makes are counted. Gives the action's result.
  template <class Action>
  auto During(Action&& action) {
    host::host_SetFaultTiming(kind_, timing_);
    host::host_FailNthCall(kind_, n_);
    const ScopeExit end([this] {
      happened_ = host::host_CallHasFailed(kind_);
      host::host_FailNthCall(kind_, 0);
      host::host_SetFaultTiming(kind_, FaultTiming::BeforeEffect);
    });
    return action();
  }

  bool happened() const { return happened_; }

 private:
  CallKind kind_;
  unsigned n_;
  FaultTiming timing_;
  bool happened_ = false;
};

/// One of `count` tests that deal out the calls of a long story between them: the one of `index` fails the
/// calls index + 1, index + 1 + count, index + 1 + 2 count ...
struct FaultShare {
  unsigned index = 0;
  unsigned count = 1;
};

/// Runs a story for n = 1, 2, ... (or for the calls of its share) until its fault no longer happens, and
/// fails the test when none did; file and library calls fail before their effect, and then again after it:
///
///     ForEveryFault(CallKind::File, [&](Fault& fault) {
///       MakeFile("a.txt", "old");
///       const bool saved = fault.During([] { return Save("a.txt", "new"); });
///       EXPECT_EQ(FileText("a.txt"), saved ? "new" : "old");
///     });
void ForEveryFault(CallKind kind, const std::function<void(Fault&)>& story, FaultShare share = {});
/// The same with the faults at that time.
void ForEveryFault(CallKind kind, FaultTiming timing, const std::function<void(Fault&)>& story,
                   FaultShare share = {});

/// Done once, by the first sandbox.
void InterceptFileCalls();

}  // namespace support
