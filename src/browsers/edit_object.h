#pragma once

// The class browser's Edit: the selected object opens in the painter of its kind.

#include <string_view>

#include "browsers/browser_record.h"

/// In the flat view a nested object opens the object that contains it. Nothing happens for an object
/// without a painter, one that no library of the application holds, or one that the user leaves closed
/// because someone else has it checked out.
void BrowseEditObject(HWND dialog, const BrowseDlgState& state);

/// Asks the environment's frame to open the entry in the painter of that code; the frame takes the request
/// over. False when there is no frame or the name or the path does not fit the request.
bool BrowseSendOpenRequest(IUB_Environment& environment, UINT painter, std::string_view name,
                           std::string_view library);
