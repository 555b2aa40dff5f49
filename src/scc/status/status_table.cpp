#include "scc/status/status_table.h"

#include <chrono>

#include "api/source_control.h"
#include "base/text.h"
#include "platform/vm_dates.h"
#include "scc/refresh_context.h"
#include "scc/status/cache_file.h"

namespace {

/// The minute of the clock batch that runs on this thread.
thread_local std::optional<std::int64_t> batchMinute;

std::int64_t ClockMinute() {
  using namespace std::chrono;
  VmDateTime now{};
  vm_GetCurrentDateTime(&now);
  const sys_days date = year(now.year + 1900) / (now.month + 1) / now.day;
  return (date.time_since_epoch() + hours(now.hour) + minutes(now.minute)).count();
}

std::int64_t CurrentMinute() { return batchMinute ? *batchMinute : ClockMinute(); }

}  // namespace

SccClockBatch::SccClockBatch() : isOutermost_(!batchMinute) {
  if (isOutermost_) batchMinute = ClockMinute();
}

SccClockBatch::~SccClockBatch() {
  if (isOutermost_) batchMinute.reset();
}

bool SccStatusEntry::IsOlderThan(int minutes, std::int64_t now) const {
  // When the clock was put back, nobody knows the age.
  const std::int64_t age = now - storedAt;
  return age < 0 || age > minutes;
}

SccFreshness::SccFreshness(bool mustBeFresh, int refreshRate)
    : mustBeFresh(mustBeFresh), refreshRate(refreshRate), now(mustBeFresh ? CurrentMinute() : 0) {}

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
  if (RefreshContext::IsCancelled()) return false;
  const std::size_t knownFiles = entries_.size();
  SccStatusEntry& entry = FindOrAdd(file);
  if (status < 0 && entries_.size() == knownFiles) return false;
  if (version) entry.version = *version;
  entry.status = status;
  entry.isStale = false;
  entry.storedAt = now;
  return true;
}

void SccStatusTable::Restore(std::string_view file, std::optional<SccStatus> status,
                             std::optional<std::string_view> version) {
  const std::lock_guard lock(lock_);
  SccStatusEntry& entry = FindOrAdd(file);
  entry.status = status.value_or(entry.status);
  if (version) entry.version = *version;
  entry.isStale = true;
}

bool SccStatusTable::MarkRestored(std::string_view file) {
  const std::string key = ToLower(file);
  const std::lock_guard lock(lock_);
  const auto found = positions_.find(key);
  if (found == positions_.end()) return false;
  entries_[found->second].isStale = true;
  return true;
}

void SccStatusTable::Reserve(std::size_t files) {
  const std::lock_guard lock(lock_);
  entries_.reserve(files);
  positions_.reserve(files);
}

void SccStatusTable::Clear() {
  const std::lock_guard lock(lock_);
  entries_.clear();
  positions_.clear();
}

SccStatusEntry& SccStatusTable::FindOrAdd(std::string_view file) {
  std::string key = ToLower(file);
  if (const auto found = positions_.find(key); found != positions_.end()) return entries_[found->second];
  entries_.push_back({.file = std::string(file), .isCacheable = IsCachedFileName(file)});
  try {
    positions_.emplace(std::move(key), entries_.size() - 1);
  } catch (...) {
    entries_.pop_back();
    throw;
  }
  return entries_.back();
}
