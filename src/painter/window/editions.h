#pragma once

// What the painter's window offers in each edition. `edition` holds `Edition` bits.

#include <cstdint>
#include <span>

#include "platform/painter_windows.h"

struct WindowResources {
  UINT menuId;
  UINT acceleratorsId;
  std::uint16_t helpTopic;
};
WindowResources WindowResourcesOf(std::uint32_t edition);

/// Empty for an edition or a list that is unknown.
std::span<const std::uint16_t> ToolbarCommands(std::uint32_t edition, ToolbarList list);

struct OptionPages {
  UINT general;
  UINT include;
};
OptionPages OptionPagesOf(std::uint32_t edition);
