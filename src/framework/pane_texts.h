#pragma once

// The texts that a pane makes of its browser: its title and its saved state.

#include <optional>
#include <string>
#include <vector>

#include "api/item.h"

struct PaneTitle {
  std::string label;
  std::optional<std::string> title;  ///< Nothing for an item without a usable location.
};

/// What a pane with this root tells its frame, as in "sub" and "sub in C:\dir". Nothing for a null item and
/// for one without a label.
std::optional<PaneTitle> UB_GetItemTitle(IUB_Item* root);

/// One field of a pane's state: the text in brackets.
std::string View_ParseStateText(std::string_view text);
/// The text of a field cut out of a pane's state, from after its first character up to its last "]".
std::string View_CutStateField(std::string_view field);

/// Each field in brackets, as in "[file://?type=Computer][]".
std::string WritePaneState(const std::vector<std::string>& fields);

/// The fields up to the first that is not closed. A "]" closes a field only before a "[" or the end, since
/// a location may hold one.
std::vector<std::string> ReadPaneState(std::string_view state);
