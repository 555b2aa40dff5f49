#pragma once

#include <string>

/// Gets a web target and the files that its object list names out of the archive, and adds the target to the
/// workspace. `path` may be relative to the local root. False unless all of that was done.
bool Scc_FetchWebTarget(const std::string& path);
