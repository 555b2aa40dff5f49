#pragma once

#include <string>

#include "base/scope_guards.h"

/// Deletes a file that was just written or renamed, and that a scanner may therefore hold for a moment.
void DiscardFile(const std::string& path);

/// Frees a file's name for a scope. Without `Commit` the old file comes back, with its attributes and times,
/// and whatever has taken its place by then is deleted; the name is free again when there was no file. A move
/// that reports failure is judged by what the disk holds afterwards, so the old file is neither left under
/// its temporary name nor put over what nobody knows. The destructor cannot tell anyone where an old file
/// that did not come back waits: a caller that can calls `Restore` itself on every road without `Commit`.
class SetAsideFile : ScopeGuard {
 public:
  explicit SetAsideFile(std::string path);
  ~SetAsideFile() { static_cast<void>(Restore()); }

  /// False when the file is still in its place, or when the disk cannot tell where it is: then nothing is
  /// to be written under its name, and `Restore` brings it back if it did move.
  explicit operator bool() const { return state_ == State::Pending; }

  const std::string& path() const { return path_; }
  /// Where the old file waits; empty when there was none.
  const std::string& asidePath() const { return aside_; }

  /// Deletes the old file.
  void Commit();
  /// Puts the old file back now. False only when it could not be, and so waits, or may wait, under
  /// `asidePath`.
  [[nodiscard]] bool Restore();

 private:
  enum class State {
    Done,     ///< Nothing to put back.
    Pending,  ///< The name is free until `Commit` or `Restore`.
    Unsure,   ///< The disk could not tell whether the file moved aside.
  };

  bool PutBack() const;
  /// `mayHaveMoved` where a move of the file may already have brought it back, or never taken it away.
  bool MoveBack(bool mayHaveMoved) const;

  std::string path_;
  std::string aside_;
  State state_ = State::Done;
};
