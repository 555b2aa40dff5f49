#include "host/viduv90/workspace/model_files.h"

#include "base/host_string.h"
#include "base/paths.h"
#include "base/text.h"
#include "platform/settings_key.h"

namespace host {
namespace {

using KeyPtr = UB_InterfacePtr<IUB_SettingsKey>;

constexpr char kApplicationName[] = "appname";
constexpr char kApplicationLibrary[] = "applib";
constexpr char kLibraryList[] = "liblist";
constexpr char kApplicationIcon[] = "appicon";
constexpr char kType[] = "type";
constexpr char kTargets[] = "Targets";

KeyPtr OpenFile(const std::string& file, REGSAM access) {
  KeyPtr key;
  Check(vm_RegOpenKeyEx(file.c_str(), access, key.put()));
  return key;
}

std::optional<std::string> ValueOf(const KeyPtr& key, std::string_view name) {
  StringPtr value;
  key->GetValue(UB_MakeString(name).get(), value.put());
  return OptionalText(value);
}

void SetValue(const KeyPtr& key, std::string_view name, std::string_view value) {
  Check(key->SetValue(UB_MakeString(name).get(), UB_MakeString(value).get()));
}

std::string StoredPath(const std::string& file, const std::string& path) {
  const std::string folder = JoinPath(FolderOf(FullPath(file)), "");
  return StartsWithNoCase(path, folder) ? path.substr(folder.size()) : path;
}

}  // namespace

KW_HOST_EXPORT std::string ResolvePath(const std::string& file, std::string_view path) {
  const bool isAbsolute = path.starts_with('\\') || (path.size() > 1 && path[1] == ':');
  return FullPath(isAbsolute ? std::string(path) : JoinPath(FolderOf(file), path));
}

KW_HOST_EXPORT std::vector<std::string> ResolveLibraryList(const std::string& file, std::string_view list) {
  std::vector<std::string> libraries;
  for (const std::string_view library : Split(list, ';')) libraries.push_back(ResolvePath(file, library));
  return libraries;
}

KW_HOST_EXPORT std::string LibraryListText(const std::vector<std::string>& libraries) {
  std::string text;
  for (const std::string& library : libraries) text.append(text.empty() ? "" : ";").append(library);
  return text;
}

KW_HOST_EXPORT TargetDefinition LoadTargetFile(const std::string& file) {
  const KeyPtr key = OpenFile(file, KEY_READ);
  TargetDefinition definition;
  definition.type = ValueOf(key, kType).value_or(definition.type);
  definition.applicationName = ValueOf(key, kApplicationName).value_or("");
  if (const auto library = ValueOf(key, kApplicationLibrary))
    definition.applicationLibrary = ResolvePath(file, *library);
  definition.libraries = ResolveLibraryList(file, ValueOf(key, kLibraryList).value_or(""));
  if (const auto icon = ValueOf(key, kApplicationIcon)) definition.applicationIcon = ResolvePath(file, *icon);
  return definition;
}

KW_HOST_EXPORT HRESULT SaveTargetFile(const std::string& file, const TargetDefinition& definition) {
  return Guarded([&] {
    const KeyPtr key = OpenFile(file, KEY_READ | KEY_WRITE);
    if (!definition.applicationName.empty()) {
      std::vector<std::string> libraries;
      for (const std::string& library : definition.libraries) libraries.push_back(StoredPath(file, library));
      // Source control finds these three by searching the text, in this order.
      SetValue(key, kApplicationName, definition.applicationName);
      SetValue(key, kApplicationLibrary, StoredPath(file, definition.applicationLibrary));
      SetValue(key, kLibraryList, LibraryListText(libraries));
      if (!definition.applicationIcon.empty())
        SetValue(key, kApplicationIcon, StoredPath(file, definition.applicationIcon));
    }
    SetValue(key, kType, definition.type);
    return key->Flush();
  });
}

std::vector<std::string> LoadWorkspaceFile(const std::string& file) {
  KeyPtr targets;
  OpenFile(file, KEY_READ)->OpenKey(UB_MakeString(kTargets).get(), KEY_READ, targets.put());
  std::vector<std::string> files;
  while (const auto path = targets ? ValueOf(targets, std::to_string(files.size())) : std::nullopt)
    files.push_back(ResolvePath(file, *path));
  return files;
}

KW_HOST_EXPORT HRESULT SaveWorkspaceFile(const std::string& file,
                                         const std::vector<std::string>& targetFiles) {
  return Guarded([&] {
    const KeyPtr root = OpenFile(file, KEY_READ | KEY_WRITE);
    const StringPtr name = UB_MakeString(kTargets);
    KeyPtr targets;
    root->DeleteKey(name.get());
    Check(root->CreateKey(name.get(), KEY_WRITE, targets.put()));
    for (std::size_t i = 0; i < targetFiles.size(); ++i)
      SetValue(targets, std::to_string(i), StoredPath(file, targetFiles[i]));
    return root->Flush();
  });
}

}  // namespace host
