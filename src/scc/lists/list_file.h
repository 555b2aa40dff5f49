#pragma once

#include <optional>
#include <string>

#include "api/source_control.h"
#include "scc/settings/key_values.h"

/// The file of an object list on its way out of the archive and back in.
class ListFile {
 public:
  ListFile(ISccSourceControl* sourceControl, std::string path);

  /// Null while the file is closed.
  IUB_SettingsKey* root() const { return root_.get(); }
  bool isWriting() const { return isWriting_; }

  /// The file must be closed. Throws when it fails; `Close` then undoes what was done. A list that is read
  /// `fromDisk` is taken as it lies in the local project, and must be there.
  void Open(bool write, bool fromDisk = false);
  void MarkDirty() { isDirty_ = true; }
  /// The keys below the root must have been released.
  HRESULT Close(bool commit);

  /// As of the last `Open`.
  bool IsOutOfDate() const;

 private:
  /// The provider's answer, `kSccInvalid` where it gives none.
  SccStatus QueryStatus(UINT query) const;
  /// Whether the provider tells that the user no longer holds the list.
  bool IsReleased() const;
  void Fetch(bool write);
  HRESULT Commit();
  HRESULT Discard();

  UB_InterfacePtr<ISccOperations> operations_;
  const std::string path_;
  const char* const name_ = path_.c_str();  ///< As an array of one.
  KeyPtr root_;
  bool isControlled_ = false;
  bool isHeld_ = false;  ///< The user had it checked out before it was opened.
  bool isWriting_ = false;
  bool isDirty_ = false;
  std::optional<std::string> bytesAtOpen_;  ///< Of a file that is not controlled or held; nothing when new.
};
