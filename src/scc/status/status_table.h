#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/text.h"
#include "platform/scc_provider.h"
#include "scc/monitor.h"

/// What was last learnt about a file. The table keeps its name.
struct SccStatusEntry {
  SccStatus status = kSccNotControlled;
  bool isStale = true;        ///< Restored from a stored copy, or changed by an operation since.
  std::int64_t storedAt = 0;  ///< In minutes of the local clock.
  std::string version;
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

  /// Visits the names, as first spelled, and their entries in the order in which they were added, with the
  /// table locked.
  template <class Visitor>
  void ForEach(Visitor visit) const {
    const std::lock_guard lock(lock_);
    for (const Row& row : rows_) visit(row.file, row.entry);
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
  struct Row {
    std::string_view file;  ///< As first spelled, in the table's own store of names.
    SccStatusEntry entry;
  };
  /// A place in the index: the hash of a file's name and its row.
  struct Slot {
    std::size_t hash = 0;
    std::size_t row = kFree;
  };

  static constexpr std::size_t kFree = SIZE_MAX;
  /// Bounds the time that a long query keeps a refresh from storing what it learnt.
  static constexpr std::size_t kFilesPerLock = 256;

  const SccStatusEntry* FindLocked(std::string_view file) const {
    const std::size_t row = RowOf(file);
    return row == kFree ? nullptr : &rows_[row].entry;
  }
  /// The file's row, or kFree.
  std::size_t RowOf(std::string_view file) const {
    return slots_.empty() ? kFree : slots_[PlaceOf(file, HashNoCase(file))].row;
  }
  /// The index of the file's slot, or of the free one where it would go. The index must have slots.
  std::size_t PlaceOf(std::string_view file, std::size_t hash) const;
  SccStatusEntry& FindOrAdd(std::string_view file);
  /// Makes the index at least twice as large as so many files, so that a search soon meets a free slot.
  void MakeRoom(std::size_t files);
  std::string_view KeepName(std::string_view file);

  // The table lives in a few large blocks: a look-up reads a slot, a row and a name, and a save reads the
  // rows and the names in order, wherever the heap put the blocks of everything else.
  mutable Monitor lock_;
  std::vector<Row> rows_;    ///< In the order in which the files were added.
  std::vector<Slot> slots_;  ///< By hash, open to the next slot; a power of two long, or empty.
  std::vector<std::unique_ptr<char[]>> names_;  ///< Blocks that never move while the table holds their names.
  char* nameEnd_ = nullptr;                     ///< Where the last block's names end.
  std::size_t nameRoom_ = 0;                    ///< What is left of the last block.
};
