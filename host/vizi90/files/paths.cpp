#include "base/paths.h"

#include "base/file_kind.h"
#include "base/pool.h"
#include "base/text.h"
#include "platform/vm_paths.h"

KW_SIBLING_EXPORT VmParsedPath* WINAPI vm_PathParse(Pool* pool, UINT, const char* path) {
  return Guarded<VmParsedPath*>(nullptr, [&]() -> VmParsedPath* {
    if (Trim(TextOf(path)).empty() || FindAnyChar(path, "*?\"<>|") != kNotFound) return nullptr;
    const std::string full = FullPath(path);
    auto parsed = MakeInPool<VmParsedPath>(pool);
    return !full.empty() && CopyText(parsed->canonical, full) ? parsed.release() : nullptr;
  });
}

KW_SIBLING_EXPORT VmPathKind WINAPI vm_PathKind(Pool*, const char* path) {
  if (HasExtension(TextOf(path), kLibraryExtension)) return VmPathKind::Library;
  return HasExtension(TextOf(path), kRuntimeLibraryExtension) ? VmPathKind::RestrictedLibrary
                                                              : VmPathKind::Other;
}
