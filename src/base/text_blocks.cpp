#include "base/text_blocks.h"

#include <algorithm>
#include <utility>

#include "base/result.h"

char* TextBlocks::NewBlock(std::size_t bytes) {
  // Room for the block's handle first, so that a block that the heap gave is never lost.
  if (blocks_.size() == blocks_.capacity()) blocks_.reserve(2 * blocks_.size() + 1);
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
    next_ = NewBlock(kSharedBlockBytes);
    left_ = kSharedBlockBytes;
  }
  char* const start = std::exchange(next_, std::ranges::copy(text, next_).out);
  left_ -= text.size();
  return {start, text.size()};
}
