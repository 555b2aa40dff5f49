#pragma once

#include <deque>
#include <string>
#include <vector>

#include "host/vizi90/slim_lock.h"

namespace host {

/// The texts that the status line has shown of late. For any thread.
class StatusLine {
 public:
  void Show(std::string text) {
    const std::lock_guard lock(lock_);
    if (texts_.size() == kTextsKept) texts_.pop_front();
    texts_.push_back(std::move(text));
  }

  std::vector<std::string> Texts() {
    const std::lock_guard lock(lock_);
    return {texts_.begin(), texts_.end()};
  }

 private:
  static constexpr std::size_t kTextsKept = 1000;

  SlimLock lock_;
  std::deque<std::string> texts_;
};

}  // namespace host
