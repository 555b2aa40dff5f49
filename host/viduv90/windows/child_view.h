#pragma once

#include <string_view>

#include "platform/linkage.h"

namespace host {

/// A window of `parent` that shows the object of that name as a painter would show it, small; null when it
/// cannot be made.
HWND CreateChildView(std::string_view object, HWND parent);

}  // namespace host
