#pragma once

// What the class browser keeps in the profile from one run to the next, where it opens, and the line that
// explains the icon of the selected member.

#include <string>

#include "platform/environment.h"

struct BrowseOptions {
  std::int32_t isRectangleValid;
  std::int32_t x;
  std::int32_t y;
  std::int32_t width;
  std::int32_t height;
  std::int32_t showInherited;
  std::int32_t showLegend;
};

BrowseOptions BrowseReadOptions(IUB_Environment* environment);
/// Stores the dialog's place, moved back onto the desktop when it stands past its right edge, and the flags.
void BrowseSaveOptions(IUB_Environment* environment, HWND dialog, const BrowseOptions& options);
/// The stored place when it is valid, else one of 200 x 200 in the middle of the desktop's upper half.
RECT BrowsePlacement(const BrowseOptions& options);

/// The legend of a member icon under a category of that image; the general line for any other image.
std::string BrowseLegendText(int image, int categoryImage);
/// The legend of the item of the member pane; the general line without one.
std::string BrowseLegendText(HWND tree, HTREEITEM item);
