#include "base/files.h"

#include <algorithm>
#include <atomic>

#include "base/paths.h"
#include "base/text.h"

namespace {

bool HasAttribute(const std::string& path, DWORD attribute) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute);
}

std::string NextTemporaryNameIn(std::string_view folder) {
  static std::atomic<unsigned> counter;
  return JoinPath(folder, Format("~kw%lx-%x.tmp", GetCurrentProcessId(), ++counter));
}

std::string NextTemporaryName(std::string_view beside) { return NextTemporaryNameIn(FolderOf(beside)); }

/// The outermost batch of replacements on this thread.
thread_local ReplacementBatch* replacementBatch = nullptr;

KernelHandle CreateNewFile(const std::string& path) {
  return KernelHandle(CreateFileA(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
}

/// Opening for no access at all reaches a file, folder or device that another program holds open.
KernelHandle OpenForQuery(const std::string& path) {
  return KernelHandle(CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

std::optional<BY_HANDLE_FILE_INFORMATION> IdentityOf(const std::string& path) {
  const KernelHandle file = OpenForQuery(path);
  BY_HANDLE_FILE_INFORMATION information{};
  if (!file || !GetFileInformationByHandle(file.get(), &information)) return std::nullopt;
  return information;
}

}  // namespace

bool IsSameFile(const std::string& left, const std::string& right) {
  if (IsSamePath(left, right)) return true;
  const auto a = IdentityOf(left);
  const auto b = a ? IdentityOf(right) : std::nullopt;
  return b && a->dwVolumeSerialNumber == b->dwVolumeSerialNumber && a->nFileIndexHigh == b->nFileIndexHigh &&
         a->nFileIndexLow == b->nFileIndexLow;
}

bool PathExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

Presence PresenceOf(const std::string& path) {
  if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return Presence::Present;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Presence::Absent
                                                                        : Presence::Unknown;
}

MoveOutcome MoveFileChecked(const std::string& from, const std::string& to, DWORD flags) {
  if (MoveFileExA(from.c_str(), to.c_str(), flags)) return MoveOutcome::Moved;
  const DWORD error = GetLastError();
  const Presence source = PresenceOf(from);
  const MoveOutcome outcome = source == Presence::Present ? MoveOutcome::NotMoved
                              : source == Presence::Absent && PresenceOf(to) == Presence::Present
                                  ? MoveOutcome::Moved
                                  : MoveOutcome::Unknown;
  SetLastError(error);
  return outcome;
}

bool IsDirectory(const std::string& path) { return HasAttribute(path, FILE_ATTRIBUTE_DIRECTORY); }

bool IsEmptyFile(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) &&
         !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && data.nFileSizeHigh == 0 &&
         data.nFileSizeLow == 0;
}

bool IsReadOnly(const std::string& path) { return HasAttribute(path, FILE_ATTRIBUTE_READONLY); }

bool SetAttributesChecked(const std::string& path, DWORD attributes) {
  if (SetFileAttributesA(path.c_str(), attributes)) return true;
  const DWORD error = GetLastError();
  if (GetFileAttributesA(path.c_str()) == attributes) return true;
  SetLastError(error);
  return false;
}

bool SetReadOnly(const std::string& path, bool readOnly) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  const DWORD wanted =
      readOnly ? attributes | FILE_ATTRIBUTE_READONLY : attributes & ~FILE_ATTRIBUTE_READONLY;
  return wanted == attributes || SetAttributesChecked(path, wanted);
}

bool RemoveFile(const std::string& path) {
  const bool unprotected = IsReadOnly(path) && SetReadOnly(path, false);
  if (DeleteFileA(path.c_str())) return true;
  const DWORD error = GetLastError();
  if (PresenceOf(path) == Presence::Absent) return true;
  if (unprotected) SetReadOnly(path, true);
  SetLastError(error);
  return false;
}

bool RemoveFolder(const std::string& path) {
  if (RemoveDirectoryA(path.c_str())) return true;
  const DWORD error = GetLastError();
  if (PresenceOf(path) == Presence::Absent) return true;
  SetLastError(error);
  return false;
}

bool CreateNewFolder(const std::string& path) {
  const Presence before = PresenceOf(path);
  if (CreateDirectoryA(path.c_str(), nullptr)) return true;
  const DWORD error = GetLastError();
  // What stands under a name that was free is the creation's.
  if (before == Presence::Absent && IsDirectory(path)) return true;
  SetLastError(before == Presence::Present ? DWORD{ERROR_ALREADY_EXISTS} : error);
  return false;
}

std::optional<std::vector<FolderEntry>> ListFolder(const std::string& folder) {
  std::vector<FolderEntry> entries;
  WIN32_FIND_DATAA found;
  const FindHandle search(FindFirstFileA(JoinPath(folder, "*").c_str(), &found));
  if (!search) return GetLastError() == ERROR_FILE_NOT_FOUND ? std::optional(entries) : std::nullopt;
  do {
    const std::string_view name = found.cFileName;
    if (name != "." && name != "..")
      entries.push_back({std::string(name), found.dwFileAttributes, found.ftLastWriteTime,
                         std::uint64_t{found.nFileSizeHigh} << 32 | found.nFileSizeLow});
  } while (FindNextFileA(search.get(), &found));
  if (GetLastError() != ERROR_NO_MORE_FILES) return std::nullopt;
  return entries;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  const KernelHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  LARGE_INTEGER size;
  if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart > MAXLONG) return std::nullopt;

  std::string bytes(size.LowPart, '\0');
  DWORD count = 0;
  if (!ReadFile(file.get(), bytes.data(), size.LowPart, &count, nullptr) || count != size.LowPart)
    return std::nullopt;
  return bytes;
}

