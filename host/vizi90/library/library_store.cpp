#include "host/vizi90/library/library_store.h"

#include <map>

namespace host {
namespace {

constexpr std::uint64_t kMaxFileSize = MAXLONG;
constexpr std::size_t kMaxKeptCatalogs = 2048;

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

BY_HANDLE_FILE_INFORMATION InformationOn(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION information;
  Require(GetFileInformationByHandle(file, &information));
  return information;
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
  const auto information = InformationOn(file_.get());
  shared_ = SharedFor(information);
  const std::lock_guard lock(shared_->mutex);
  Refresh(StampOf(information));
}

std::shared_ptr<LibraryStore::Shared> LibraryStore::SharedFor(const BY_HANDLE_FILE_INFORMATION& file) {
  using FileId = std::pair<DWORD, std::uint64_t>;
  static std::mutex mutex;
  static std::map<FileId, std::shared_ptr<Shared>> kept;

  const std::lock_guard lock(mutex);
  if (kept.size() > kMaxKeptCatalogs)
    std::erase_if(kept, [](const auto& entry) { return entry.second.use_count() == 1; });
  auto& shared = kept[{file.dwVolumeSerialNumber, Joined(file.nFileIndexHigh, file.nFileIndexLow)}];
  if (!shared) shared = std::make_shared<Shared>();
  return shared;
}

LibraryStore::Stamp LibraryStore::StampOf(const BY_HANDLE_FILE_INFORMATION& file) {
  return {Joined(file.nFileSizeHigh, file.nFileSizeLow),
          Joined(file.ftLastWriteTime.dwHighDateTime, file.ftLastWriteTime.dwLowDateTime)};
}

void LibraryStore::Refresh(Stamp stamp) {
  // File times are coarse and file ids are reused, so the header is compared as well.
  const std::string headerBytes = ReadAt(file_.get(), 0, sizeof(LibraryHeader));
  if (shared_->stamp == stamp && headerBytes == BytesOf(shared_->catalog.header)) return;

  // Another process may have gone on writing; the log that this header covers does not change.
  stamp = StampOf(InformationOn(file_.get()));
  shared_->stamp.reset();
  auto catalog =
      Catalog::Parse(headerBytes + ReadAt(file_.get(), headerBytes.size(), stamp.size - headerBytes.size()));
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
  Refresh(StampOf(InformationOn(file_.get())));

  Catalog& catalog = shared_->catalog;
  const std::string changes = plan(catalog);
  if (changes.empty()) return;
  Require(catalog.header.fileSize() + changes.size() <= kMaxFileSize);
  shared_->stamp.reset();
  Require(WriteAt(file_.get(), catalog.header.fileSize(), changes));
  Require(WriteAt(file_.get(), 0, BytesOf(catalog.header.After(changes))));
  Require(catalog.Append(changes));
  shared_->stamp = StampOf(InformationOn(file_.get()));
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
