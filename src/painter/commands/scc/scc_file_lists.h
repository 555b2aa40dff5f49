#pragma once

// The files that a source-control command hands to the provider, and the entries that they stand for.

#include <string>
#include <vector>

#include "api/item.h"
#include "library/file_records.h"
#include "painter/pane/pane.h"

struct SccCommandFiles {
  explicit SccCommandFiles(Pool* pool) : records(pool) {}

  /// One for each chosen item that has a file, in their order. An entry's is its export file.
  std::vector<std::string> names;
  std::vector<bool> isEntry;
  std::vector<ItemPtr> items;
  /// One for each entry, in the same order as their names.
  SccFileList records;
  /// Those of the entries, each once whatever its case.
  std::vector<std::string> libraries;

  std::size_t entryCount() const { return records.records().size(); }
};

/// An item without a file of its own, and an entry without a kind, are left out.
SccCommandFiles Scc_BuildFileLists(const CUB_View& pane, const std::vector<ItemPtr>& items);
