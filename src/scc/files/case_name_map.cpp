#include "scc/files/case_name_map.h"

#include "base/files.h"
#include "base/paths.h"
#include "library/source_control_log.h"

namespace {

/// Asks the file system for each name on the way. Roots and shares cannot be searched for, and stay as they
/// are but for the drive letter.
std::string SpellingOnDisk(const std::string& folder) {
  const std::string_view name = FileNameOf(folder);
  const std::string parent(FolderOf(folder));
  if (name.empty() || parent.empty()) return folder.size() <= 3 && name.empty() ? ToUpper(folder) : folder;
  WIN32_FIND_DATAA found;
  const FindHandle search(FindFirstFileA(folder.c_str(), &found));
  if (!search) return folder;
  return JoinPath(SpellingOnDisk(parent), EqualsNoCase(found.cFileName, name) ? found.cFileName : name);
}

}  // namespace

SccCaseNameMap::SccCaseNameMap(const std::string& localRoot, bool isTraced) : isTraced_(isTraced) {
  if (localRoot.empty()) return;
  Scc_AddCaseSensitivePath(localRoot, localRoot);
  AddTree(localRoot);
}

std::optional<std::string> SccCaseNameMap::GetCaseSensitiveFileName(std::string_view path) {
  const std::size_t separator = FindLastChar(path, '\\');
  auto real = separator == kNotFound ? std::nullopt : RealFolder(std::string(path.substr(0, separator)));
  if (!real) {
    Trace("GetCaseSensitiveFileName error: ", path);
    return std::nullopt;
  }
  Trace("GetCaseSensitiveFileName: ", real->append(path.substr(separator)));
  return real;
}

void SccCaseNameMap::AddTree(const std::string& folder) {
  for (const FolderEntry& entry : ListFolder(folder).value_or(std::vector<FolderEntry>())) {
    if (!entry.isDirectory()) continue;
    const std::string child = JoinPath(folder, entry.name);
    Scc_AddCaseSensitivePath(child, child);
    // A link may lead back up.
    if (!(entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT)) AddTree(child);
  }
}

void SccCaseNameMap::Scc_AddCaseSensitivePath(std::string_view asked, const std::string& real) {
  std::unique_lock lock(lock_);
  const bool isNew = folders_.emplace(ToLower(asked), real).second;
  lock.unlock();
  if (isNew) Trace("Adding Case Sensitivity Path: ", real);
}

std::optional<std::string> SccCaseNameMap::RealFolder(const std::string& folder) {
  {
    const std::lock_guard lock(lock_);
    if (const auto known = folders_.find(ToLower(folder)); known != folders_.end()) return known->second;
  }
  if (!IsDirectory(JoinPath(folder, ""))) return std::nullopt;
  const std::string real = SpellingOnDisk(folder);
  Scc_AddCaseSensitivePath(folder, real);
  return real;
}

void SccCaseNameMap::Trace(const char* label, std::string_view path) const {
  if (isTraced_) WriteLog(LogLevel::Always, PaneAction::Skip, std::string(label).append(path));
}
