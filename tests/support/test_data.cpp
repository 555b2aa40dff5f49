#include "tests/support/test_data.h"

#include <gtest/gtest.h>

#include "base/files.h"
#include "base/host_string.h"
#include "base/library_file.h"
#include "base/paths.h"
#include "base/services.h"
#include "base/text.h"
#include "platform/settings_key.h"
#include "platform/system_services.h"
#include "tests/support/sandbox.h"

namespace support {
namespace {

void Require(bool done, const char* verb, const std::string& name) {
  if (!done) throw std::runtime_error(Format("cannot %s %s", verb, name));
}

std::string MakeRoomFor(const std::string& name) {
  const std::string path = TestPath(name);
  MakeFolder(std::string(FolderOf(path)));
  Require(RemoveFile(path), "replace", path);
  return path;
}

LibraryFile OpenLibrary(const std::string& name, LibraryAccess access = LibraryAccess::Read) {
  LibraryFile library(sys_GetEnvironment()->pool, TestPath(name), access);
  Require(static_cast<bool>(library), "open", name);
  return library;
}

std::string MakeTargetFile(const std::string& name, const host::TargetDefinition& definition) {
  const std::string path = MakeRoomFor(name);
  Require(SUCCEEDED(host::SaveTargetFile(path, definition)), "write", path);
  return path;
}

}  // namespace

std::string MakeFolder(const std::string& name) {
  const std::string path = TestPath(name);
  if (IsDirectory(path)) return path;
  MakeFolder(std::string(FolderOf(path)));
  Require(CreateDirectoryA(path.c_str(), nullptr), "create", path);
  return path;
}

std::string MakeFile(const std::string& name, std::string_view bytes) {
  const std::string path = MakeRoomFor(name);
  const KernelHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
  DWORD written = 0;
  Require(WriteFile(file.get(), bytes.empty() ? "" : bytes.data(), bytes.size(), &written, nullptr), "write",
          path);
  return path;
}

std::optional<std::string> FileText(const std::string& name) { return ReadWholeFile(TestPath(name)); }

std::vector<std::string> FileNames(const std::string& folder) {
  const auto entries = ListFolder(TestPath(folder));
  Require(entries.has_value(), "list", folder);
  std::vector<std::string> names;
  for (const FolderEntry& entry : *entries) names.push_back(entry.name);
  std::ranges::sort(names, NoCaseLess());
  return names;
}

void PrintTo(const TestEntry& entry, std::ostream* out) {
  *out << testing::PrintToString(std::tie(entry.name, entry.bytes, entry.comment));
}

std::string MakeLibrary(const std::string& name, const std::vector<TestEntry>& entries,
                        const std::string& comment) {
  const std::string path = MakeRoomFor(name);
  Require(vm_LibCreate(sys_GetEnvironment()->pool, path.c_str(), comment.c_str()) == 0, "create", path);
  if (!entries.empty()) PutEntries(path, entries);
  return path;
}

void PutEntries(const std::string& library, const std::vector<TestEntry>& entries) {
  LibraryFile file = OpenLibrary(library, LibraryAccess::ReadWrite);
  for (const TestEntry& entry : entries)
    Require(file.Write(entry.name, entry.bytes, entry.comment), "write", entry.name);
}

void RemoveEntries(const std::string& library, const std::vector<std::string>& names) {
  LibraryFile file = OpenLibrary(library, LibraryAccess::ReadWrite);
  for (const std::string& name : names) Require(file.Delete(name), "delete", name);
}

std::vector<TestEntry> Entries(const std::string& library) {
  const LibraryFile file = OpenLibrary(library);
  const auto listed = file.List();
  Require(listed.has_value(), "list", library);
  std::vector<TestEntry> entries;
  for (const LibraryFile::Entry& entry : *listed)
    entries.push_back({entry.name, file.Read(entry.name).value(), entry.comment});
  std::ranges::sort(entries, NoCaseLess(), &TestEntry::name);
  return entries;
}

std::vector<std::string> EntryNames(const std::string& library) {
  std::vector<std::string> names;
  for (const TestEntry& entry : Entries(library)) names.push_back(entry.name);
  return names;
}

std::optional<std::string> EntryText(const std::string& library, const std::string& entry) {
  return OpenLibrary(library).Read(entry);
}

std::string MakeTarget(const std::string& name, const std::vector<std::string>& libraries) {
  host::TargetDefinition definition{.applicationName = std::string(WithoutExtension(FileNameOf(name))),
                                    .applicationLibrary = TestPath(libraries.at(0))};
  for (const std::string& library : libraries)
    definition.libraries.push_back(PathExists(TestPath(library)) ? TestPath(library) : MakeLibrary(library));
  return MakeTargetFile(name, definition);
}

std::string MakeWebTarget(const std::string& name, const std::string& type) {
  return MakeTargetFile(name, {.type = type});
}

std::string MakeWorkspace(const std::string& name, const std::vector<std::string>& targets) {
  const std::string path = MakeRoomFor(name);
  std::vector<std::string> targetFiles;
  for (const std::string& target : targets) targetFiles.push_back(TestPath(target));
  Require(SUCCEEDED(host::SaveWorkspaceFile(path, targetFiles)), "write", path);
  return path;
}

void SetWorkspaceValue(const std::string& workspace, const std::string& key, const std::string& name,
                       const std::string& value) {
  UB_InterfacePtr<IUB_SettingsKey> root;
  UB_InterfacePtr<IUB_SettingsKey> subKey;
  Check(sys_OpenWorkspaceKey(UB_MakeString(TestPath(workspace)).get(), nullptr, KEY_WRITE, root.put()));
  Check(root->CreateKey(UB_MakeString(key).get(), KEY_WRITE, subKey.put()));
  Check(subKey->SetValue(UB_MakeString(name).get(), UB_MakeString(value).get()));
  Check(root->Flush());
}

UB_InterfacePtr<IUB_Workspace> OpenWorkspace(const std::string& name) {
  Require(SUCCEEDED(host::OpenWorkspace(TestPath(name))), "open", name);
  return GetService<IUB_Workspace>(sys_GetWorkspace());
}

IUB_Environment& TargetEnvironment(const std::string& target) {
  const auto workspace = GetService<IUB_Workspace>(sys_GetWorkspace());
  UB_InterfacePtr<IUB_WorkspaceTarget> found;
  Require(workspace && SUCCEEDED(workspace->FindTarget(UB_MakeString(TestPath(target)).get(), found.put())),
          "find", target);
  return *UB_QueryHostObject(found.get());
}

IUB_Environment& OpenTarget(const std::vector<std::string>& libraries) {
  const std::string target = MakeTarget("app.kwt", libraries);
  OpenWorkspace(MakeWorkspace("test.kww", {target}));
  return TargetEnvironment(target);
}

}  // namespace support
