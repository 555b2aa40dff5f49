#pragma once

// What outlasts a connection: the offline cache file, and the versions that libraries record for their
// entries.

#include <string>
#include <vector>

#include "library/source_control_log.h"
#include "scc/status/status_table.h"

/// When it fails, the old file is as it was.
HRESULT SaveOfflineStatusCache(const SccStatusTable& table, const std::string& path, PaneAction firstAction,
                               PaneAction lastAction);

struct RestoreMode {
  bool isOffline;
  bool keepsVersions;
  bool isNewConnection;  ///< The file is then expected to be missing.
};

HRESULT Scc_RestoreOfflineStatusCache(SccStatusTable& table, const std::string& path, RestoreMode mode);

/// Gives the entries of the library their recorded versions. A library that cannot be read is passed over.
void Scc_LoadLibraryMetadata(SccStatusTable& table, Pool* pool, const std::string& library, int logLevel);
