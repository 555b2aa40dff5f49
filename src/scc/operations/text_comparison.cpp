#include "scc/operations/text_comparison.h"

#include <algorithm>
#include <ranges>

namespace {

constexpr std::size_t kSizeTolerance = 5;
constexpr std::size_t kBlockSize = 5000;

// None of these bytes is ever the second of a double-byte character.
bool IsSignificant(char byte) { return byte != ' ' && byte != '\t' && byte != '\r' && byte != '\n' && byte; }

bool EqualWithoutBlanks(std::string_view left, std::string_view right) {
  return left == right || std::ranges::equal(left | std::views::filter(IsSignificant),
                                             right | std::views::filter(IsSignificant));
}

std::string_view TakeBlock(std::string_view& bytes) {
  const std::string_view block = bytes.substr(0, kBlockSize);
  bytes.remove_prefix(block.size());
  return block;
}

bool Scc_CompareFileBlocks(std::string_view file, std::string_view text) {
  while (file.size() > kBlockSize)
    if (!EqualWithoutBlanks(TakeBlock(file), TakeBlock(text))) return false;
  return EqualWithoutBlanks(file, text);
}

}  // namespace

bool HoldsExportText(std::string_view file, std::string_view text) {
  return std::max(file.size(), text.size()) - std::min(file.size(), text.size()) <= kSizeTolerance &&
         Scc_CompareFileBlocks(file, text);
}
