#include "base/file_kind.h"

#include "base/files.h"
#include "base/paths.h"
#include "base/string_table.h"
#include "resources/shared_ids.h"

CUB_FileKind GetWorkspaceFileKind(const std::string& path) {
  if (HasExtension(path, kWorkspaceExtension) || EqualsNoCase(path, LoadText(IDS_NO_WORKSPACE)))
    return CUB_FileKind::Workspace;
  if (HasExtension(path, kTargetExtension)) return CUB_FileKind::Target;
  if (HasExtension(path, kLibraryExtension) || HasExtension(path, kRuntimeLibraryExtension))
    return CUB_FileKind::Library;

  if (path.ends_with(':') || path.ends_with(":\\")) return CUB_FileKind::Root;
  if (path.find(':') != kNotFound)
    return PathExists(path) && !IsDirectory(path) ? CUB_FileKind::File : CUB_FileKind::Folder;

  constexpr std::string_view kSharePrefix = "\\\\";
  const bool isShareRoot =
      path.starts_with(kSharePrefix) &&
      Split(std::string_view(path).substr(kSharePrefix.size()), '\\', EmptyFields::Keep).size() <= 2;
  return isShareRoot ? CUB_FileKind::Root : CUB_FileKind::Folder;
}
