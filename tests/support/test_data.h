#pragma once

// Files, libraries, targets and workspaces in the sandbox. A name may be relative to its folder. A maker
// creates the folders on the way, replaces what is there, gives the full path and throws when it fails.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/interface_ptr.h"
#include "platform/environment.h"
#include "platform/workspace.h"

namespace support {

std::string MakeFolder(const std::string& name);
std::string MakeFile(const std::string& name, std::string_view bytes = {});
/// Nothing when there is no such file.
std::optional<std::string> FileText(const std::string& name);
/// The names in a folder, sorted.
std::vector<std::string> FileNames(const std::string& folder = {});

struct TestEntry {
  std::string name;  ///< As in "w_main.srw".
  std::string bytes;
  std::string comment;

  bool operator==(const TestEntry&) const = default;
};

void PrintTo(const TestEntry& entry, std::ostream* out);

std::string MakeLibrary(const std::string& name, const std::vector<TestEntry>& entries = {},
                        const std::string& comment = {});
void PutEntries(const std::string& library, const std::vector<TestEntry>& entries);
void RemoveEntries(const std::string& library, const std::vector<std::string>& names);
/// Sorted by name.
std::vector<TestEntry> Entries(const std::string& library);
std::vector<std::string> EntryNames(const std::string& library);
/// Nothing when there is no such entry.
std::optional<std::string> EntryText(const std::string& library, const std::string& entry);

/// The application has the target's name and belongs in the first library. Missing libraries are made empty.
std::string MakeTarget(const std::string& name, const std::vector<std::string>& libraries);
/// A target of the files below its own folder; `type` may also be "jspweb" or "folder".
std::string MakeWebTarget(const std::string& name, const std::string& type = "web");
std::string MakeWorkspace(const std::string& name, const std::vector<std::string>& targets = {});
/// Sets a value of a workspace file, as in ("SourceControl", "Provider").
void SetWorkspaceValue(const std::string& workspace, const std::string& key, const std::string& name,
                       const std::string& value);

UB_InterfacePtr<IUB_Workspace> OpenWorkspace(const std::string& name);
/// The environment record of a target of the open workspace.
IUB_Environment& TargetEnvironment(const std::string& target);

/// Makes and opens "test.kww" with the one target "app.kwt", and gives the target's record.
IUB_Environment& OpenTarget(const std::vector<std::string>& libraries);

}  // namespace support
