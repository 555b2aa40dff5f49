#pragma once

// The sandbox's side of user.h.

#include <string>
#include <vector>

namespace support {

/// Takes over the calls by which the module and the stand-in ask the user. Done once.
void InterceptUserInterface();

/// What did not go as expected. The next script starts empty.
std::vector<std::string> EndUserScript();

}  // namespace support
