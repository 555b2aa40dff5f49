#include "scc/files/local_root.h"

#include <algorithm>

#include "base/handles.h"
#include "base/paths.h"
#include "base/result.h"
#include "base/text.h"
#include "platform/vm_paths.h"

namespace {

using HeapText = UniqueHandle<char*, vm_MemFree>;

const char* BaseOf(const std::string& folder) { return folder.empty() ? nullptr : folder.c_str(); }

}  // namespace

std::optional<std::string> AbsolutePath(const std::string& path, const std::string& base) {
  const HeapText absolute(vm_PathMakeAbsolute(path.c_str(), BaseOf(base)));
  if (!absolute) return std::nullopt;
  return absolute.get();
}

LocalRoot::LocalRoot(std::string folder) : folder_(std::move(folder)), path_(FullPath(folder_)) {}

std::optional<std::string> LocalRoot::Resolve(const std::string& name) const {
  const auto path = AbsolutePath(name, folder_);
  const std::string& root = path_;
  if (!path || !IsWithinFolder(*path, root)) return std::nullopt;

  // What is left must not climb out again, nor name a stream or several files.
  const std::string_view below = std::string_view(*path).substr(std::min(root.size(), path->size()));
  return std::ranges::all_of(Split(below, '\\'), IsPlainFileName) ? path : std::nullopt;
}

std::string LocalRoot::RelativeName(const std::string& path) const {
  const HeapText relative(vm_PathMakeRelative(path.c_str(), BaseOf(folder_)));
  if (!relative) throw ResultError(E_FAIL);
  return relative.get();
}
