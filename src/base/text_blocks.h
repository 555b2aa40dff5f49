#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "base/handles.h"
#include "base/heap_blocks.h"
#include "platform/vm_memory.h"

/// Many short texts, kept one after another in a few blocks of the heap (`kSharedBlockBytes`). A text that is
/// added never moves, so a view of it holds for as long as the store stands, and the store never copies what
/// it holds as it grows, as one text that kept them all would.
class TextBlocks {
 public:
  TextBlocks() = default;
  TextBlocks(const TextBlocks&) = delete;
  TextBlocks& operator=(const TextBlocks&) = delete;

  /// A copy of `text` in the store; an empty text takes no room. Throws, adding nothing, where the heap
  /// gives no block.
  std::string_view Add(std::string_view text);

 private:
  /// A text longer than this takes a block of its own, which leaves the room of the current block for the
  /// texts that follow.
  static constexpr std::size_t kLongestShared = kSharedBlockBytes / 8;

  /// On the environment's heap.
  using Block = UniqueHandle<char*, vm_MemFree>;

  char* NewBlock(std::size_t bytes);

  std::vector<Block> blocks_;
  char* next_ = nullptr;  ///< In the last block that texts share.
  std::size_t left_ = 0;
};
