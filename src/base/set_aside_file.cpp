#include "base/set_aside_file.h"

#include "base/files.h"

namespace {

// A scanner, or a provider's comparison program, may hold a file that was just written for a moment longer.
constexpr int kAttempts = 10;
constexpr DWORD kPauseMilliseconds = 100;

/// A call that failed as it does while another program holds the file is tried again after a pause; any
/// other failure at once, since a full disk or a lost share is not waited for.
void PauseAfter(DWORD error) {
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED)
    Sleep(kPauseMilliseconds);
}

}  // namespace

void DiscardFile(const std::string& path) {
  for (int attempt = 1; !RemoveFile(path) && attempt < kAttempts; ++attempt) PauseAfter(GetLastError());
}

SetAsideFile::SetAsideFile(std::string path) : path_(std::move(path)) {
  const Presence presence = PresenceOf(path_);
  if (presence == Presence::Absent) state_ = State::Pending;
  if (presence != Presence::Present || IsDirectory(path_)) return;
  aside_ = TemporaryNameBeside(path_);
  switch (MoveFileChecked(path_, aside_, 0)) {
    case MoveOutcome::Moved: state_ = State::Pending; break;
    case MoveOutcome::NotMoved: aside_.clear(); break;
    case MoveOutcome::Unknown: state_ = State::Unsure; break;
  }
}

void SetAsideFile::Commit() {
  if (state_ != State::Pending) return;
  state_ = State::Done;
  if (!aside_.empty()) DiscardFile(aside_);
}

bool SetAsideFile::Restore() {
  switch (std::exchange(state_, State::Done)) {
    case State::Done: return true;
    case State::Unsure: return MoveBack(true);
    case State::Pending: break;
  }
  if (!aside_.empty()) return PutBack();
  DiscardFile(path_);
  return true;
}

bool SetAsideFile::PutBack() const {
  for (int attempt = 1;; ++attempt) {
    if (RemoveFile(path_)) return MoveBack(false);
    if (attempt == kAttempts) return false;
    PauseAfter(GetLastError());
  }
}

// A move that replaces nothing is safe to try again where the disk could not tell what the last one did:
// once the file has moved, the next try fails for want of it, and nothing is moved over the name's content.
bool SetAsideFile::MoveBack(bool mayHaveMoved) const {
  for (int attempt = 1;; ++attempt) {
    const MoveOutcome outcome = MoveFileChecked(aside_, path_, 0);
    if (outcome == MoveOutcome::Moved) return true;
    const DWORD error = GetLastError();
    if (mayHaveMoved && error == ERROR_FILE_NOT_FOUND) return true;
    mayHaveMoved = mayHaveMoved || outcome == MoveOutcome::Unknown;
    if (attempt == kAttempts) return false;
    PauseAfter(error);
  }
}
