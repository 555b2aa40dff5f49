#pragma once

// Deletes an object that the library keeps as entries of its own, without a class in the run time.

#include <string>

#include "base/kinds.h"
#include "base/library_file.h"

/// Deletes from the library the object's source, binary data and compiled entry. When this fails the entry
/// that the listing shows the object by stays, so that the object is listed until a second delete finishes
/// it. False also when the library holds neither the source nor the compiled entry.
[[nodiscard]] bool DeleteObjectEntries(Pool* pool, const std::string& library, const std::string& name,
                                       const KindInfo& kind);

/// Deletes the binary data that such a delete left without its source, as in "d_a.srd", so that the next
/// object of the name, brought in without any, does not take it for its own. True when the library holds no
/// binary data without that source afterwards.
[[nodiscard]] bool ClearLeftBinaryData(LibraryFile& library, const std::string& sourceName);
