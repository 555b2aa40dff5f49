#pragma once

// The lines in which the results of a search are shown: in the results dialog's list, and in the
// environment's output pane. Plain functions of the state block's results and options.

#include <string>
#include <vector>

#include "api/entry_search.h"
#include "api/painter_state.h"
#include "platform/output_window.h"

struct SearchLocation;

/// A line of the results list, and the place whose block it belongs to.
struct ResultListLine {
  std::string text;
  SearchLocation* location;
};

/// Also writes every location's first and last index in the list.
std::vector<ResultListLine> ResultListLines(const PainterStateBlock& state);

/// Writes a line for every line found, each leading to its place.
void Search_WriteOutputPane(const PainterStateBlock& state, IUB_OutputPane& pane);
