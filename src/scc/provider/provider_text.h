#pragma once

#include <array>

#include "base/text.h"
#include "platform/scc_provider.h"

/// A text that a provider may rewrite: as long as the interface lets it write a path, and read back no
/// further than that, whether or not it ended the text.
class ProviderText {
 public:
  explicit ProviderText(std::string_view text = {}) { CopyText(buffer_, text); }

  char* data() { return buffer_.data(); }
  std::string Text(std::size_t longest = kSccPathLength) const {
    return std::string(CutText(FieldText(buffer_), longest));
  }

 private:
  std::array<char, kSccPathLength + 1> buffer_{};
};
