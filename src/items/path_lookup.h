#pragma once

// The lookups of api/item_lookup.h by path, so that a listing asks once for all of its items.

#include "api/painter.h"
#include "base/workspace_targets.h"

bool IsTargetLibrary(const PainterService* painter, const std::string& library);

/// The first target whose root folder holds the path.
TargetPtr FolderTargetOf(const PainterService* painter, std::string_view path);
