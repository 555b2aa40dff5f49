#pragma once

// What is selected in a pane, and the records that the library services take for it.

#include <string_view>
#include <vector>

#include "api/item_records.h"
#include "library/entry_records.h"
#include "painter/pane/pane.h"

/// In the order in which they are shown. They stay valid when the pane is refreshed.
std::vector<ItemPtr> View_SelectedItems(const CUB_View& pane);
/// The path of every selected item as a string object, in the order of `View_SelectedItems`; empty when
/// they cannot be gathered.
UB_InterfacePtr<IEnumUnknown> View_SelectedPaths(const CUB_View& pane);
/// Empty when nothing is selected.
ItemPtr View_GetFirstSelected(const CUB_View& pane);
/// Empty for the root, and for an item that the pane does not show.
ItemPtr View_ParentOf(const CUB_View& pane, IUB_Item* item);

/// Selects the item at the location, if the pane can reach it from its root; false when it cannot.
bool View_NavigateTo(const CUB_View& pane, std::string_view url);

/// Takes the item's node or row out of every pane of the painter.
void View_RemoveFromPanes(const CUB_View& pane, ItemPtr item);

/// The item's record. Its `libraryRecord` is that of its parent in the pane, and so on up to the root.
UtilEntryPtr View_RefreshItemChain(const CUB_View& pane, IUB_Item* item);

/// The record of a Recordpane that belongs to a window: "w_main@1.rpo" for part 1 of "w_main.win".
UtilEntryPtr View_NewRecordpaneEntry(const CUB_View& pane, const UtilEntry& window, int part);
