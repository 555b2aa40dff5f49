#include "base/text_blocks.h"

#include <algorithm>
#include <utility>

#include "base/result.h"

char* TextBlocks::NewBlock(std::size_t bytes) {
  blocks_.reserve(blocks_.size() + 1);
  blocks_.emplace_back(static_cast<char*>(CheckAllocated(vm_MemAlloc(bytes))));
  return blocks_.back().get();
}

std::string_view TextBlocks::Add(std::string_view text) {
  if (text.empty()) return {};
  if (text.size() > left_) {
    if (text.size() > kLongestShared) {
      char* const alone = NewBlock(text.size());
      std::ranges::copy(text, alone);
      return {alone, text.size()};
    }
    next_ = NewBlock(kBlockBytes);
    left_ = kBlockBytes;
  }
  char* const start = std::exchange(next_, std::ranges::copy(text, next_).out);
  left_ -= text.size();
  return {start, text.size()};
}
