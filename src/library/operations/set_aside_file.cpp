#include "library/operations/set_aside_file.h"

#include "base/files.h"

namespace {

bool IsAbsent(const std::string& path) {
  return GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
         GetLastError() == ERROR_FILE_NOT_FOUND;
}

}  // namespace

void DiscardFile(const std::string& path) {
  constexpr int kAttempts = 3;
  constexpr DWORD kPauseMilliseconds = 50;
  for (int attempt = 1; !RemoveFile(path) && attempt < kAttempts; ++attempt) Sleep(kPauseMilliseconds);
}

SetAsideFile::SetAsideFile(std::string path) : path_(std::move(path)), isPending_(IsAbsent(path_)) {
  if (isPending_ || IsDirectory(path_)) return;
  aside_ = TemporaryNameBeside(path_);
  isPending_ = MoveFileExA(path_.c_str(), aside_.c_str(), 0);
}

SetAsideFile::~SetAsideFile() {
  if (!isPending_) return;
  if (aside_.empty())
    DiscardFile(path_);
  else
    MoveFileExA(aside_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING);
}

void SetAsideFile::Commit() {
  if (std::exchange(isPending_, false) && !aside_.empty()) DiscardFile(aside_);
}
