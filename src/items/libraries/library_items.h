#pragma once

// Libraries and what lists them. A category takes its parent's location.

#include "api/object_kinds.h"
#include "base/item_properties.h"

ItemPtr UB_CreateLibraryRootItemWithComment(IUB_ServiceContainer* services, const Location& location,
                                            std::string comment);

/// The entries of one kind in a library.
ItemPtr UB_CreateEntryFolderItem(IUB_ServiceContainer* services, const Location& location,
                                 const KindInfo& kind);

/// The libraries in a folder that can be opened.
ItemPtr UB_CreateLibrariesFolderItem(IUB_ServiceContainer* services, const Location& location);

/// The library list of the current application, and the category of its libraries.
ItemPtr UB_CreateLibraryListItem(IUB_ServiceContainer* services,
                                 const Location& location = {kFileService, ""});
ItemPtr UB_CreateLibraryListLibrariesFolderItem(IUB_ServiceContainer* services,
                                                const Location& location = {kFileService, ""});
