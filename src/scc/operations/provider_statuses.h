#pragma once

// Asks the provider about files, and holds its answers against the status table.

#include <vector>

#include "scc/operations/batches.h"

/// What the provider said of a file.
struct ProviderStatus {
  bool isAnswered = false;
  SccStatus status = kSccInvalid;  ///< With `kSccDiffNotDone` where the file may still differ.
  std::string recordedVersion;     ///< What the status table had.
  std::string revision;  ///< The provider's; of a file that it proves out of date, the recorded one.
};

/// Throws E_FAIL unless there is a provider that can be asked about an open project.
ProviderPtr QueryableProvider(const CSccManager& manager);

/// One answer for each file, as the `SccQueryFlags` want it, and stored when they say so. The files of a
/// query that failed stay unanswered, and their entries in the table as they were.
std::vector<ProviderStatus> AskProvider(CSccManager& manager, FileSpan files, UINT query);
