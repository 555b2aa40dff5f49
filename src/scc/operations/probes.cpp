// A provider may export an extended entry point and still not support it. Each is tried once per connection,
// on a file that does not exist.

#include "base/files.h"
#include "base/paths.h"
#include "scc/manager.h"
#include "scc/operations/revision_request.h"
#include "scc/refresh_context.h"

namespace {

struct Probe {
  SccExKind kind;
  bool (*isExported)(const SccEntryPoints&);
  HRESULT (*attempt)(ISccOperations&, SccNames file, SccExCallbackBlock*);
};

constexpr Probe kQueryProbe{SccExKind::Query,
                            [](const SccEntryPoints& entries) { return entries.queryInfoEx != nullptr; },
                            [](ISccOperations& operations, SccNames file, SccExCallbackBlock* request) {
                              SccStatus status;
                              return operations.SccQueryInfoEx(1, file, &status, request);
                            }};
constexpr Probe kCheckoutProbe{SccExKind::Checkout,
                               [](const SccEntryPoints& entries) { return entries.checkoutEx != nullptr; },
                               [](ISccOperations& operations, SccNames file, SccExCallbackBlock* request) {
                                 return operations.SccCheckoutEx(1, file, nullptr, nullptr, request);
                               }};
constexpr Probe kCheckinProbe{SccExKind::Checkin,
                              [](const SccEntryPoints& entries) { return entries.checkinEx != nullptr; },
                              [](ISccOperations& operations, SccNames file, SccExCallbackBlock* request) {
                                return operations.SccCheckinEx(1, file, nullptr, nullptr, request);
                              }};
constexpr Probe kUncheckoutProbe{
    SccExKind::Uncheckout, [](const SccEntryPoints& entries) { return entries.uncheckoutEx != nullptr; },
    [](ISccOperations& operations, SccNames file, SccExCallbackBlock* request) {
      return operations.SccUncheckoutEx(1, file, nullptr, request);
    }};

bool MayBeArchived(ISccOperations& operations, const char* file) {
  SccStatus status = kSccNotControlled;
  return FAILED(operations.SccQueryInfoBatch(1, &file, &status)) || status != kSccNotControlled;
}

/// The attempt is a real operation, so it must not meet a real file.
std::string TestFile(ISccOperations& operations, const SccProvider& provider, const Probe& probe) {
  const std::string file = JoinPath(provider.connectInfo().localRoot, "testscc.txt");
  const bool isTaken =
      PathExists(file) || (probe.kind != SccExKind::Query && MayBeArchived(operations, file.c_str()));
  return isTaken ? TemporaryNameBeside(file) : file;
}

ExSupport Attempt(CSccManager& manager, const SccProvider& provider, const Probe& probe) {
  const auto operations = manager.operations();
  manager.settings().SetMessageLevel(static_cast<int>(LogLevel::Trace));
  const ScopeExit speakUp([&] { manager.settings().SetMessageLevel(static_cast<int>(LogLevel::Normal)); });

  const std::string file = TestFile(*operations, provider, probe);
  const char* name = file.c_str();
  RevisionRequest request(manager.environment().pool, 1);
  const HRESULT result = probe.attempt(*operations, &name, request.block());
  if (RefreshContext::IsCancelled() || result == E_OUTOFMEMORY) return ExSupport::Unknown;
  return result == kSccNotSupported ? ExSupport::Unsupported : ExSupport::Usable;
}

bool IsUsable(CSccManager& manager, const Probe& probe) {
  const ProviderPtr provider = manager.provider();
  if (!provider || !probe.isExported(provider->entries())) return false;
  if (provider->SupportOf(probe.kind) == ExSupport::Unknown) {
    const ProviderGate gate;  // A second prober waits here for the answer of the first.
    if (gate && provider->SupportOf(probe.kind) == ExSupport::Unknown)
      provider->SetSupport(probe.kind, Attempt(manager, *provider, probe));
  }
  return provider->SupportOf(probe.kind) == ExSupport::Usable;
}

HRESULT Scc_ProbeExFunction(CSccManager& manager, const Probe& probe, BOOL* available) {
  return available ? HandOutValue(Guarded(false, [&] { return IsUsable(manager, probe); }), available)
                   : E_FAIL;
}

}  // namespace

HRESULT SccOperations::ProbeQueryInfoEx(BOOL* available) {
  return Scc_ProbeExFunction(manager_, kQueryProbe, available);
}

HRESULT SccOperations::ProbeCheckoutEx(BOOL* available) {
  return Scc_ProbeExFunction(manager_, kCheckoutProbe, available);
}

HRESULT SccOperations::ProbeCheckinEx(BOOL* available) {
  return Scc_ProbeExFunction(manager_, kCheckinProbe, available);
}

HRESULT SccOperations::ProbeUncheckoutEx(BOOL* available) {
  return Scc_ProbeExFunction(manager_, kUncheckoutProbe, available);
}
