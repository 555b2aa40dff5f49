#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <string>

#include "api/scc_session.h"
#include "base/handles.h"
#include "base/interface_ptr.h"
#include "scc/monitor.h"
#include "scc/provider/entry_points.h"
#include "scc/provider/provider_gate.h"
#include "scc/provider/quirks.h"
#include "scc/settings/workspace_settings.h"

using ProviderPtr = std::shared_ptr<SccProvider>;

/// What the probe of an extended entry point has found.
enum class ExSupport { Unknown, Usable, Unsupported };

/// A provider's DLL with its context and project, from connecting to disconnecting. Whoever calls it holds a
/// `ProviderPtr` meanwhile; any thread may.
class SccProvider : public std::enable_shared_from_this<SccProvider> {
 public:
  /// What the provider told of itself.
  struct Identity {
    std::string name;
    std::string auxLabel;
    LONG capabilities = 0;
    LONG checkoutCommentLength = 0;
    LONG commentLength = 0;
  };

  SccProvider(IUB_Environment& environment, Pool* pool, ISccSettings* settings);

  /// Loads and initialises the provider and, unless told otherwise, opens the project. After a failure, which
  /// is logged, nothing is loaded.
  HRESULT Scc_Connect(const SccConnectInfo& info, bool opensProject = true);

  /// Refuses every further call, closes the project and unloads the provider. It never waits: a thread that
  /// is still in the provider does this as it leaves.
  void Scc_Disconnect();

  /// The provider may change the values; see `connectInfo`.
  SccResult Scc_OpenProject(SccConnectInfo info);
  SccResult Scc_CloseProject();

  /// Calls an entry point with the context before the arguments, behind the `ProviderGate`. A missing one is
  /// `NotSupported`; after `Scc_Disconnect`, and in a cancelled refresh, the answer is `AccessFailure`.
  template <class... Parameters>
  SccResult Call(SccResult(__cdecl* entry)(void*, Parameters...),
                 std::type_identity_t<Parameters>... arguments) {
    if (!entry) return SccResult::NotSupported;
    if (isDisconnected_) return SccResult::AccessFailure;
    const ProviderGate gate;
    return gate && !isDisconnected_ ? entry(context_, arguments...) : SccResult::AccessFailure;
  }

  SccSession& session() { return session_; }
  const SccEntryPoints& entries() const { return entries_; }
  const Identity& identity() const { return identity_; }
  bool Has(SccCapability capability) const { return (identity_.capabilities & capability) != 0; }
  bool Has(SccQuirk quirk) const { return (quirks_ & quirk) != 0; }
  bool HasAdvancedOptions(SccCommand command) const;
  /// Of the message boxes about the provider.
  std::string caption() const;

  SccConnectInfo connectInfo() const;
  bool Scc_IsProjectOpen() const { return isProjectOpen_; }
  /// As it was when the connection was made.
  int logLevel() const { return logLevel_; }

  bool deletesGeneratedFiles() const { return deletesGeneratedFiles_; }
  void SetDeletesGeneratedFiles(bool deletes) { deletesGeneratedFiles_ = deletes; }

  /// The layout of the records of the extended calls, once it is known.
  SccExLayout exLayout() const { return exLayout_; }
  void SetExLayout(SccExLayout layout) { exLayout_ = layout; }

  ExSupport SupportOf(SccExKind kind) const { return exSupport_[static_cast<std::size_t>(kind)]; }
  void SetSupport(SccExKind kind, ExSupport support) { exSupport_[static_cast<std::size_t>(kind)] = support; }

 private:
  HRESULT Start(const SccConnectInfo& info, bool opensProject);
  HRESULT Scc_LoadProvider(const std::string& name);
  SccResult Scc_Initialize();
  void DescribeSession();
  SccResult AskToOpenProject(SccConnectInfo& info);
  void Scc_QueryAdvancedOptions();
  void Scc_SetConnectionInfo(const SccConnectInfo& info);
  void Unload();

  // Constant once `Scc_Connect` has returned.
  SccSession session_;
  UB_InterfacePtr<ISccSettings> settings_;
  SccEntryPoints entries_{};
  Identity identity_;
  unsigned quirks_ = 0;
  int logLevel_;

  // Used behind the gate.
  ModuleHandle module_;
  void* context_ = nullptr;
  bool isInitialized_ = false;

  std::atomic<bool> isDisconnected_ = false;
  std::atomic<bool> isProjectOpen_ = false;
  std::atomic<bool> deletesGeneratedFiles_;
  std::atomic<unsigned> advancedCommands_ = 0;  ///< A bit for each `SccCommand`.
  std::atomic<SccExLayout> exLayout_ = SccExLayout::Unknown;
  std::array<std::atomic<ExSupport>, static_cast<std::size_t>(SccExKind::Uncheckout) + 1> exSupport_{};

  mutable Monitor infoLock_;
  SccConnectInfo info_;
};

/// Empty for a null session.
inline ProviderPtr ProviderOf(const SccSession* session) {
  return session && session->provider ? session->provider->shared_from_this() : nullptr;
}
