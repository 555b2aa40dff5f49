#pragma once

// The source that entries had before a command replaced them, to be put back when the user wants it.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "library/file_records.h"
#include "library/transfer/import_and_compile.h"

/// Records whose library could not tell which source it holds.
using RecordSet = std::set<const SccFileRecord*>;

/// What a library holds of an entry, told by the entry's image.
enum class HeldSource {
  Earlier,  ///< The source that the entry had before the command, or no entry where it had none.
  Other,    ///< Another source.
  Unknown,  ///< The library or the image could not be read.
};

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

  /// Imports the images of the records whose library took another source, or may have (those in `unknown`),
  /// and logs each that could not be restored, whose image then stays and is named. A record stays in
  /// `unknown`, or joins it, where its library cannot tell what the put-back did. True when all were
  /// restored.
  bool Scc_RestoreRollbackImages(IUB_Environment& target, HWND owner, const SccFileList& records,
                                 RecordSet& unknown);

  /// Where an import has failed, its store may have been made all the same: the library is asked.
  static HeldSource HeldSourceOf(Pool* pool, const SccFileRecord& record);

  /// Keeps the folder and whatever is left in it.
  void Keep() { kept_ = true; }

 private:
  std::optional<std::string> folder_;
  std::vector<std::string> images_;  ///< Every image written into the folder.
  bool kept_ = false;
};

/// The rebuild mode of a profile value such as "full" or "inc", read at its start.
RebuildMode RebuildModeAtStart(const std::string& value);
