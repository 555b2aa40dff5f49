#pragma once

#include <string>

#include "base/scope_guards.h"

/// Moves a file, with its attributes and times, out of the way for a scope. Whatever has taken its place by
/// then is deleted. False when it could not be moved.
class [[nodiscard]] FileSetAside : ScopeGuard {
 public:
  explicit FileSetAside(std::string path);
  ~FileSetAside();

  explicit operator bool() const { return isAside_; }

 private:
  bool PutBack() const;

  std::string path_;
  std::string aside_;
  bool isAside_;
};
