#include "base/paths.h"

#include <windows.h>

#include "base/text.h"

namespace {

constexpr std::string_view kSeparators = "\\/:";

bool EndsWithSlash(std::string_view path) { return EndsWithChar(path, '\\') || path.ends_with('/'); }

/// No second byte of a double-byte character is a colon, so the drive's colon is found by its place alone.
bool IsRelative(std::string_view path) {
  return !path.empty() && !path.starts_with('\\') && !path.starts_with('/') &&
         !path.substr(1).starts_with(':');
}

}  // namespace

std::string_view FileNameOf(std::string_view path) {
  for (std::size_t separator; (separator = FindAnyChar(path, kSeparators)) != kNotFound;)
    path.remove_prefix(separator + 1);
  return path;
}

std::string_view FolderOf(std::string_view path) {
  path.remove_suffix(FileNameOf(path).size());
  const bool isRoot = path.size() <= 1 || path.ends_with(':') || path[path.size() - 2] == ':';
  if (!isRoot) path.remove_suffix(1);
  return path;
}

std::string_view ExtensionOf(std::string_view path) {
  const std::size_t stemLength = WithoutExtension(path).size();
  return stemLength < path.size() ? path.substr(stemLength + 1) : std::string_view();
}

std::string_view WithoutExtension(std::string_view path) {
  const std::string_view name = FileNameOf(path);
  if (const std::size_t dot = name.rfind('.'); dot != kNotFound) path.remove_suffix(name.size() - dot);
  return path;
}

bool HasExtension(std::string_view path, std::string_view extension) {
  return EqualsNoCase(ExtensionOf(path), extension);
}

std::string WithExtension(std::string_view path, std::string_view extension) {
  return std::string(WithoutExtension(path)).append(".").append(extension);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!folder.empty() && !EndsWithSlash(folder)) path += '\\';
  return path.append(name);
}

bool IsPlainFileName(std::string_view name) {
  // Windows drops trailing dots and blanks, so a name of nothing else means this folder or its parent.
  return name.find_first_not_of(". ") != kNotFound && FindAnyChar(name, "\\/:*?\"<>|") == kNotFound;
}

bool IsWithinFolder(std::string_view path, std::string_view folder) {
  return !folder.empty() && StartsWithNoCase(JoinPath(path, ""), JoinPath(folder, ""));
}

std::string FullPath(const std::string& path) {
  std::string full(GetFullPathNameA(path.c_str(), 0, nullptr, nullptr), '\0');
  const DWORD length = GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  full.resize(length < full.size() ? length : 0);
  return full;
}

std::string PathFrom(std::string_view folder, std::string_view name) {
  return IsRelative(name) ? JoinPath(folder, name) : std::string(name);
}

std::string FullPathFrom(std::string_view folder, std::string_view name) {
  return FullPath(PathFrom(folder, name));
}

bool IsSamePath(const std::string& left, const std::string& right) {
  const std::string full = FullPath(left);
  return !full.empty() && EqualsNoCase(JoinPath(full, ""), JoinPath(FullPath(right), ""));
}

std::string CurrentDirectory() { return FullPath("."); }
