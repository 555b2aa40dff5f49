#pragma once

// Deletes an object that the library keeps as entries of its own, without a class in the run time.

#include <string>

#include "base/kinds.h"
#include "base/library_file.h"

/// Deletes from the library the object's compiled entry, binary data and source. When this fails the source
/// and the binary data are as they were, and only the compiled entry, which can be made again from them, may
/// be gone. False also when the library holds neither the source nor the compiled entry.
[[nodiscard]] bool DeleteObjectEntries(Pool* pool, const std::string& library, const std::string& name,
                                       const KindInfo& kind);
