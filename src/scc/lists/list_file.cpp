#include "scc/lists/list_file.h"

#include "base/files.h"
#include "base/result.h"
#include "base/scope_guards.h"
#include "scc/operations/operations.h"

namespace {

constexpr char kChangeComment[] = "Add/Remove objects";
constexpr char kAddComment[] = "New .KWG file";
constexpr LONG kTextFile = 1;
constexpr UINT kReaderQuery = kSccQueryAskProvider | kSccQueryUpdateCache | kSccQueryNeverOutOfDate;
/// A writer is answered also while a refresh runs.
constexpr UINT kWriterQuery = kReaderQuery | kSccQueryDuringRefresh;
constexpr UINT kCheckinQuery = kSccQueryAskProvider | kSccQueryUpdateCache | kSccQueryDuringRefresh;

/// A cancelled operation has not been done either.
HRESULT DoneOrFailed(HRESULT result) { return result == S_OK ? S_OK : E_FAIL; }

}  // namespace

ListFile::ListFile(ISccSourceControl* sourceControl, std::string path)
    : operations_(Query<ISccOperations>(sourceControl)), path_(std::move(path)) {}

void ListFile::Open(bool write, bool fromDisk) {
  if (fromDisk) {
    if (write || path_.empty() || !PathExists(path_)) throw ResultError(E_FAIL);
    isControlled_ = true;  // Read as an existing file, never created.
    Check(vm_RegOpenKeyEx(name_, KEY_READ, root_.put()));
    return;
  }
  if (path_.empty() || !operations_) throw ResultError(E_FAIL);
  const SccStatus status = QueryStatus(write ? kWriterQuery : kReaderQuery);
  // A reader makes do with the local file when the provider does not tell; a writer must know.
  if (write && status == kSccInvalid) throw ResultError(E_FAIL);
  isControlled_ = status != kSccInvalid && status != kSccNotControlled;
  // A list that the user holds may have records that never reached the archive: it is taken as it is.
  isHeld_ = isControlled_ && (status & kSccOutByUser);
  if (isControlled_ && !isHeld_) {
    Fetch(write);
  } else if (write) {
    bytesAtOpen_ = ReadWholeFile(path_);
    if (!bytesAtOpen_ && PathExists(path_)) throw ResultError(E_FAIL);
  }
  isWriting_ = write;
  // The store takes these masks for "existing" and "create".
  Check(vm_RegOpenKeyEx(name_, isControlled_ ? KEY_READ : KEY_WRITE, root_.put()));
}

HRESULT ListFile::Close(bool commit) {
  const ScopeExit forget([&] {
    root_.reset();
    bytesAtOpen_.reset();
    isWriting_ = isDirty_ = isHeld_ = false;
  });
  if (!isWriting_) return S_OK;
  if (!commit || (isControlled_ && !isDirty_)) return Discard();
  if (SUCCEEDED(root_->Flush())) return Commit();
  Discard();
  return E_FAIL;
}

bool ListFile::IsOutOfDate() const {
  if (!PathExists(path_)) return true;
  if (!isControlled_) return false;
  SccStatus status = kSccDiffNotDone;
  operations_->DIFF2002(name_, nullptr, nullptr, kSccDiffConfigured, &status, nullptr);
  return status & (kSccOutOfDate | kSccDiffNotDone);
}

SccStatus ListFile::QueryStatus(UINT query) const {
  SccStatus status = kSccInvalid;
  if (FAILED(operations_->Status2002(1, &name_, query, &status, nullptr, nullptr))) return kSccInvalid;
  return status;
}

void ListFile::Fetch(bool write) {
  HRESULT result = operations_->SccGetLatest(1, &name_, nullptr);
  if (write && SUCCEEDED(result)) {
    result = operations_->SccCheckout(1, &name_, kChangeComment, NoWindowOptions());
    // A check-out can be made and then reported as failed. The list was not the user's before, so one that
    // the provider may hold now is this one, with nothing edited yet: it is let go, which a provider that
    // holds none refuses.
    if (DoneOrFailed(result) != S_OK) operations_->SccUncheckout(1, &name_, NoWindowOptions());
  }
  Check(DoneOrFailed(result));
}

bool ListFile::IsReleased() const {
  const SccStatus status = QueryStatus(kCheckinQuery);
  return status != kSccInvalid && !(status & kSccOutByUser);
}

HRESULT ListFile::Commit() {
  root_.reset();
  if (!isControlled_) {
    LONG fileType = kTextFile;
    return DoneOrFailed(operations_->SccAdd(1, &name_, kAddComment, NoWindowOptions(), &fileType));
  }
  const HRESULT result = DoneOrFailed(operations_->SccCheckin(1, &name_, kChangeComment, NoWindowOptions()));
  // A check-in can be made and then reported as failed: a list that the user no longer holds went in.
  return result == S_OK || IsReleased() ? S_OK : result;
}

HRESULT ListFile::Discard() {
  root_.reset();  // The store writes its changes as it ends.
  if (isControlled_ && !isHeld_)
    return DoneOrFailed(operations_->SccUncheckout(1, &name_, NoWindowOptions()));
  if (!bytesAtOpen_) return RemoveFile(path_) ? S_OK : E_FAIL;
  return ReadWholeFile(path_) == bytesAtOpen_ || WriteWholeFile(path_, *bytesAtOpen_) ? S_OK : E_FAIL;
}
