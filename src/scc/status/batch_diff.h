#pragma once

#include "scc/manager.h"

/// Finds out which of the `SccFileRecord`s differ from the archive, and writes that into them. A record whose
/// status could not be had is left undecided and to be imported; the first such failure is the result.
HRESULT CompareRecordsWithArchive(CSccManager& manager, VmList* records, IUB_Collection* libraries,
                                  UINT flags);
