#pragma once

#include <string>
#include <vector>

#include "platform/vm_memory.h"
#include "scc/files/local_root.h"

/// Creates those of a target's libraries that do not exist yet, with their folders, and logs each. The
/// target file comes out of the archive, so no library outside the connection's local root is created or
/// kept. A library that is left out leaves `libraries`, and makes the result E_FAIL.
HRESULT Scc_CreateRefreshLibrary(Pool* pool, const LocalRoot& root, std::vector<std::string>& libraries);
inline HRESULT Scc_CreateRefreshLibrary(Pool* pool, const std::string& localRoot,
                                        std::vector<std::string>& libraries) {
  return Scc_CreateRefreshLibrary(pool, LocalRoot(localRoot), libraries);
}
