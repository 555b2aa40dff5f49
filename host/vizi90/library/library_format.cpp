#include "host/vizi90/library/library_format.h"

#include <cstring>

namespace host {
namespace {

/// The name, the text and the data follow it.
struct ChangeHeader {
  ChangeKind kind;
  std::int32_t time;
  std::uint32_t nameSize;
  std::uint32_t textSize;
  std::uint32_t dataSize;
};

std::string_view Take(std::string_view& bytes, std::size_t size) {
  const std::string_view taken = bytes.substr(0, size);
  bytes.remove_prefix(taken.size());
  return taken;
}

template <class Record>
bool TakeRecord(std::string_view& bytes, Record& record) {
  if (bytes.size() < sizeof record) return false;
  std::memcpy(&record, Take(bytes, sizeof record).data(), sizeof record);
  return true;
}

std::optional<Change> TakeChange(std::string_view& bytes) {
  ChangeHeader header;
  if (!TakeRecord(bytes, header) ||
      std::uint64_t{header.nameSize} + header.textSize + header.dataSize > bytes.size())
    return std::nullopt;
  return Change{header.kind, Take(bytes, header.nameSize), Take(bytes, header.textSize), header.time,
                Take(bytes, header.dataSize)};
}

std::uint32_t SizeOf(std::string_view bytes) { return static_cast<std::uint32_t>(bytes.size()); }

}  // namespace

std::uint32_t Checksum(std::string_view bytes, std::uint32_t before) {
  constexpr std::uint32_t kPrime = 16777619;
  for (const unsigned char byte : bytes) before = (before ^ byte) * kPrime;
  return before;
}

LibraryHeader LibraryHeader::After(std::string_view changes) const {
  return {.logSize = logSize + SizeOf(changes), .logChecksum = Checksum(changes, logChecksum)};
}

std::string Change::Encoded() const {
  const ChangeHeader header{kind, time, SizeOf(name), SizeOf(text), SizeOf(data)};
  return std::string(BytesOf(header)).append(name).append(text).append(data);
}

std::optional<Catalog> Catalog::Parse(std::string_view file) {
  LibraryHeader header;
  Catalog catalog;
  if (!TakeRecord(file, header) || !catalog.Append(file.substr(0, header.logSize)) ||
      catalog.header != header)
    return std::nullopt;
  return catalog;
}

bool Catalog::Append(std::string_view changes) {
  for (std::string_view rest = changes; !rest.empty();) {
    const auto change = TakeChange(rest);
    if (!change || !Apply(*change, header.fileSize() + (change->data.data() - changes.data()))) return false;
  }
  header = header.After(changes);
  return true;
}

bool Catalog::Apply(const Change& change, std::uint32_t dataOffset) {
  const auto found = entries.find(change.name);
  const bool exists = found != entries.end();
  switch (change.kind) {
    case ChangeKind::Library:
      comment = change.text;
      time = change.time;
      return true;
    case ChangeKind::HeaderBlock: headerBlock = change.data; return true;
    case ChangeKind::Entry: {
      Entry& entry = exists ? found->second : entries[std::string(change.name)];
      entry = {std::string(change.name), std::string(change.text), entry.version, change.time, dataOffset,
               SizeOf(change.data),      Checksum(change.data)};
      return true;
    }
    case ChangeKind::EntryComment:
      if (exists) found->second.comment = change.text;
      return exists;
    case ChangeKind::EntryVersion:
      if (exists) found->second.version = change.text;
      return exists;
    case ChangeKind::EntryDeleted:
      if (exists) entries.erase(found);
      return exists;
  }
  return false;
}

}  // namespace host
