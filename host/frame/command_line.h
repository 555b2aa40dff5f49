#pragma once

// What the frame program is told on its command line: `kwframe [--edition NAME[+NAME...]] [WORKSPACE]`.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace host {

struct FrameOptions {
  std::uint32_t edition;  ///< The environment's edition bits.
  std::string workspace;  ///< Empty for the last one.
};

/// Nothing for a line that names an unknown edition or option; `problem` then says why.
std::optional<FrameOptions> ReadCommandLine(std::span<char* const> arguments, std::string& problem);

}  // namespace host
