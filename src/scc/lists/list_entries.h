#pragma once

#include <string>

#include "api/object_list.h"
#include "base/interface_ptr.h"

using ListEntryPtr = UB_InterfacePtr<IObjectListEntry>;

// `name` and `container` are relative to `base`.
ListEntryPtr Scc_CreateObjectListEntry(std::string base, std::string name);
ListEntryPtr Scc_CreateDirectoryListEntry(std::string base, std::string name, std::string container);
