#pragma once

// Imports many files at once, in three passes, so that their order does not matter.

#include "api/scc_records.h"
#include "platform/environment.h"

enum class RebuildMode : int { None = 0, Incremental = 1, Full = 2, Migrate = 3 };

/// Imports the `SccFileRecord`s that have `kImport` and no message yet, gives each that fails the message of
/// its pass, and logs a report. True when all of them were imported and compiled; with a rebuild, the compile
/// is judged by that. `changedLibraries` and `owner` are as for `KL_UtilImportFile`. Runs on any thread.
bool Lib_ImportAndCompile(IUB_Environment& environment, VmHash* changedLibraries, HWND owner,
                          const VmList* records, RebuildMode rebuild);
