/*
 * Parses, classifies, joins and splits paths for callers that pass C strings, and creates folders.
 * The functions that return text share `HeapText`, whose blocks come from the heap and not from a
 * pool, while parsed paths and file lists live in the caller's pool. Null stands for a failure
 * and, from `HeapText`, for an empty text as well.
 */
#include "base/paths.h"

#include <algorithm>
#include <span>

#include "base/file_kind.h"
#include "base/files.h"
#include "base/pool.h"
#include "base/text.h"
#include "platform/vm_paths.h"

namespace {

bool IsUnc(std::string_view path) { return path.starts_with("\\\\"); }

// Drops the leading steps that both share, adds ".." for each step left of the base, then the rest
// of the path: "C:\work\src\a.c" seen from "C:\work\lib" gives "..\src\a.c".
std::string Relative(const std::string& path, const std::string& base) {
  const auto steps = Split(path, '\\');
  const auto baseSteps = Split(base, '\\');
  auto [step, baseStep] = std::ranges::mismatch(steps, baseSteps, EqualsNoCase);
  const int rootSteps = IsUnc(path) ? 2 : 1;
  // No relative path leads from one drive to another, so "D:\x" seen from "C:\work" stays whole.
  if (step - steps.begin() < rootSteps) return path;

  std::string relative;
  for (; baseStep != baseSteps.end(); ++baseStep) relative = JoinPath(relative, "..");
  for (; step != steps.end(); ++step) relative = JoinPath(relative, *step);
  return relative.empty() ? "." : relative;
}

/// The dialog without the Explorer look gives the folder and the names of several files in one text, parted
/// by blanks (short names stand for those with blanks); one file it gives as its full path, blanks and all.
std::vector<std::string> SplitOldStyleSelection(std::string_view selection) {
  const auto fields = Split(selection, ' ');
  const std::string folder(fields.front());
  // Only a text that is no existing path and begins with a folder is taken apart: "C:\work a.c
  // b.c" gives "C:\work\a.c" and "C:\work\b.c", while "C:\My Files\a.c" stays one path if there is
  // no folder "C:\My".
  if (fields.size() < 2 || PathExists(std::string(selection)) || !IsDirectory(folder))
    return {FullPathFrom("", selection)};
  std::vector<std::string> paths;
  for (const std::string_view name : std::span(fields).subspan(1))
    paths.push_back(FullPathFrom(folder, name));
  return paths;
}

bool CreateFolders(const std::string& folder) {
  if (IsDirectory(folder)) return true;
  const std::string parent(FolderOf(folder));
  // Parents come first. A folder that is its own parent ends the recursion, which would otherwise
  // never stop.
  if (parent.empty() || parent == folder || !CreateFolders(parent)) return false;
  // The second test accepts a folder that someone else made since the check above.
  return CreateDirectoryA(folder.c_str(), nullptr) || IsDirectory(folder);
}

/// The text that `make` gives, as a block of the heap; null for an empty one.
template <class Make>
char* HeapText(Make make) {
  return Guarded<char*>(nullptr, [&] {
    const std::string text(make());
    return text.empty() ? nullptr : vm_PoolStrDup(nullptr, text.c_str(), 0);
  });
}

}  // namespace

KW_SIBLING_EXPORT VmParsedPath* WINAPI vm_PathParse(Pool* pool, UINT, const char* path) {
  return Guarded<VmParsedPath*>(nullptr, [&]() -> VmParsedPath* {
    if (Trim(TextOf(path)).empty() || FindAnyChar(path, "*?\"<>|") != kNotFound) return nullptr;
    const std::string full = FullPath(path);
    auto parsed = MakeInPool<VmParsedPath>(pool);
    // `parsed` owns the block until the text is in it, so a path that cannot be copied leaves
    // nothing behind in the pool.
    return !full.empty() && CopyText(parsed->canonical, full) ? parsed.release() : nullptr;
  });
}

KW_SIBLING_EXPORT VmPathKind WINAPI vm_PathKind(Pool*, const char* path) {
  if (HasExtension(TextOf(path), kLibraryExtension)) return VmPathKind::Library;
  return HasExtension(TextOf(path), kRuntimeLibraryExtension) ? VmPathKind::RestrictedLibrary
                                                              : VmPathKind::Other;
}

KW_SIBLING_EXPORT BOOL WINAPI vm_PathDirectory(const char* path, char* buffer, int size) {
  std::string_view folder = FolderOf(TextOf(path));
  // The text "C:\" comes out as "C:"; `vm_PathGetDirectory` leaves the backslash on.
  if (EndsWithChar(folder, '\\')) folder.remove_suffix(1);
  return CopyText(std::span(buffer, size), folder);
}

KW_SIBLING_EXPORT char* WINAPI vm_PathGetDirectory(const char* path) {
  return HeapText([&] { return FolderOf(TextOf(path)); });
}

KW_SIBLING_EXPORT char* WINAPI vm_PathMakeAbsolute(const char* path, const char* base) {
  return HeapText([&] { return FullPathFrom(TextOf(base), TextOf(path)); });
}

KW_SIBLING_EXPORT char* WINAPI vm_PathMakeRelative(const char* path, const char* base) {
  // "." turns the base into a full path too, so that both are compared in the same form.
  return HeapText(
      [&] { return Relative(FullPathFrom(TextOf(base), TextOf(path)), FullPathFrom(TextOf(base), ".")); });
}

KW_SIBLING_EXPORT BOOL WINAPI vm_EnsureFolders(const char* folder, const char* base) {
  return Guarded(FALSE, [&] {
    return CreateFolders(FullPathFrom(TextOf(base), TextOf(folder).empty() ? "." : folder));
  });
}

KW_SIBLING_EXPORT VmList* WINAPI vm_SplitFileList(Pool* pool, const char* selection) {
  return Guarded<VmList*>(nullptr, [&] {
    std::vector<std::string> paths;
    const std::string_view first = TextOf(selection);
    if (!first.empty()) {
      // The Explorer look gives the folder and then each name, all ended by a null, with one more
      // null after the last. That extra null has to be there even after a single text, because the
      // loop reads it to stop.
      for (const char* name = selection + first.size() + 1; *name; name += TextOf(name).size() + 1)
        paths.push_back(FullPathFrom(first, name));
      if (paths.empty()) paths = SplitOldStyleSelection(first);
    }

    ListHandle list(CheckAllocated(vm_ListCreate(pool, 0)));
    // Owns the copies while the list grows, so that a failure half way frees them.
    std::vector<PoolPtr<char>> texts;
    for (const std::string& path : paths) {
      texts.push_back({CheckAllocated(vm_PoolStrDup(pool, path.c_str(), 0)), {pool}});
      if (!vm_ListAppend(list.get(), texts.back().get())) throw std::bad_alloc();
    }
    // The list is complete and nothing below can throw, so the copies are left to it. An empty
    // selection gives an empty list, not null.
    for (PoolPtr<char>& text : texts) text.release();
    return list.release();
  });
}
