#pragma once

#include <optional>
#include <string>

#include "scc/provider/provider.h"

/// Fetches the entry's export file into the local project folder and gives its path. Nothing when it fails,
/// or when the name would lead elsewhere.
std::optional<std::string> Scc_GetFile(SccProvider& provider, const std::string& entry, HWND owner);
