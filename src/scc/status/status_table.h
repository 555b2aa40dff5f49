#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "platform/scc_provider.h"
#include "scc/monitor.h"

/// What was last learnt about a file.
struct SccStatusEntry {
  std::string file;  ///< As it was first spelled.
  SccStatus status = kSccNotControlled;
  std::string version;
  bool isStale = true;        ///< Restored from a stored copy, or changed by an operation since.
  std::int64_t storedAt = 0;  ///< In minutes of the local clock.
  /// The offline cache file can hold the name. Decided once, when the file is first stored: the name never
  /// changes, and a save then pays no scan of every name.
  bool isCacheable = false;

  /// `now` in minutes of the local clock.
  bool IsOlderThan(int minutes, std::int64_t now) const;
};

/// What a status from the table must be to answer a question about a file.
struct SccFreshness {
  /// For the current minute of the thread's clock batch, or of the clock.
  explicit SccFreshness(bool mustBeFresh, int refreshRate = 0);

  bool mustBeFresh;  ///< Not restored or changed since it was stored, and no older than `refreshRate`.
  int refreshRate;   ///< In minutes.
  std::int64_t now;  ///< The minute from which ages are counted.
};

/// Hands out the entry's status and version when it answers by `rule`, and otherwise reports why not; the
/// status is cleared to "not controlled" and the version emptied first.
HRESULT AnswerFromEntry(const SccStatusEntry* entry, const SccFreshness& rule, SccStatus* status,
                        char* version);

/// While one lives on a thread, the ages of statuses that the thread stores or reads are counted from one
/// reading of the clock, taken when the outermost one began.
class SccClockBatch {
 public:
  SccClockBatch();
  ~SccClockBatch();
  SccClockBatch(const SccClockBatch&) = delete;
  SccClockBatch& operator=(const SccClockBatch&) = delete;

 private:
  bool isOutermost_;
};

/// The cached statuses of a connection, by file name without regard to case. Any thread may use it; a
/// cancelled refresh changes nothing.
class SccStatusTable {
 public:
  /// Leaves the entry's version or status as it is.
  static constexpr std::nullopt_t kKeep = std::nullopt;

  std::optional<SccStatusEntry> Find(std::string_view file) const;

  /// Gives `read` the file's entry, or null, with the table locked, and returns what it returns.
  template <class Reader>
  auto Read(std::string_view file, Reader read) const {
    const std::lock_guard lock(lock_);
    return read(FindLocked(file));
  }

  /// Gives `read` the index and the entry, or null, of each file from `first` on, until it returns false or
  /// the files run out, and returns the index where it stopped. The table is locked for a run of files at a
  /// time, not for each one; `read` must not call the table. A null name is an unknown file.
  template <class Reader>
  std::size_t ReadEach(std::span<const char* const> files, std::size_t first, Reader read) const {
    while (first < files.size()) {
      const std::size_t runEnd = std::min(files.size(), first + kFilesPerLock);
      const std::lock_guard lock(lock_);
      for (; first < runEnd; ++first)
        if (!read(first, files[first] ? FindLocked(files[first]) : nullptr)) return first;
    }
    return first;
  }

  /// Visits the entries in the order in which they were added, with the table locked.
  template <class Visitor>
  void ForEach(Visitor visit) const {
    const std::lock_guard lock(lock_);
    for (const SccStatusEntry& entry : entries_) visit(entry);
  }

  /// Stores a fresh status. False for an invalid one, which leaves a known file's entry as it was.
  bool Store(std::string_view file, SccStatus status, std::optional<std::string_view> version);
  /// Stores what a cache file or a library remembers, as stale.
  void Restore(std::string_view file, std::optional<SccStatus> status,
               std::optional<std::string_view> version);
  /// False for an unknown file.
  bool MarkRestored(std::string_view file);
  void Reserve(std::size_t files);
  void Clear();

 private:
  /// A file's name in lower case, on the stack unless it is longer than a path.
  class Key {
   public:
    explicit Key(std::string_view file)
        : long_(file.size() > kShortKey ? ToLower(file) : std::string()),
          text_(file.size() > kShortKey ? std::string_view(long_) : ToLowerIn(short_, file)) {}
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    std::string_view text() const { return text_; }

   private:
    static constexpr std::size_t kShortKey = 2 * MAX_PATH;
    std::array<char, kShortKey> short_;
    std::string long_;
    std::string_view text_;
  };

  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  /// Bounds the time that a long query keeps a refresh from storing what it learnt.
  static constexpr std::size_t kFilesPerLock = 256;

  const SccStatusEntry* FindLocked(std::string_view file) const {
    const Key key(file);
    const auto found = positions_.find(key.text());
    return found == positions_.end() ? nullptr : &entries_[found->second];
  }
  SccStatusEntry& FindOrAdd(std::string_view file);

  mutable Monitor lock_;
  std::vector<SccStatusEntry> entries_;
  std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>>
      positions_;  ///< By the name in lower case.
};
