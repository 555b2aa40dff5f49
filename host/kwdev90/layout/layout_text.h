#pragma once

// A layout as text: "KWTV{0 CLASS{1 state}36 CLASS{1 state}64 }". The panes stand side by side, and the
// number after each is its share of the width. A "}" in a state is written twice.

#include <optional>
#include <string>
#include <vector>

namespace host {

struct PaneLayout {
  std::string viewClass;
  std::string state;
  int share;
};

/// Nothing for a text that is damaged or has no pane.
std::optional<std::vector<PaneLayout>> ParseLayout(std::string_view text);
std::string LayoutText(const std::vector<PaneLayout>& panes);

}  // namespace host
