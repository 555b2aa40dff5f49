#pragma once

// The offline status cache file: a line "file,status" or "file,status,version" for each file.

#include <string>
#include <vector>

#include "platform/scc_provider.h"

inline constexpr std::string_view kCacheExtension = "kwc";

struct CacheLine {
  std::string_view file;
  SccStatus status;
  std::string_view version;

  bool operator==(const CacheLine&) const = default;
};

/// False for a workspace file, which the cache never holds, and for a name that would not be read back as it
/// is.
bool IsCachedFileName(std::string_view file);

/// The file is one that IsCachedFileName accepts. A version is cut at its first line end.
void AppendCacheLine(std::string& text, const CacheLine& line);

/// The lines point into `text`. Damaged ones are left out, and so is a last one that lost its end: its status
/// or version may be cut.
std::vector<CacheLine> ParseCacheFile(std::string_view text);
