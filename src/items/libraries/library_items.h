/*
 * Declares the functions that create the tree items for libraries, for the folders that hold their
 * entries and for the library list. Two templates fix the kind of entry at compile time, look up
 * its KindInfo and hand it to a general creator, so the kinds differ only in that record. The
 * constants below them give each kind a plain name for both creators. The container and the
 * location pass through unchanged.
 */
#pragma once

// Libraries and what lists them. A category takes its parent's location.

#include <memory>

#include "api/item_creators.h"
#include "api/object_kinds.h"
#include "base/item_properties.h"
#include "base/kinds.h"

// Takes the comment by value, so a caller that has finished with its string can move it in.
ItemPtr UB_CreateLibraryRootItemWithComment(IUB_ServiceContainer* services, const Location& location,
                                            std::string comment);

/// The entries of one kind in a library.
ItemPtr UB_CreateEntryFolderItem(IUB_ServiceContainer* services, const Location& location,
                                 const KindInfo& kind);

/// The entry "object" of the library "path", and the folder of a library's entries, of one kind.
template <EntryKind kind>
ItemPtr UB_CreateKindEntryItem(IUB_ServiceContainer* services, const Location& location) {
  // The result of FindKind is dereferenced without a test, so a kind used as the template argument
  // must be one that FindKind knows.
  return UB_CreateEntryItem(services, location, *FindKind(kind));
}
// The folder counterpart of the template above: the same lookup and the same precondition, but the
// record goes to the creator of the folder.
template <EntryKind kind>
ItemPtr UB_CreateKindFolderItem(IUB_ServiceContainer* services, const Location& location) {
  return UB_CreateEntryFolderItem(services, location, *FindKind(kind));
}

// These names are constant function pointers, not functions. The template argument picks a single
// function, which lets `auto` deduce the type, and `inline` lets many source files include the
// header and share one constant. They all have one type, so they can stand in a table or be passed
// where a creator is expected.
inline constexpr auto UB_CreateApplicationEntryItem = UB_CreateKindEntryItem<EntryKind::Application>;
inline constexpr auto UB_CreateMenuEntryItem = UB_CreateKindEntryItem<EntryKind::Menu>;
inline constexpr auto UB_CreateWindowEntryItem = UB_CreateKindEntryItem<EntryKind::Window>;
inline constexpr auto UB_CreateUserObjectEntryItem = UB_CreateKindEntryItem<EntryKind::UserObject>;
inline constexpr auto UB_CreateFunctionEntryItem = UB_CreateKindEntryItem<EntryKind::Function>;
inline constexpr auto UB_CreateStructureEntryItem = UB_CreateKindEntryItem<EntryKind::Structure>;
inline constexpr auto UB_CreateRecordpaneEntryItem = UB_CreateKindEntryItem<EntryKind::Recordpane>;
inline constexpr auto UB_CreateQueryEntryItem = UB_CreateKindEntryItem<EntryKind::Query>;
inline constexpr auto UB_CreatePipelineEntryItem = UB_CreateKindEntryItem<EntryKind::Pipeline>;
inline constexpr auto UB_CreateProjectEntryItem = UB_CreateKindEntryItem<EntryKind::Project>;
inline constexpr auto UB_CreateProxyEntryItem = UB_CreateKindEntryItem<EntryKind::Proxy>;

// The folders take the same kinds in the same order as the entries above. A new kind needs a line
// in both lists.
inline constexpr auto UB_CreateApplicationsFolderItem = UB_CreateKindFolderItem<EntryKind::Application>;
inline constexpr auto UB_CreateMenusFolderItem = UB_CreateKindFolderItem<EntryKind::Menu>;
inline constexpr auto UB_CreateWindowsFolderItem = UB_CreateKindFolderItem<EntryKind::Window>;
inline constexpr auto UB_CreateUserObjectsFolderItem = UB_CreateKindFolderItem<EntryKind::UserObject>;
inline constexpr auto UB_CreateFunctionsFolderItem = UB_CreateKindFolderItem<EntryKind::Function>;
inline constexpr auto UB_CreateStructuresFolderItem = UB_CreateKindFolderItem<EntryKind::Structure>;
inline constexpr auto UB_CreateRecordpanesFolderItem = UB_CreateKindFolderItem<EntryKind::Recordpane>;
inline constexpr auto UB_CreateQueriesFolderItem = UB_CreateKindFolderItem<EntryKind::Query>;
inline constexpr auto UB_CreatePipelinesFolderItem = UB_CreateKindFolderItem<EntryKind::Pipeline>;
inline constexpr auto UB_CreateProjectsFolderItem = UB_CreateKindFolderItem<EntryKind::Project>;
inline constexpr auto UB_CreateProxiesFolderItem = UB_CreateKindFolderItem<EntryKind::Proxy>;

/// The libraries in a folder that can be opened.
ItemPtr UB_CreateLibrariesFolderItem(IUB_ServiceContainer* services, const Location& location);

/// The library list of the current application, and the category of its libraries.
ItemPtr UB_CreateLibraryListItem(IUB_ServiceContainer* services,
                                 const Location& location = {kFileService, ""});
// Without a location the item gets the file service and an empty path. Default arguments belong to
// the declaration, so a call through a pointer to this function has to pass the location itself.
ItemPtr UB_CreateLibraryListLibrariesFolderItem(IUB_ServiceContainer* services,
                                                const Location& location = {kFileService, ""});
