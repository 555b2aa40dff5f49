#pragma once

#include <string>

#include "base/scope_guards.h"

/// Deletes a file that was just written or renamed, and that a scanner may therefore hold for a moment.
void DiscardFile(const std::string& path);

/// Frees a file's name for a new file. Without `Commit` the old file comes back, or the name stays free when
/// there was none.
class SetAsideFile : ScopeGuard {
 public:
  explicit SetAsideFile(std::string path);
  ~SetAsideFile();

  /// False when the file could not be moved, and so is still in its place.
  explicit operator bool() const { return isPending_; }

  /// Deletes the old file.
  void Commit();

 private:
  std::string path_;
  std::string aside_;  ///< Empty when there was no file.
  bool isPending_;
};
