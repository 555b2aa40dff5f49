#pragma once

#include <string>

#include "platform/scc_provider.h"

/// As in " Status: 3 (CONTROLLED | CHECKED OUT)".
std::string SccStatusText(SccStatus status);

/// As in "VersionNumber | SccDiff".
std::string DiffStrategyText(unsigned strategy);
