#pragma once

// A library file is a header and a log of changes. A change is appended first and counts once the header
// covers it, so a writer that is killed leaves at most a tail that nobody reads. What a change supersedes
// stays in the file until the library is optimized.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/text.h"

namespace host {

inline constexpr std::uint32_t kEmptyChecksum = 2166136261;

/// FNV-1a, which can be continued from the checksum of the bytes before.
std::uint32_t Checksum(std::string_view bytes, std::uint32_t before = kEmptyChecksum);

template <class Record>
std::string_view BytesOf(const Record& record) {
  return {reinterpret_cast<const char*>(&record), sizeof record};
}

struct LibraryHeader {
  char signature[8] = {'K', 'W', 'L', '9', '0', '\r', '\n', '\x1A'};
  std::uint32_t logSize = 0;
  std::uint32_t logChecksum = kEmptyChecksum;

  /// The header once the changes are appended.
  LibraryHeader After(std::string_view changes) const;
  std::uint64_t fileSize() const { return std::uint64_t{sizeof(LibraryHeader)} + logSize; }
  bool operator==(const LibraryHeader&) const = default;
};

enum class ChangeKind : std::uint32_t {
  Library = 1,  ///< `text` is its comment, `time` that of its creation.
  HeaderBlock,
  Entry,         ///< `text` is its comment.
  EntryComment,  ///< This and the following need an entry that exists.
  EntryVersion,
  EntryDeleted,
};

struct Change {
  ChangeKind kind;
  std::string_view name;
  std::string_view text;
  std::int32_t time = 0;
  std::string_view data;

  std::string Encoded() const;
};

/// What the log adds up to.
struct Catalog {
  struct Entry {
    std::string name;
    std::string comment;
    std::string version;
    std::int32_t time;
    std::uint32_t offset;  ///< Of the content, in the file.
    std::uint32_t size;
    std::uint32_t checksum;
  };

  /// Nothing for a file that is damaged or no library.
  static std::optional<Catalog> Parse(std::string_view file);

  /// Takes in changes that follow those so far. False for malformed ones.
  bool Append(std::string_view changes);

  LibraryHeader header;
  std::string comment;
  std::int32_t time = 0;
  std::string headerBlock;
  NoCaseMap<Entry> entries;

 private:
  bool Apply(const Change& change, std::uint32_t dataOffset);
};

}  // namespace host
