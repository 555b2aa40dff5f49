#pragma once

#include <string>

#include "scc/provider/provider.h"
#include "scc/settings/settings.h"

/// Puts a file into the local project, and answers as `WriteLocalFile` does. Unless the file is written, what
/// was there stays as it was.
HRESULT WriteProjectFile(SccProvider& provider, const CSccSettings& settings, const std::string& path,
                         std::string_view bytes, UINT flags);
