#pragma once

#include <string>

#include "base/files.h"
#include "base/set_aside_file.h"
#include "platform/vm_library.h"

/// A new, empty library beside another file, which is deleted again unless it is kept or renamed.
class TemporaryLibrary : ScopeGuard {
 public:
  TemporaryLibrary(Pool* pool, std::string_view beside, const char* comment = nullptr)
      : path_(TemporaryNameBeside(beside)), exists_(vm_LibCreate(pool, path_.c_str(), comment) == 0) {}
  ~TemporaryLibrary() {
    // A creation that reported failure may have made the file all the same: the name was no file's before.
    if (!isKept_ && (exists_ || PathExists(path_))) DiscardFile(path_);
  }

  explicit operator bool() const { return exists_; }
  const std::string& path() const { return path_; }

  void Keep() { isKept_ = true; }

 private:
  std::string path_;
  bool exists_;
  bool isKept_ = false;
};
