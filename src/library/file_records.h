#pragma once

// The entries of a source-control operation, and the files that stand for them.

#include <optional>
#include <string>
#include <vector>

#include "api/scc_records.h"
#include "base/pool.h"

/// The file of an entry such as "w_main.srw": beside its library. Nothing for a library without a folder,
/// and for a name that would lead out of it.
std::optional<std::string> Lib_EntryFilePath(std::string_view library, std::string_view entryName);

/// Whether an entry that the library does not hold has no version, or one that cannot be read.
enum class AbsentEntry { Unreadable, HasNone };

/// The version that the library records for the entry, empty for none; nothing where it cannot be read. A
/// store of versions that reported failure may have done its work all the same.
std::optional<std::string> Lib_RecordedVersion(Pool* pool, const char* library, const char* entryName,
                                               AbsentEntry absent = AbsentEntry::Unreadable);
inline std::optional<std::string> Lib_RecordedVersionOf(Pool* pool, const SccFileRecord& record,
                                                        AbsentEntry absent = AbsentEntry::Unreadable) {
  return Lib_RecordedVersion(pool, record.library, record.fileName, absent);
}
/// Takes the version off the record's entry. True when its library holds none for it afterwards, also where
/// the store reported failure.
bool Lib_ClearRecordedVersion(Pool* pool, const SccFileRecord& record);

/// Frees the list, which may be null, with its records and their texts.
void Scc_FreeFileRecords(Pool* pool, VmList* records);

/// Owns a list of `SccFileRecord`. Set a record's texts with `SetPoolText` and `pool()`.
class SccFileList {
 public:
  explicit SccFileList(Pool* pool) : SccFileList(pool, MakeList(pool).release()) {}
  /// Takes over a list of that pool, or null.
  SccFileList(Pool* pool, VmList* records) : list_(records, {pool}) {}

  SccFileRecord& Add(std::string_view fileName, std::string_view library, std::string_view localPath,
                     std::uint32_t flags = 0);

  std::vector<SccFileRecord*> records() const { return ListItems<SccFileRecord>(get()); }
  bool empty() const { return !list_ || !list_->first; }

  Pool* pool() const { return list_.get_deleter().pool; }
  VmList* get() const { return list_.get(); }
  [[nodiscard]] VmList* release() { return list_.release(); }

 private:
  struct Deleter {
    Pool* pool;
    void operator()(VmList* records) const { Scc_FreeFileRecords(pool, records); }
  };

  std::unique_ptr<VmList, Deleter> list_;
};
