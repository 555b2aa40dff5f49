#include "base/library_file.h"

#include "base/files.h"
#include "base/result.h"
#include "base/text.h"

namespace {

struct Listing {
  std::vector<LibraryFile::Entry> entries;
  bool isComplete = true;
};

int WINAPI CollectEntry(LibDirRecord* entry, void* context) {
  auto& listing = *static_cast<Listing*>(context);
  listing.isComplete &=
      SUCCEEDED(Guarded([&] { listing.entries.push_back(LibraryFile::Entry::Of(*entry)); }));
  return 0;
}

}  // namespace

LibraryFile::Entry LibraryFile::Entry::Of(const LibDirRecord& record) {
  return {record.name, std::string(TextOf(record.comment)), record.time, record.size};
}

std::optional<LibraryFile::Entry> LibraryFile::Info(const std::string& name) const {
  LibEntryInfo info{};
  if (vm_LibEntryGetInfo(get(), name.c_str(), &info) != 0) return std::nullopt;
  return Entry{std::string(FieldText(info.name)), std::string(FieldText(info.comment)), info.time, info.size};
}

std::optional<std::vector<LibraryFile::Entry>> LibraryFile::List(const char* pattern) const {
  Listing listing;
  if (vm_LibDirEnum(get(), pattern, CollectEntry, &listing) != 0 || !listing.isComplete) return std::nullopt;
  return std::move(listing.entries);
}

std::optional<std::string> LibraryFile::Read(const std::string& name) const {
  std::string bytes;
  if (!ReadInto(name, bytes)) return std::nullopt;
  return bytes;
}

bool LibraryFile::ReadInto(const std::string& name, std::string& bytes) const {
  bytes.clear();
  const auto info = Info(name);
  return info && ReadInto(name, info->size, bytes);
}

bool LibraryFile::ReadInto(const std::string& name, std::uint32_t size, std::string& bytes) const {
  bytes.clear();
  if (vm_LibEntryOpen(get(), name.c_str(), EntryAccess::Read, nullptr) != 0) return false;
  bytes.resize(size);

  std::size_t done = 0;
  while (done < bytes.size()) {
    const int count = vm_LibEntryRead(get(), bytes.data() + done, static_cast<int>(bytes.size() - done));
    if (count < 1) break;
    done += count;
  }
  vm_LibEntryClose(get());
  if (done == bytes.size()) return true;
  bytes.clear();
  return false;
}

bool LibraryFile::Write(const std::string& name, std::string_view bytes, const std::string& comment) {
  if (vm_LibEntryOpen(get(), name.c_str(), EntryAccess::Write, comment.c_str()) != 0) return false;
  const int size = static_cast<int>(bytes.size());
  const bool written = vm_LibEntryWrite(get(), bytes.data(), size) == size;
  if (vm_LibEntryClose(get()) == 0 && written) return true;
  // A store may report a failure after it has kept the entry, as when its closing fails.
  return Holds(name, bytes, comment);
}

std::optional<bool> LibraryFile::Holding(const std::string& name, std::string_view bytes,
                                         const std::string& comment) const {
  LibEntryInfo stored{};
  if (const int status = vm_LibEntryGetInfo(get(), name.c_str(), &stored); status != 0)
    return status == kLibraryEntryNotFound ? std::optional(false) : std::nullopt;
  if (stored.size != bytes.size()) return false;
  // The store keeps as much of a comment as its field takes.
  LibEntryInfo given{};
  CopyText(given.comment, comment);
  if (FieldText(stored.comment) != FieldText(given.comment)) return false;
  std::string content;
  if (!ReadInto(name, stored.size, content)) return std::nullopt;
  return content == bytes;
}

LibraryCreation CreateLibrary(Pool* pool, const std::string& path, const char* comment) {
  const Presence before = PresenceOf(path);
  if (vm_LibCreate(pool, path.c_str(), comment) == 0) return LibraryCreation::Made;
  if (before == Presence::Present) return LibraryCreation::FileWasThere;
  if (before == Presence::Unknown) return LibraryCreation::NotMade;
  if (LibraryFile(pool, path)) return LibraryCreation::Made;
  RemoveFile(path);
  return LibraryCreation::NotMade;
}
