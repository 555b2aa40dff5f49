#pragma once

// What the panes of the class browser list: the objects of a page, flat or as an inheritance tree, the
// objects nested in an object, and the member categories of the page.

#include <span>
#include <string_view>

#include "browsers/browser_record.h"

/// The image index of "< Empty List >", which no image list holds.
inline constexpr int kEmptyListImage = 0xFFFE;

/// Which categories of the member pane were open, by category number less one.
struct CategoryExpansionState {
  std::array<bool, 9> isExpanded{};
};

/// The tab, 0 to 5, of the page that lists the outermost object enclosing the shown object. Notes the chain
/// from the shown object outwards and that outermost class in the record.
int BrowseTabForObject(BrowserRecord& record);

/// Refills the left pane with the page's objects, and makes the page the record's.
void BrowseFillObjectPane(BrowseDlgState& state, HWND multiTree, BrowsePage page, bool showHierarchy);
/// The list of the record's page, built on its first use and kept for the dialog's run; null for a page
/// that has none.
BrowseNodeList* BrowseGetObjectList(BrowserRecord& record);
/// Links each node under its direct ancestor when that one is in the list too.
void BrowseBuildHierarchy(BrowserRecord& record, BrowseNodeList& list);

/// Lists the nested objects of the item's node under the item, once.
void BrowseExpandObject(BrowserRecord& record, HWND leftPane, HTREEITEM item);

/// Refills the right pane with the page's member categories.
void BrowseFillCategories(BrowserRecord& record, HWND multiTree, BrowsePage page);
/// True when any category item is expanded.
bool BrowseSaveExpandedCategories(HWND rightPane, CategoryExpansionState& state);
/// Selects and expands the noted categories again, which lists their members.
void BrowseRestoreExpandedCategories(HWND rightPane, const CategoryExpansionState& state);

/// A new node at the end of the list. With a type, the node has that class and its kind.
BrowseNode& BrowseNodeAdd(BrowserRecord& record, BrowseNodeList& list, std::string_view name,
                          const TypeId* type, std::uint32_t count, std::uint16_t memberId);
/// As `BrowseNodeAdd`, keeping the nested objects that are not built-in members of the node's kind.
BrowseNode& BrowseNodeAddNested(BrowserRecord& record, BrowseNodeList& list, std::string_view name,
                                TypeId type, std::span<char* const> nestedNames,
                                std::span<const ClassId> nestedIds, std::uint16_t memberId);

/// One item per node under the parent, in list order; "< Empty List >" for a missing or empty list. With
/// `attach` the items point to their nodes.
void BrowseInsertNodes(HWND tree, const BrowseNodeList* list, HTREEITEM parent, bool attach);
/// The nodes without a parent at the root, each followed by its descendants under it.
void BrowseInsertHierarchy(HWND tree, const BrowseNodeList& list);
HTREEITEM BrowseInsertItem(HWND tree, HTREEITEM parent, int image, std::string_view text, LPARAM data,
                           bool hasChildren);
/// The picture of a kind of object in the left pane's list; 1 for a kind that has none.
int BrowseKindImage(std::uint16_t kind);

/// The outermost ancestor of the item, or the item itself.
HTREEITEM BrowseTopItem(HWND tree, HTREEITEM item);
/// True when the text is that of the string table.
bool BrowseTextIsString(std::string_view text, UINT stringId);

void BrowseMarkRecordpane(BrowseNode& node);
bool BrowseIsRecordpaneNode(const BrowseNode& node);

/// The node of an item, null for a category or "< Empty List >".
BrowseNode* BrowseNodeOf(HWND tree, HTREEITEM item);

/// Orders names by their character codes, case-sensitively, the way every list of the browser is sorted.
int BrowseCompareNames(std::string_view left, std::string_view right);

extern "C" {
/// Compares the texts that the first fields of two records point to, as `BrowseCompareNames` does.
int WINAPI KL_SortAlpha(const void* left, const void* right);
}
