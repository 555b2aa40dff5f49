#pragma once

// Lists of `SccFileRecord`, made in a pool as the environment's callers make them for source control.

#include <string_view>
#include <vector>

#include "api/scc_records.h"
#include "base/pool.h"

class FileRecords {
 public:
  explicit FileRecords(Pool* pool) : pool_(pool), list_(MakeList(pool)) {}
  FileRecords(const FileRecords&) = delete;
  FileRecords& operator=(const FileRecords&) = delete;
  ~FileRecords();

  /// A record of the file, with no name and no library.
  SccFileRecord& Add(std::string_view localPath);
  VmList* get() const { return list_.get(); }
  /// Gives the list away, with its records.
  VmList* release();
  const std::vector<SccFileRecord*>& records() const { return records_; }

 private:
  Pool* pool_;
  ListHandle list_;
  std::vector<SccFileRecord*> records_;
};
