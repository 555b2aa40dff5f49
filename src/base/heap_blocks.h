#pragma once

#include <cstddef>

/// What the module's stores of many small objects or texts take from the environment's heap at a time. A
/// larger block comes afresh from the system each time, and each of its pages faults in on its first use;
/// blocks this small the heap gives again from the room of those that went.
inline constexpr std::size_t kSharedBlockBytes = 16 * 1024;
