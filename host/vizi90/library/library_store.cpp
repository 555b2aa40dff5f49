#include "host/vizi90/library/library_store.h"

#include "base/paths.h"

namespace host {
namespace {

constexpr std::uint64_t kMaxFileSize = MAXLONG;
constexpr std::size_t kMaxKeptCatalogs = 2048;
/// File times are coarse, so a file that one read covers is not taken on trust.
constexpr std::uint64_t kAlwaysReadSize = 4096;

std::uint64_t Joined(DWORD high, DWORD low) { return std::uint64_t{high} << 32 | low; }

OVERLAPPED At(std::uint64_t offset) {
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(offset);
  position.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return position;
}

std::string ReadAt(HANDLE file, std::uint64_t offset, std::uint64_t size) {
  Require(size <= kMaxFileSize);
  std::string bytes(size, '\0');
  OVERLAPPED position = At(offset);
  DWORD count = 0;
  Require(size == 0 || (ReadFile(file, bytes.data(), size, &count, &position) && count == size));
  return bytes;
}

bool WriteAt(HANDLE file, std::uint64_t offset, std::string_view bytes) {
  OVERLAPPED position = At(offset);
  DWORD count = 0;
  return WriteFile(file, bytes.data(), bytes.size(), &count, &position) && count == bytes.size();
}

std::pair<DWORD, std::uint64_t> IdentityOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION information;
  Require(GetFileInformationByHandle(file, &information));
  return {information.dwVolumeSerialNumber, Joined(information.nFileIndexHigh, information.nFileIndexLow)};
}

/// Keeps the writers of other processes out. The locked byte lies beyond every library's end.
class WriterLock {
 public:
  explicit WriterLock(HANDLE file) : file_(file) {
    Require(LockFileEx(file_, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &byte_));
  }
  WriterLock(const WriterLock&) = delete;
  WriterLock& operator=(const WriterLock&) = delete;
  ~WriterLock() { UnlockFileEx(file_, 0, 1, 0, &byte_); }

 private:
  HANDLE file_;
  OVERLAPPED byte_ = At(kMaxFileSize + 1);
};

}  // namespace

const Catalog::Entry& EntryNamed(const Catalog& catalog, std::string_view name) {
  const auto found = catalog.entries.find(name);
  if (found == catalog.entries.end()) throw ResultError(kLibraryEntryNotFound);
  return found->second;
}

void LibraryStore::Create(const char* path, std::string_view comment) {
  const std::string log = Change{.kind = ChangeKind::Library, .text = comment, .time = host_Now()}.Encoded();
  const std::string bytes = std::string(BytesOf(LibraryHeader().After(log))) + log;
  KernelHandle file(CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  Require(static_cast<bool>(file));
  if (const int cut = host_LibraryCreateCut(); cut >= 0) {
    WriteAt(file.get(), 0, std::string_view(bytes).substr(0, static_cast<std::size_t>(cut)));
    throw ResultError(kLibraryFailure);
  }
  const bool written = WriteAt(file.get(), 0, bytes);
  file.reset();
  if (!written) DeleteFileA(path);
  Require(written);
}

LibraryStore::LibraryStore(const char* path, LibraryAccess access)
    : isWritable_(access != LibraryAccess::Read),
      file_(CreateFileA(path, GENERIC_READ | (isWritable_ ? GENERIC_WRITE : 0),
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr)) {
  Require(static_cast<bool>(file_));
  shared_ = SharedFor(FullPath(path));
  const std::lock_guard lock(shared_->mutex);
  Refresh();
}

std::shared_ptr<LibraryStore::Shared> LibraryStore::SharedFor(const std::string& fullPath) {
  static std::mutex mutex;
  static NoCaseMap<std::shared_ptr<Shared>> kept;

  const std::lock_guard lock(mutex);
  if (kept.size() > kMaxKeptCatalogs)
    std::erase_if(kept, [](const auto& entry) { return entry.second.use_count() == 1; });
  auto& shared = kept[fullPath];
  if (!shared) shared = std::make_shared<Shared>();
  return shared;
}

LibraryStore::Stamp LibraryStore::CurrentStamp() const {
  LARGE_INTEGER size;
  FILETIME time;
  Require(GetFileSizeEx(file_.get(), &size) && GetFileTime(file_.get(), nullptr, nullptr, &time));
  return {static_cast<std::uint64_t>(size.QuadPart), Joined(time.dwHighDateTime, time.dwLowDateTime)};
}

std::string LibraryStore::HeaderBytes() const { return ReadAt(file_.get(), 0, sizeof(LibraryHeader)); }

bool LibraryStore::IsSameFile(const LibraryStore& other) const {
  // The headers nearly always tell, and asking for a file's identity is slow.
  return HeaderBytes() == other.HeaderBytes() && IdentityOf(file_.get()) == IdentityOf(other.file_.get());
}

void LibraryStore::Refresh() {
  // The header comes first: whatever another process goes on to write, the log that it covers is there.
  const std::string header = HeaderBytes();
  const Stamp stamp = CurrentStamp();
  if (stamp.size > kAlwaysReadSize && shared_->stamp == stamp && header == BytesOf(shared_->catalog.header))
    return;

  shared_->stamp.reset();
  auto catalog = Catalog::Parse(header + ReadAt(file_.get(), header.size(), stamp.size - header.size()));
  Require(catalog.has_value());
  shared_->catalog = std::move(*catalog);
  shared_->stamp = stamp;
}

Catalog::Entry LibraryStore::Describe(std::string_view name) const {
  return Inspect([&](const Catalog& catalog) { return EntryNamed(catalog, name); });
}

std::string LibraryStore::Content(const Catalog::Entry& entry) const {
  std::string content = ReadAt(file_.get(), entry.offset, entry.size);
  Require(Checksum(content) == entry.checksum);
  return content;
}

void LibraryStore::Commit(const std::function<std::string(const Catalog&)>& plan) {
  Require(isWritable_);
  const std::lock_guard lock(shared_->mutex);
  const WriterLock writerLock(file_.get());
  Refresh();

  Catalog& catalog = shared_->catalog;
  const std::string changes = plan(catalog);
  if (changes.empty()) return;
  Require(catalog.header.fileSize() + changes.size() <= kMaxFileSize);
  shared_->stamp.reset();
  Require(WriteAt(file_.get(), catalog.header.fileSize(), changes));
  Require(WriteAt(file_.get(), 0, BytesOf(catalog.header.After(changes))));
  Require(catalog.Append(changes));
  shared_->stamp = CurrentStamp();
}

void LibraryStore::Commit(const Change& change) {
  Commit([&](const Catalog& catalog) {
    if (change.kind > ChangeKind::Entry) EntryNamed(catalog, change.name);
    return change.Encoded();
  });
}

void LibraryStore::Forget() {
  const std::lock_guard lock(shared_->mutex);
  shared_->stamp.reset();
}

}  // namespace host
