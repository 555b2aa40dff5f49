#pragma once

#include <vector>

#include "base/interface_ptr.h"

namespace host {

using ObjectList = std::vector<UB_InterfacePtr<IUnknown>>;

/// The enumerator holds the elements itself, so it outlasts whatever they were taken from.
HRESULT CreateEnumerator(ObjectList elements, IEnumUnknown** enumerator);

}  // namespace host
