#include "items/file_system/folder_listing.h"

#include "base/file_kind.h"
#include "base/listing_batch.h"
#include "base/paths.h"
#include "base/result.h"
#include "base/scope_guards.h"
#include "base/string_table.h"
#include "items/list_order.h"
#include "platform/vm_paths.h"
#include "resources/items/item_ids.h"

namespace {

using SearchPattern = std::array<char, MAX_PATH>;

std::optional<SearchPattern> LibraryPattern(const std::string& folder) {
  SearchPattern pattern;
  if (!CopyText(pattern, JoinPath(folder, LoadText(IDS_LIBRARY_PATTERN)))) return std::nullopt;
  return pattern;
}

}  // namespace

std::vector<FolderEntry> ListVisibleEntries(const std::string& folder) {
  auto entries = folder.empty() ? std::nullopt : ListFolder(folder);
  if (!entries) throw ResultError(E_FAIL);
  std::erase_if(*entries, [](const FolderEntry& entry) {
    return (entry.attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) ||
           (entry.isDirectory() && entry.name.starts_with('.'));
  });
  SortInListOrder(*entries, [](const FolderEntry& entry) { return entry.name; });
  std::ranges::stable_partition(*entries, &FolderEntry::isDirectory);
  return std::move(*entries);
}

std::shared_ptr<const std::vector<FolderEntry>> ShareVisibleEntries(const std::string& folder) {
  return ListingBatch::Share<std::vector<FolderEntry>>(folder, [&] { return ListVisibleEntries(folder); });
}

std::vector<std::string> ListLibraryFiles(const std::string& folder, std::span<const FolderEntry> entries) {
  if (!LibraryPattern(folder)) throw ResultError(E_FAIL);
  std::vector<std::string> names;
  for (const FolderEntry& entry : entries)
    if (!entry.isDirectory() && HasExtension(entry.name, kLibraryExtension)) names.push_back(entry.name);
  return names;
}

bool HasLibrariesOrSubfolders(const std::string& folder) {
  auto pattern = LibraryPattern(folder);
  const CurrentDirectoryGuard currentDirectory;
  return pattern && vm_DirListTest(GetDesktopWindow(), pattern->data(), DDL_DIRECTORY);
}
