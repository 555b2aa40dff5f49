#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "base/scope_guards.h"
#include "host/vizi90/controls.h"

namespace support {

using host::CallKind;
using host::FaultTiming;

/// How a fault goes on once its call has failed.
enum class FaultMode {
  OneCall,     ///< Only the chosen call fails.
  Persistent,  ///< Every call of the kind from the chosen one on fails, as on a full disk.
  CannotTell,  ///< The chosen call fails, and from then on every look-up of a name fails too.
  LostShare,   ///< Both: nothing more succeeds, and nothing can be seen.
};

std::string NameOf(FaultMode mode);

/// The failure of the n-th call of a kind, counting from 1. `CallKind::File` covers the module's own calls
/// of Windows that open, read, write, copy, move, delete or list files, or that make a path full;
/// `CallKind::LookUp` its look-ups of names. A library call, a provider call and a file call of the module's
/// may also fail after it has done its work. The fault ends when `During` returns.
class Fault {
 public:
  Fault(CallKind kind, unsigned n, FaultTiming timing = FaultTiming::BeforeEffect,
        FaultMode mode = FaultMode::OneCall)
      : kind_(kind), n_(n), timing_(timing), mode_(mode) {}

  /// Only the calls that the action makes are counted. Gives the action's result.
  template <class Action>
  auto During(Action&& action) {
    Begin();
    const ScopeExit end([this] { End(); });
    return action();
  }

  bool happened() const { return happened_; }
  CallKind kind() const { return kind_; }
  FaultTiming timing() const { return timing_; }
  FaultMode mode() const { return mode_; }
  /// Whether the calls after the failed one failed too, so that a story refreshes and repeats its command
  /// once the fault has ended.
  bool persists() const { return mode_ == FaultMode::Persistent || mode_ == FaultMode::LostShare; }
  /// Whether the look-ups failed too once the call had failed.
  bool blinds() const { return mode_ == FaultMode::CannotTell || mode_ == FaultMode::LostShare; }

 private:
  void Begin();
  void End();

  CallKind kind_;
  unsigned n_;
  FaultTiming timing_;
  FaultMode mode_;
  bool happened_ = false;
};

/// One of `count` tests that deal out the calls of a long story between them: the one of `index` fails the
/// calls index + 1, index + 1 + count, index + 1 + 2 count ...
struct FaultShare {
  unsigned index = 0;
  unsigned count = 1;
};

/// Runs a story for n = 1, 2, ... (or for the calls of its share) until its fault no longer happens, and
/// fails the test when none did; under each of the modes, and for the kinds that can fail after their effect
/// before it and then after it. With `CannotTell` among the modes, a story of `CallKind::File` also runs with
/// the n-th look-up alone failing:
///
///     ForEveryFault(CallKind::File, [&](Fault& fault) {
///       MakeFile("a.txt", "old");
///       const bool saved = fault.During([] { return Save("a.txt", "new"); });
///       EXPECT_EQ(FileText("a.txt"), saved ? "new" : "old");
///     });
void ForEveryFault(CallKind kind, const std::function<void(Fault&)>& story, FaultShare share = {});
void ForEveryFault(CallKind kind, std::initializer_list<FaultMode> modes,
                   const std::function<void(Fault&)>& story, FaultShare share = {});
/// The same with the faults at that time.
void ForEveryFault(CallKind kind, FaultTiming timing, const std::function<void(Fault&)>& story,
                   FaultShare share = {});
void ForEveryFault(CallKind kind, FaultTiming timing, std::initializer_list<FaultMode> modes,
                   const std::function<void(Fault&)>& story, FaultShare share = {});

/// Done once, by the first sandbox.
void InterceptFileCalls();

}  // namespace support
