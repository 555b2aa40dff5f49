#pragma once

#include <string>
#include <vector>

#include "platform/scc_provider.h"

/// Owns file names, and shows them as the array that the operations take. The array survives a move.
class NameArray {
 public:
  NameArray() = default;
  explicit NameArray(std::vector<std::string> names) : names_(std::move(names)) {
    pointers_.reserve(names_.size());
    for (const std::string& name : names_) pointers_.push_back(name.c_str());
  }
  NameArray(NameArray&&) = default;
  NameArray& operator=(NameArray&&) = default;

  LONG count() const { return static_cast<LONG>(names_.size()); }
  SccNames data() const { return pointers_.data(); }
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
  std::vector<const char*> pointers_;
};
