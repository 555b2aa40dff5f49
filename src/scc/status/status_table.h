#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scc_provider.h"
#include "scc/monitor.h"

/// What was last learnt about a file.
struct SccStatusEntry {
  std::string file;  ///< As it was first spelled.
  SccStatus status = kSccNotControlled;
  std::string version;
  bool isStale = true;        ///< Restored from a stored copy, or changed by an operation since.
  std::int64_t storedAt = 0;  ///< In minutes of the local clock.

  bool IsOlderThan(int minutes) const;
};

/// The cached statuses of a connection, by file name without regard to case. Any thread may use it; a
/// cancelled refresh changes nothing.
class SccStatusTable {
 public:
  /// Leaves the entry's version or status as it is.
  static constexpr std::nullopt_t kKeep = std::nullopt;

  std::optional<SccStatusEntry> Find(std::string_view file) const;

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
  SccStatusEntry& FindOrAdd(std::string_view file);

  mutable Monitor lock_;
  std::vector<SccStatusEntry> entries_;
  std::unordered_map<std::string, std::size_t> positions_;  ///< By the name in lower case.
};
