#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/handles.h"

bool PathExists(const std::string& path);

/// What the disk shows under a name. `Unknown` when it cannot be asked, as on a share that is gone.
enum class Presence { Absent, Present, Unknown };
Presence PresenceOf(const std::string& path);

enum class MoveOutcome { Moved, NotMoved, Unknown };
/// `MoveFileExA`, judged by the disk where it reports failure: a move can be made and then fail, as on a
/// share that is lost after the rename. It was made when the source is gone and the target is there; it was
/// not while the source is there. Otherwise neither name may be trusted. The system's code stays that of the
/// move's failure.
MoveOutcome MoveFileChecked(const std::string& from, const std::string& to, DWORD flags);
bool IsDirectory(const std::string& path);
/// A file of no bytes; false for a folder and for what cannot be looked at.
bool IsEmptyFile(const std::string& path);
/// False also for a file that does not exist.
bool IsReadOnly(const std::string& path);
/// `SetFileAttributesA`, judged by the disk where it reports failure, as a call can be made and then fail.
/// On failure the system's code stays that of the call.
bool SetAttributesChecked(const std::string& path, DWORD attributes);
/// The same for the read-only bit alone.
bool SetReadOnly(const std::string& path, bool readOnly);

/// Both name one file or folder, also when written differently: a short name, a junction or a substituted
/// drive. False when either does not exist.
bool IsSameFile(const std::string& left, const std::string& right);

/// Deletes a file, read-only or not. True when it is gone afterwards, also where the delete reported failure.
bool RemoveFile(const std::string& path);
/// Deletes an empty folder. True when it is gone afterwards, also where the delete reported failure.
bool RemoveFolder(const std::string& path);
/// Makes a folder under a name that is free. True when the folder was made, also where the creation reported
/// failure after making it; a name that is taken fails with ERROR_ALREADY_EXISTS.
bool CreateNewFolder(const std::string& path);

/// What a listing tells of a file or folder, as it was when the folder was read.
struct FolderEntry {
  std::string name;
  DWORD attributes;
  FILETIME lastWriteTime{};
  std::uint64_t size = 0;

  bool isDirectory() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
};

/// Everything in the folder but "." and ".."; nothing when it cannot be listed to its end.
std::optional<std::vector<FolderEntry>> ListFolder(const std::string& folder);

/// Nothing unless every byte could be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

/// Writes a file beside its target under a name of its own and moves it into place on `Commit`. Until that
/// succeeds the target is as it was, and nothing is left behind but, where the disk refuses its delete, the
/// unfinished file under its own name. A read-only target is not replaced; where none stood, a file that
/// appears meanwhile is not either. A path that names a device, or one that cannot be looked at, is refused.
class FileReplacement {
 public:
  explicit FileReplacement(std::string target);
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();

  bool hasOldFile() const { return hasOldFile_; }

  /// A failure shows in `Commit`.
  void Write(std::string_view bytes);
  /// For a writer that wants the file's handle, and answers whether it wrote everything.
  template <class Writer>
  void WriteWith(Writer write) {
    if (!error_ && !write(file_.get())) NoteFailure();
  }
  [[nodiscard]] bool Commit();

  /// The system's code for the first failure.
  DWORD error() const { return error_; }

 private:
  bool LookAtTarget();
  void CreateUnfinishedFile();
  void MoveIntoPlace();
  void NoteFailure();

  std::string target_;
  std::string unfinished_;  ///< The file that is being written; empty when there is none.
  KernelHandle file_;
  bool hasOldFile_ = false;
  DWORD error_ = ERROR_SUCCESS;
};

/// While one lives on a thread, a replacement there writes the new file in a folder of the batch's own inside
/// the target's folder, made at its first use there and removed at the batch's end.
/// Under Wine a name that a folder lacks is looked for through the whole folder, so a run of replacements in
/// a large folder, each under a new name beside its target, would cost the square of the folder's size.
class ReplacementBatch {
 public:
  ReplacementBatch();
  ~ReplacementBatch();
  ReplacementBatch(const ReplacementBatch&) = delete;
  ReplacementBatch& operator=(const ReplacementBatch&) = delete;

  /// Where the batch of this thread writes the new files of `folder`; empty without a batch, and where the
  /// batch could not make its folder there.
  static std::string WorkFolderIn(std::string_view folder);

 private:
  struct WorkFolder {
    std::string of;
    std::string path;  ///< Empty when it could not be made.
  };

  bool isOutermost_;
  std::vector<WorkFolder> folders_;
};

/// Copies a file over another that exists: the copy is made beside the target under a name that no file has,
/// and replaces the target once it is complete. On failure the target is as it was.
[[nodiscard]] bool ReplaceWithCopy(const std::string& source, const std::string& target);

[[nodiscard]] bool WriteWholeFile(const std::string& path, std::string_view bytes);

/// A name that nothing has yet, in the same folder as `path`.
std::string TemporaryNameBeside(std::string_view path);
