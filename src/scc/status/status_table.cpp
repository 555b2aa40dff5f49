/*
 * Keeps the last known status of each file in a hash index over a list of rows. A look-up hashes
 * the name, walks the index from that place to a matching or free slot, and follows the slot to
 * its row. The public methods take the lock, and the private ones rely on it being held. Entries
 * carry the minute at which they were stored, and AnswerFromEntry weighs that and the stale mark
 * against the caller's rule.
 */
#include "scc/status/status_table.h"

#include <algorithm>
#include <bit>
#include <chrono>

#include "api/source_control.h"
#include "base/text.h"
#include "platform/vm_dates.h"
#include "scc/refresh_context.h"
#include "scc/status/cache_file.h"

namespace {

/// The minute of the clock batch that runs on this thread.
thread_local std::optional<std::int64_t> batchMinute;

// Counts from the start of 1970. The year is given from 1900 and the month from 0, so year 70,
// month 0, day 2 at 01:05 gives 1440 + 65 = 1505.
std::int64_t ClockMinute() {
  using namespace std::chrono;
  VmDateTime now{};
  vm_GetCurrentDateTime(&now);
  const sys_days date = year(now.year + 1900) / (now.month + 1) / now.day;
  return (date.time_since_epoch() + hours(now.hour) + minutes(now.minute)).count();
}

std::int64_t CurrentMinute() { return batchMinute ? *batchMinute : ClockMinute(); }

}  // namespace

// A batch inside another keeps the outer one's minute and leaves it in place when it ends.
SccClockBatch::SccClockBatch() : isOutermost_(!batchMinute) {
  if (isOutermost_) batchMinute = ClockMinute();
}

SccClockBatch::~SccClockBatch() {
  if (isOutermost_) batchMinute.reset();
}

bool SccStatusEntry::IsOlderThan(int minutes, std::int64_t now) const {
  // When the clock was put back, nobody knows the age.
  const std::int64_t age = now - storedAt;
  // With a limit of 5, an entry stored at minute 100 still answers at 105, but not at 106.
  return age < 0 || age > minutes;
}

// The clock is read only for a rule that looks at ages.
SccFreshness::SccFreshness(bool mustBeFresh, int refreshRate)
    : mustBeFresh(mustBeFresh), refreshRate(refreshRate), now(mustBeFresh ? CurrentMinute() : 0) {}

// Without `mustBeFresh`, a stale or old entry answers as well. `version` may be null; otherwise it
// must have room for kSccVersionSize characters.
HRESULT AnswerFromEntry(const SccStatusEntry* entry, const SccFreshness& rule, SccStatus* status,
                        char* version) {
  *status = kSccNotControlled;
  if (version) *version = '\0';
  if (!entry) return kSccStatusUnknown;
  if (rule.mustBeFresh && entry->isStale) return kSccStatusStale;
  if (rule.mustBeFresh && entry->IsOlderThan(rule.refreshRate, rule.now)) return kSccStatusTooOld;
  *status = entry->status;
  if (version) CopyText({version, kSccVersionSize}, entry->version);
  return S_OK;
}

std::optional<SccStatusEntry> SccStatusTable::Find(std::string_view file) const {
  return Read(file, [](const SccStatusEntry* entry) { return entry ? std::optional(*entry) : std::nullopt; });
}

bool SccStatusTable::Store(std::string_view file, SccStatus status, std::optional<std::string_view> version) {
  const std::int64_t now = CurrentMinute();
  const std::lock_guard lock(lock_);
  // Asked under the lock, so that a refresh cancelled before Clear cannot put its results into the
  // emptied table.
  if (RefreshContext::IsCancelled()) return false;
  const std::size_t knownFiles = rows_.size();
  SccStatusEntry& entry = FindOrAdd(file);
  // An unchanged number of rows shows that the file was already known.
  if (status < 0 && rows_.size() == knownFiles) return false;
  if (version) entry.version = *version;
  entry.status = status;
  entry.isStale = false;
  entry.storedAt = now;
  return true;
}

// `storedAt` is left alone: a stale entry is refused before its age is looked at.
void SccStatusTable::Restore(std::string_view file, std::optional<SccStatus> status,
                             std::optional<std::string_view> version) {
  const std::lock_guard lock(lock_);
  SccStatusEntry& entry = FindOrAdd(file);
  entry.status = status.value_or(entry.status);
  if (version) entry.version = *version;
  entry.isStale = true;
}

bool SccStatusTable::MarkRestored(std::string_view file) {
  const std::lock_guard lock(lock_);
  const std::size_t row = RowOf(file);
  if (row == kFree) return false;
  rows_[row].entry.isStale = true;
  return true;
}

void SccStatusTable::Reserve(std::size_t files) {
  const std::lock_guard lock(lock_);
  MakeRoom(files);
  rows_.reserve(files);
}

void SccStatusTable::Clear() {
  const std::lock_guard lock(lock_);
  rows_.clear();
  slots_.clear();
  names_.clear();
  // The block that this pointed into is gone, and with no room left the next name gets a new one.
  nameEnd_ = nullptr;
  nameRoom_ = 0;
}

// The mask replaces a division because the length is a power of two: with 16 slots, hash 31 starts
// at 15 and goes on at 0. The search ends because MakeRoom keeps at least half of the slots free.
std::size_t SccStatusTable::PlaceOf(std::string_view file, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.row == kFree || (slot.hash == hash && EqualsNoCase(rows_[slot.row].file, file))) return i;
  }
}

// The reference holds only until the next file is added, which may move the rows.
SccStatusEntry& SccStatusTable::FindOrAdd(std::string_view file) {
  const std::size_t hash = HashNoCase(file);
  if (!slots_.empty())
    if (const std::size_t row = slots_[PlaceOf(file, hash)].row; row != kFree) return rows_[row].entry;
  // Comes before the slot is looked up for writing, since a larger index puts the files in other
  // places.
  MakeRoom(rows_.size() + 1);
  rows_.push_back({KeepName(file), {.isCacheable = IsCachedFileName(file)}});
  slots_[PlaceOf(file, hash)] = {hash, rows_.size() - 1};
  return rows_.back().entry;
}

// Eight files fit into 16 slots; the ninth needs 18, rounded up to 32. Slots are moved by their
// stored hashes, with no name read again.
void SccStatusTable::MakeRoom(std::size_t files) {
  constexpr std::size_t kFewestSlots = 16;
  if (2 * files <= slots_.size()) return;
  std::vector<Slot> slots(std::max(kFewestSlots, std::bit_ceil(2 * files)));
  const std::size_t mask = slots.size() - 1;
  for (const Slot& slot : slots_) {
    if (slot.row == kFree) continue;
    std::size_t i = slot.hash & mask;
    while (slots[i].row != kFree) i = (i + 1) & mask;
    slots[i] = slot;
  }
  slots_ = std::move(slots);
}

// A name that does not fit starts a new block, and the rest of the old one stays unused. Blocks
// are not enlarged, because the rows point into them.
std::string_view SccStatusTable::KeepName(std::string_view file) {
  constexpr std::size_t kNameBlock = 32 * 1024;
  if (file.size() > nameRoom_) {
    const std::size_t size = std::max(kNameBlock, file.size());
    names_.push_back(std::make_unique_for_overwrite<char[]>(size));
    nameEnd_ = names_.back().get();
    nameRoom_ = size;
  }
  const std::string_view kept(nameEnd_, file.copy(nameEnd_, file.size()));
  nameEnd_ += kept.size();
  nameRoom_ -= kept.size();
  return kept;
}
