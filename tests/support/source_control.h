#pragma once

// Connects the sandbox's workspace to the stand-in provider:
//
//     SourceControlRig scc;                           // A member of the fixture.
//     scc.Colleague("bob").Add("w_main.srw", "text");
//     scc.Connect(MakeWorkspace("test.kww", {...}));  // As "alice", whose local root is the sandbox.

#include "api/scc_session.h"
#include "base/interface_ptr.h"
#include "host/provider/archive_client.h"
#include "host/provider/controls.h"

namespace support {

/// Another user of the archive, with a local root of their own. A step that fails throws.
class ArchiveUser {
 public:
  explicit ArchiveUser(host::ArchiveClient client) : client_(std::move(client)) {}

  const host::ArchiveClient& client() const { return client_; }

  void Add(const std::string& name, std::string_view bytes = "text") const;
  void CheckOut(const std::string& name) const;
  /// Checks the file out first, unless the user has it.
  void CheckIn(const std::string& name, std::string_view bytes) const;
  /// Adds the file, or checks in a new revision of it.
  void Publish(const std::string& name, std::string_view bytes) const;
  /// The same for an object list, with one section of value names and texts.
  void PublishList(const std::string& name, const std::string& section,
                   const std::vector<std::pair<std::string, std::string>>& records) const;

 private:
  host::ArchiveClient client_;
};

/// A fresh provider with an empty archive. The archive and the log lie beside the sandbox's folder, not in
/// it. It must end before the sandbox, and closes the workspace.
class SourceControlRig {
 public:
  static constexpr char kUser[] = "alice";

  explicit SourceControlRig(const host::ProviderOptions& options = {});
  SourceControlRig(const SourceControlRig&) = delete;
  SourceControlRig& operator=(const SourceControlRig&) = delete;
  ~SourceControlRig();

  /// Writes the connection into a workspace file that is not open, and installs the stand-in under the name.
  void Configure(const std::string& workspace, const std::string& user = kUser,
                 const std::string& provider = host::kProviderName, const std::string& localRoot = {}) const;

  /// Configures and opens the workspace, waits for the first refresh and empties the provider's journal.
  /// `localRoot` is the sandbox's folder unless it is given.
  UB_InterfacePtr<ISccSourceControl> Connect(const std::string& workspace, const std::string& user = kUser,
                                             const std::string& provider = host::kProviderName,
                                             const std::string& localRoot = {}) const;

  host::Archive archive() const;
  /// The user who is connected, working behind the module's back.
  ArchiveUser Self(const std::string& user = kUser) const;
  ArchiveUser Colleague(const std::string& user) const;

  std::string logFile() const;
  /// The log file's text since the last call.
  std::string TakeLog() const;

 private:
  std::string folder_;
};

/// That of the open workspace, or none.
UB_InterfacePtr<ISccSourceControl> CurrentSourceControl();
/// Of the open workspace's source control, which must exist.
const SccStateBlock& SourceControlState();

/// Starts a queued refresh without its second of waiting, and waits for its end.
void FinishRefresh();

/// Sets a number of the profile's "library" section, such as "sccmaxarraysize".
void SetSccProfile(const char* key, int value);

}  // namespace support
