#include "host/provider/controls.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

#include "base/handles.h"
#include "base/paths.h"
#include "host/vizi90/controls.h"

#define KW_PROVIDER_CONTROL __declspec(dllexport)

namespace host {
namespace {

using Clock = std::chrono::steady_clock;

// All that ResetProvider puts back at once. What belongs to calls still in progress, such as
// callsInside and entered, stays outside, so that a reset in the middle of a call does not upset
// the counting.
struct Arrangement {
  std::shared_ptr<const ProviderOptions> options = std::make_shared<ProviderOptions>();
  std::map<std::pair<std::string, unsigned>, SccResult> results;  ///< By function and number of the call.
  std::map<std::string, unsigned> callCounts;
  std::function<void(const ProviderCall&)> hook;
  std::string heldFunction;
  std::vector<ProviderCall> journal;
  unsigned overlaps = 0;
  Clock::duration timeInside{};
};

std::mutex mutex;
std::condition_variable released;
Arrangement arranged;
SccTextOutProc* textOut;
int heldCalls;
int callsInside;
DWORD threadInside;
Clock::time_point entered;

void SetMachineValue(const std::string& path, const std::string& name, const std::string& text) {
  HKEY opened = nullptr;
  RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE, nullptr,
                  &opened, nullptr);
  const UniqueHandle<HKEY, RegCloseKey> key(opened);
  RegSetValueExA(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>(text.size() + 1));
}

std::string StandInPath() {
  std::string program(MAX_PATH, '\0');
  program.resize(GetModuleFileNameA(nullptr, program.data(), MAX_PATH));
  return JoinPath(FolderOf(program), kProviderDll);
}

std::optional<SccResult> ArrangedResult(const std::string& function) {
  // Counts the call first, then looks under its own number and last under kEveryCall, so a result
  // for one particular call wins over the general one. The caller must hold the mutex.
  for (const unsigned call : {++arranged.callCounts[function], kEveryCall})
    if (const auto found = arranged.results.find({function, call}); found != arranged.results.end())
      return found->second;
  return std::nullopt;
}

}  // namespace

KW_PROVIDER_CONTROL void InstallProvider(const std::string& name, std::string dll) {
  const std::string key = "SOFTWARE\\KestrelworksStandIn\\" + name;
  SetMachineValue(key, "SCCServerName", name + " Server");
  SetMachineValue(key, "SCCServerPath", dll.empty() ? StandInPath() : dll);
  SetMachineValue("SOFTWARE\\SourceCodeControlProvider\\InstalledSCCProviders", name, key);
  if (name == kProviderName) SetMachineValue("SOFTWARE\\SourceCodeControlProvider", "ProviderRegKey", key);
}

KW_PROVIDER_CONTROL void ResetProvider() {
  const std::lock_guard lock(mutex);
  arranged = {};
  released.notify_all();
}

KW_PROVIDER_CONTROL void SetProviderOptions(const ProviderOptions& options) {
  const std::lock_guard lock(mutex);
  arranged.options = std::make_shared<ProviderOptions>(options);
}

KW_PROVIDER_CONTROL std::shared_ptr<const ProviderOptions> CurrentProviderOptions() {
  const std::lock_guard lock(mutex);
  return arranged.options;
}

KW_PROVIDER_CONTROL void SetProviderResult(const std::string& function, SccResult result, unsigned n) {
  const std::lock_guard lock(mutex);
  // Turns a number counted from now into one counted since the reset. After 2 calls, n = 1 is
  // stored under 3, the number that ArrangedResult gives the next call.
  arranged.results[{function, n == kEveryCall ? n : arranged.callCounts[function] + n}] = result;
}

KW_PROVIDER_CONTROL void SetProviderHook(std::function<void(const ProviderCall&)> hook) {
  const std::lock_guard lock(mutex);
  arranged.hook = std::move(hook);
}

KW_PROVIDER_CONTROL void HoldProviderCalls(const std::string& function) {
  const std::lock_guard lock(mutex);
  arranged.heldFunction = function;
  released.notify_all();
}

KW_PROVIDER_CONTROL bool IsProviderCallHeld() {
  const std::lock_guard lock(mutex);
  return heldCalls > 0;
}

KW_PROVIDER_CONTROL void ReleaseProviderCalls() { HoldProviderCalls({}); }

KW_PROVIDER_CONTROL std::vector<ProviderCall> TakeProviderJournal(const std::string& function) {
  const std::lock_guard lock(mutex);
  std::vector<ProviderCall> calls = std::exchange(arranged.journal, {});
  if (!function.empty())
    std::erase_if(calls, [&](const ProviderCall& call) { return call.function != function; });
  return calls;
}

KW_PROVIDER_CONTROL unsigned OverlappingProviderCalls() {
  const std::lock_guard lock(mutex);
  return arranged.overlaps;
}

KW_PROVIDER_CONTROL double ProviderSeconds() {
  const std::lock_guard lock(mutex);
  return std::chrono::duration<double>(arranged.timeInside).count();
}

KW_PROVIDER_CONTROL bool IsProviderLoaded() { return GetModuleHandleA(kProviderDll) != nullptr; }

KW_PROVIDER_CONTROL void SendProviderText(const char* text, SccMessageType type) {
  std::unique_lock lock(mutex);
  // Copied under the lock but called without it, so that the receiver can use these controls
  // without a deadlock.
  SccTextOutProc* const send = textOut;
  lock.unlock();
  if (send) send(text, type);
}

KW_PROVIDER_CONTROL ProviderAnswer BeginProviderCall(ProviderCall call) {
  call.thread = GetCurrentThreadId();
  std::unique_lock lock(mutex);
  // A call made by the thread that came in last, as from within its own hook, is no overlap.
  if (callsInside > 0 && threadInside != call.thread) ++arranged.overlaps;
  if (callsInside++ == 0) entered = Clock::now();
  threadInside = call.thread;
  arranged.journal.push_back(call);
  const auto result = ArrangedResult(call.function);
  const auto hook = arranged.hook;

  // Raised for calls that do not wait as well, but others cannot see that: the mutex is given up
  // only while the call really waits. IsProviderCallHeld therefore tells of waiting calls alone.
  ++heldCalls;
  released.wait(lock, [&] { return arranged.heldFunction != call.function; });
  --heldCalls;
  lock.unlock();

  if (hook) hook(call);
  if (!host_ShouldFail(CallKind::Provider)) return {result};
  if (host_FaultTimingOf(CallKind::Provider) == FaultTiming::BeforeEffect) return {SccResult::AccessFailure};
  return {result, true};
}

KW_PROVIDER_CONTROL void EndProviderCall() {
  const std::lock_guard lock(mutex);
  // Only the last call out adds time, so overlapping calls count once: one from 0 to 3 s and
  // another from 1 to 4 s add 4 s.
  if (--callsInside == 0) arranged.timeInside += Clock::now() - entered;
}

KW_PROVIDER_CONTROL void SetProviderTextOut(SccTextOutProc* function) {
  const std::lock_guard lock(mutex);
  textOut = function;
}

}  // namespace host
