#pragma once

// The source that entries had before a command replaced them, to be put back when the user wants it.

#include <optional>
#include <string>
#include <vector>

#include "library/file_records.h"
#include "library/transfer/import_and_compile.h"

/// The images lie in a folder of their own, which the command's end deletes unless they are still needed.
class RollbackImages {
 public:
  RollbackImages() = default;
  RollbackImages(const RollbackImages&) = delete;
  RollbackImages& operator=(const RollbackImages&) = delete;
  /// Deletes the images.
  ~RollbackImages();

  /// Gives each record its image, `kNoSource` when its library or entry does not exist yet, or else a
  /// message that keeps it from being imported.
  void Scc_WriteRollbackImages(SccFileList& records);

  /// Imports the images of the records that were imported, and logs each that could not be restored, whose
  /// image then stays. True when all of them were restored.
  bool Scc_RestoreRollbackImages(IUB_Environment& target, HWND owner, const SccFileList& records);

  /// Keeps the folder and whatever is left in it.
  void Keep() { kept_ = true; }

 private:
  std::optional<std::string> folder_;
  std::vector<std::string> images_;  ///< Every image written into the folder.
  bool kept_ = false;
};

/// The rebuild mode of a profile value such as "full" or "inc", read at its start.
RebuildMode RebuildModeAtStart(const std::string& value);