FileReplacement::FileReplacement(std::string target) : target_(std::move(target)) {
  if (LookAtTarget()) CreateUnfinishedFile();
}

bool FileReplacement::LookAtTarget() {
  const KernelHandle old = OpenForQuery(target_);
  if (!old) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
    // What cannot be looked at may be a file that stands.
    NoteFailure();
    return false;
  }
  // A device opens as a file that stands, and what goes to it is gone: it must not pass for a file written.
  if (GetFileType(old.get()) != FILE_TYPE_DISK) {
    error_ = ERROR_INVALID_NAME;
    return false;
  }
  hasOldFile_ = true;
  return true;
}

void FileReplacement::CreateUnfinishedFile() {
  const std::string_view folder = FolderOf(target_);
  const std::string work = ReplacementBatch::WorkFolderIn(folder);
  for (;;) {
    unfinished_ = NextTemporaryNameIn(work.empty() ? folder : work);
    if ((file_ = CreateNewFile(unfinished_))) return;
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  // A creation may fail once it has made the file. The temporary name is the replacement's own, so what
  // stands under it now is the creation's, also where the disk cannot show it, and it goes.
  NoteFailure();
}

FileReplacement::~FileReplacement() {
  file_.reset();
  if (!unfinished_.empty()) RemoveFile(unfinished_);
}

void FileReplacement::Write(std::string_view bytes) {
  if (error_) return;
  DWORD count = 0;
  if (!WriteFile(file_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr))
    NoteFailure();
  else if (count != bytes.size())
    error_ = ERROR_DISK_FULL;
}

bool FileReplacement::Commit() {
  if (!error_ && !CloseHandle(file_.release())) NoteFailure();
  if (!error_) MoveIntoPlace();
  if (!error_) unfinished_.clear();
  return !error_;
}

void FileReplacement::MoveIntoPlace() {
  // Not every file system refuses to move a file over a read-only one. Where no file stood, one that has
  // appeared since is another's and is not replaced.
  if (hasOldFile_ && IsReadOnly(target_))
    error_ = ERROR_ACCESS_DENIED;
  else if (MoveFileChecked(unfinished_, target_, hasOldFile_ ? MOVEFILE_REPLACE_EXISTING : 0) !=
           MoveOutcome::Moved)
    NoteFailure();
}

void FileReplacement::NoteFailure() {
  const DWORD error = GetLastError();
  error_ = error ? error : ERROR_WRITE_FAULT;
}

ReplacementBatch::ReplacementBatch() : isOutermost_(!replacementBatch) {
  if (isOutermost_) replacementBatch = this;
}

ReplacementBatch::~ReplacementBatch() {
  if (!isOutermost_) return;
  replacementBatch = nullptr;
  // A folder that still holds a file that could not be removed stays with it.
  for (const WorkFolder& folder : folders_)
    if (!folder.path.empty()) RemoveFolder(folder.path);
}

std::string ReplacementBatch::WorkFolderIn(std::string_view folder) {
  if (!replacementBatch) return {};
  std::vector<WorkFolder>& folders = replacementBatch->folders_;
  const auto known = std::ranges::find(folders, folder, &WorkFolder::of);
  if (known != folders.end()) return known->path;
  std::string path;
  bool isMade = false;
  // A folder of that name that stands already is another's.
  do isMade = CreateNewFolder(path = NextTemporaryNameIn(folder));
  while (!isMade && GetLastError() == ERROR_ALREADY_EXISTS);
  folders.push_back({std::string(folder), isMade ? path : std::string()});
  return folders.back().path;
}

bool ReplaceWithCopy(const std::string& source, const std::string& target) {
  std::string beside;
  for (;;) {
    beside = NextTemporaryName(target);
    if (CopyFileA(source.c_str(), beside.c_str(), TRUE)) break;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
    // The name was free, so whatever stands under it now is what the failed copy left.
    DeleteFileA(beside.c_str());
    SetLastError(error);
    return false;
  }
  if (MoveFileChecked(beside, target, MOVEFILE_REPLACE_EXISTING) == MoveOutcome::Moved) return true;
  const DWORD error = GetLastError();
  // The copy is only ever a copy: deleting it is safe also where the disk cannot tell whether it moved.
  DeleteFileA(beside.c_str());
  SetLastError(error);
  return false;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
  FileReplacement file(path);
  file.Write(bytes);
  return file.Commit();
}

std::string TemporaryNameBeside(std::string_view path) {
  std::string name;
  do name = NextTemporaryName(path);
  while (PathExists(name));
  return name;
}
