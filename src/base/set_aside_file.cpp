#include "base/set_aside_file.h"

#include "base/files.h"

namespace {

// A scanner, or a provider's comparison program, may hold a file that was just written for a moment longer.
constexpr int kAttempts = 10;
constexpr DWORD kPauseMilliseconds = 100;

}  // namespace

void DiscardFile(const std::string& path) {
  for (int attempt = 1; !RemoveFile(path) && attempt < kAttempts; ++attempt) Sleep(kPauseMilliseconds);
}

SetAsideFile::SetAsideFile(std::string path) : path_(std::move(path)) {
  const Presence presence = PresenceOf(path_);
  if (presence == Presence::Absent) isPending_ = true;
  if (presence != Presence::Present || IsDirectory(path_)) return;
  aside_ = TemporaryNameBeside(path_);
  const MoveOutcome outcome = MoveFileChecked(path_, aside_, 0);
  isPending_ = outcome == MoveOutcome::Moved;
  if (outcome == MoveOutcome::NotMoved) aside_.clear();
}

void SetAsideFile::Commit() {
  if (std::exchange(isPending_, false) && !aside_.empty()) DiscardFile(aside_);
}

bool SetAsideFile::Restore() {
  if (!std::exchange(isPending_, false)) return true;
  if (!aside_.empty()) return PutBack();
  DiscardFile(path_);
  return true;
}

bool SetAsideFile::PutBack() const {
  for (int attempt = 1;; ++attempt) {
    if (RemoveFile(path_)) {
      const MoveOutcome outcome = MoveFileChecked(aside_, path_, 0);
      if (outcome != MoveOutcome::NotMoved) return outcome == MoveOutcome::Moved;
    }
    if (attempt == kAttempts) return false;
    Sleep(kPauseMilliseconds);
  }
}
