#pragma once

#include <functional>

namespace support {

/// Dispatches the messages that are waiting.
void PumpMessages();

/// Dispatches messages until the condition holds; false when it still does not after half a minute.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition);

}  // namespace support
