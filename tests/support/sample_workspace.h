#pragma once

#include <string>

namespace support {

/// Makes a copy of samples/harbor in the sandbox's folder "harbor", with its libraries, and gives the
/// workspace file, which is not open. Its targets are "harbor\orders\orders.kwt", with orders.kwl and
/// customers.kwl, and "harbor\warehouse\warehouse.kwt", with warehouse.kwl; both end with
/// "harbor\shared\foundation.kwl".
std::string MakeSampleWorkspace();

}  // namespace support
