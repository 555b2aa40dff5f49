/*
 * Builds the object lists behind the browser's left pane and puts them into the trees. A page's
 * list is built at first request and kept in the browser record; after that, fills of the pane
 * only insert items again. An attached tree item carries the address of its node, so the lists
 * must outlive the items. Nested objects are looked up when an item is expanded, and the hierarchy
 * view links nodes of the same flat list to one another. The right pane's categories have no nodes
 * here and are recognised by their label text.
 */
#include "browsers/object_lists.h"

#include <mbstring.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "base/messages.h"
#include "base/runtime_block.h"
#include "base/scope_guards.h"
#include "base/string_table.h"
#include "base/text.h"
#include "browsers/browse_pages.h"
#include "browsers/member_lists.h"
#include "browsers/multi_tree.h"
#include "items/members/object_browser.h"
#include "platform/vm_session.h"
#include "resources/browsers/browser_ids.h"
#include "resources/library/library_ids.h"

namespace {

/// The kind by which the run time marks the objects that the User Object tab shows. It is not the kind of
/// a user object's class.
constexpr std::uint16_t kUserObjectTabKind = 0x4063;

HWND PaneOf(HWND multiTree, WPARAM which) {
  return reinterpret_cast<HWND>(SendMessageA(multiTree, MTM_GETPANE, which, 0));
}

// Null when the record has no environment; Resolve, BrowseNodeAdd and BrowseTabForObject test for
// that before they ask about a class.
Runtime* RuntimeOf(const BrowserRecord& record) {
  return record.environment ? record.environment->runtime : nullptr;
}

ClassHandle ApplicationGroup(const BrowserRecord& record) { return ClassHandleOf(record.applicationType); }

// Moves only the owning pointers, so node addresses held elsewhere stay valid. Nodes with equal
// names keep the order in which they were added.
void SortByName(BrowseNodeList& list) {
  std::ranges::stable_sort(list, [](const auto& left, const auto& right) {
    return BrowseCompareNames(left->name, right->name) < 0;
  });
}

/// Gives an unresolved node the class of its name, when the run time knows one.
void Resolve(Runtime* runtime, BrowseNode& node) {
  // When the lookup fails, the type stays as it was, so callers test IsClass again afterwards.
  if (IsClass(node.type) || !runtime) return;
  const std::uint16_t found = vm_ClassFind(runtime, nullptr, node.name.c_str(), node.kind);
  if (found != kClassNotFound) node.type = vm_ClassGetDescriptor(runtime, found, node.name.c_str());
}

void AddObjectsOfKind(BrowserRecord& record, const BrowseTab& tab, BrowseNodeList& list) {
  const WaitCursor wait;
  ShowStatus(record.environment, IDS_LOADING_OBJECTS, LoadText(tab.label));
  Runtime* runtime = RuntimeOf(record);
  // Not a real count: 1 merely makes the item expandable before its nested objects are known, and
  // GatherNested later replaces it with the true number. Structures get 0 and so no expand button.
  const std::uint32_t count = tab.page == BrowsePage::Structure ? 0 : 1;
  int found = 0;
  const auto names = OwnRuntimeBlock(runtime, ListApplicationObjects(runtime, tab.kind, &found));
  // Holds views of the listing's own strings, not copies. A name that the run time lists twice
  // gets one node, from its first occurrence.
  std::unordered_set<std::string_view> seen;
  for (int i = 0; names && i < found; ++i) {
    if (!seen.insert(names.get()[i]).second) continue;
    // Without a type, BrowseNodeAdd can't ask for the kind, so it is set here, and before
    // BrowseMarkRecordpane, which tests it. The class itself is looked up later by Resolve, on
    // expansion or when the hierarchy is built.
    BrowseNode& node = BrowseNodeAdd(record, list, names.get()[i], nullptr, count, kNoMemberId);
    node.kind = tab.kind;
    if (tab.page == BrowsePage::Recordpane) BrowseMarkRecordpane(node);
  }
  // The shown object gets an entry under the untitled label. That label is no class name, so the
  // type is set directly from outermostClass, which BrowseTabForObject determines; with a class in
  // place, Resolve does no lookup by name.
  if (record.shownObject) {
    BrowseNode& untitled = BrowseNodeAdd(record, list, LoadText(IDS_UNTITLED), nullptr, count, kNoMemberId);
    untitled.kind = tab.kind;
    untitled.type = record.outermostClass;
    if (tab.page == BrowsePage::Recordpane) BrowseMarkRecordpane(untitled);
  }
  SortByName(list);
}

/// The pairs that a listing of the run time gives, each a node of that class, those of the names that
/// `keeps` takes.
template <class List, class Keeps>
void AddClasses(BrowserRecord& record, BrowseNodeList& list, List listing, Keeps keeps) {
  // Names and types are copied into the nodes, so the run time's block can be released when this
  // function returns.
  int count = 0;
  const auto owned = OwnRuntimeBlock(RuntimeOf(record), listing(&count));
  for (int i = 0; owned && i < count; ++i)
    if (keeps(owned.get()[i].name))
      BrowseNodeAdd(record, list, TextOf(owned.get()[i].name), &owned.get()[i].type, 0, kNoMemberId);
}

constexpr auto kEveryName = [](const char*) { return true; };

// Fills an empty list for one page. Cases that leave through `return` have nothing to sort here:
// the application is a single entry, AddObjectsOfKind sorts for itself, and the last two sources
// add nothing.
void BuildObjectList(BrowserRecord& record, const BrowseTab& tab, BrowseNodeList& list) {
  Runtime* runtime = RuntimeOf(record);
  const ClassHandle group = ApplicationGroup(record);
  switch (tab.source) {
    case PageSource::TheApplication: {
      const ApplicationRecord* application =
          record.environment ? record.environment->currentApplication : nullptr;
      if (application && application->name)
        BrowseNodeAdd(record, list, application->name, &record.applicationType, 0, kNoMemberId);
      return;
    }
    case PageSource::ObjectsOfKind: return AddObjectsOfKind(record, tab, list);
    case PageSource::EnumeratedTypes: {
      int count = 0;
      const auto enumerations =
          OwnRuntimeBlock(runtime, ListEnumerations(runtime, record.applicationType, &count));
      // An enumeration is known by its number, which stands in the node's type.
      for (int i = 0; enumerations && i < count; ++i)
        BrowseNodeAdd(record, list, TextOf(enumerations.get()[i].name), &enumerations.get()[i].value, 0,
                      kNoMemberId)
            .isEnumeration = true;
      break;
    }
    case PageSource::SystemClasses:
      // The run time lists every class of the application; the page shows the language's own.
      AddClasses(
          record, list, [&](int* count) { return ListApplicationClasses(runtime, count); },
          [&](const char* name) { return vm_IsSystemClassName(runtime, name) != 0; });
      // The second listing goes into the same list, and the sort after the switch merges the two
      // into one alphabetical order.
      AddClasses(
          record, list,
          [&](int* count) { return vm_ClassListByKind(runtime, group, kObjectKindSystemFunctions, count); },
          kEveryName);
      break;
    case PageSource::DataTypes:
      // Relies on the string ids from IDS_DATA_TYPE_BLOB to IDS_DATA_TYPE_ANY being consecutive,
      // with nothing but data type names between them.
      for (UINT id = IDS_DATA_TYPE_BLOB; id <= IDS_DATA_TYPE_ANY; ++id)
        BrowseNodeAdd(record, list, LoadText(id), nullptr, 0, kNoMemberId);
      break;
    case PageSource::RuntimeView:
    case PageSource::UsesPane: return;
  }
  SortByName(list);
}

/// The nested objects that a node keeps: those that are not built-in members of its kind.
void KeepNested(BrowseNode& node, std::span<char* const> names, std::span<const ClassId> ids) {
  // Starts from the full number and goes down by one for each name dropped: with five names of
  // which two are dropped, count ends at 3. The kept names and ids are parallel, entry i of one
  // belonging to entry i of the other. Both are appended to, so a node must pass through here only
  // once.
  node.count = static_cast<std::uint32_t>(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string_view name = TextOf(names[i]);
    if (BrowseIsSystemMember(node.kind, name) == 0) {
      --node.count;
      continue;
    }
    node.nestedNames.emplace_back(name);
    node.nestedIds.push_back(ids[i]);
  }
}

void GatherNested(Runtime* runtime, BrowseNode& node) {
  // Set before the lookup, so a node whose class can't be found is not looked up again at the next
  // expansion.
  node.isGathered = true;
  Resolve(runtime, node);
  if (!IsClass(node.type)) return;
  const ClassControls nested(runtime, node.type);
  KeepNested(node, nested.Names(), nested.Ids());
}

void BuildChildList(BrowserRecord& record, BrowseNode& node) {
  Runtime* runtime = RuntimeOf(record);
  // The list exists from here on even if nothing is added to it, which keeps BrowseExpandObject
  // from building it again.
  BrowseNodeList& children = node.children.emplace();
  for (std::size_t i = 0; i < node.nestedIds.size(); ++i) {
    // Entries without a class give no child, so there can be fewer children than the node's count
    // says, or none.
    if (node.nestedIds[i] == kNoClassId) continue;
    const TypeId type = MakeTypeId(node.nestedIds[i], ClassHandleOf(node.type));
    const ClassControls nested(runtime, type);
    // Reads one level ahead: the child's own nested names are gathered now, so its count already
    // tells whether it needs an expand button. Marking it as gathered prevents a second pass from
    // appending the same names again.
    BrowseNode& child = BrowseNodeAddNested(record, children, node.nestedNames[i], type, nested.Names(),
                                            nested.Ids(), kNoMemberId);
    child.isGathered = true;
  }
  SortByName(children);
}

// The recursion ends only because BreakAncestorCircles has cut circular ancestry beforehand. The
// expand button depends on the descendants here, not on the count of nested objects.
void InsertWithDescendants(HWND tree, HTREEITEM parent, BrowseNode& node) {
  const HTREEITEM item =
      BrowseInsertItem(tree, parent, node.image ? node.image : BrowseKindImage(node.kind), node.name,
                       reinterpret_cast<LPARAM>(&node), !node.descendants.empty());
  for (BrowseNode* descendant : node.descendants) InsertWithDescendants(tree, item, *descendant);
}

std::string ItemLabel(HWND tree, HTREEITEM item) {
  std::string text = BrowseGetItemText(tree, item);
  // CategoryOfLabel compares whole strings, so a category label must fit in these 41 bytes to be
  // recognised.
  if (text.size() > 41) text.resize(41);
  return text;
}

/// The category of a label of the right pane, 0 for any other text.
int CategoryOfLabel(std::string_view text) {
  // Categories are numbered from 1, which leaves 0 free to mean none. The labels must differ from
  // one another, as the first match wins.
  for (int category = 1; category <= kBrowseCategoryCount; ++category)
    if (BrowseTextIsString(text, CategoryLabel(category))) return category;
  return 0;
}

/// Ancestors that lead back to a class would leave every class of the circle under another one, and none
/// shown. Walking up from each class in list order, the class whose ancestor is already on the walk becomes
/// a root.
void BreakAncestorCircles(const BrowseNodeList& list,
                          const std::unordered_map<const BrowseNode*, BrowseNode*>& parentOf) {
  // A node not yet in the map reads as Unseen, because that is the zero value. OnWalk marks the
  // current walk, Done the earlier ones.
  enum class Mark { Unseen, OnWalk, Done };
  std::unordered_map<const BrowseNode*, Mark> marks;
  std::vector<BrowseNode*> walk;
  for (const auto& start : list) {
    for (BrowseNode* node = start.get(); node && marks[node] == Mark::Unseen;) {
      marks[node] = Mark::OnWalk;
      walk.push_back(node);
      const auto parent = parentOf.find(node);
      BrowseNode* up = parent == parentOf.end() ? nullptr : parent->second;
      // Example: A has ancestor B, and B has ancestor A. The walk from A reaches B, whose parent A
      // is still on the walk, so B is taken out of A's descendants and becomes a root, with A
      // remaining under it.
      if (up && marks[up] == Mark::OnWalk) {
        std::erase(up->descendants, node);
        node->hasParent = false;
        up = nullptr;
      }
      node = up;
    }
    // Without this change of mark, a later walk that runs into these classes would take a shared
    // ancestor for a circle.
    for (const BrowseNode* walked : walk) marks[walked] = Mark::Done;
    walk.clear();
  }
}

}  // namespace

int BrowseCompareNames(std::string_view left, std::string_view right) {
  // _mbscmp needs terminated strings, which a view doesn't promise, hence the temporary copies.
  // Both branches distinguish upper and lower case.
  if (UB_IsMultiByte())
    return _mbscmp(reinterpret_cast<const unsigned char*>(std::string(left).c_str()),
                   reinterpret_cast<const unsigned char*>(std::string(right).c_str()));
  return left.compare(right);
}

// The arguments point at elements of an array of strings, not at the characters, hence the extra
// indirection.
int WINAPI KL_SortAlpha(const void* left, const void* right) {
  return BrowseCompareNames(TextOf(*static_cast<const char* const*>(left)),
                            TextOf(*static_cast<const char* const*>(right)));
}

// The returned reference survives later additions and sorting, since the list owns each node
// through a pointer. With a null type, the kind is left for the caller to set.
BrowseNode& BrowseNodeAdd(BrowserRecord& record, BrowseNodeList& list, std::string_view name,
                          const TypeId* type, std::uint32_t count, std::uint16_t memberId) {
  auto node = std::make_unique<BrowseNode>();
  node->name = name;
  node->count = count;
  node->memberId = memberId;
  if (type) {
    node->type = *type;
    if (Runtime* runtime = RuntimeOf(record)) node->kind = vm_ClassGetKind(runtime, *type);
  }
  return *list.emplace_back(std::move(node));
}

BrowseNode& BrowseNodeAddNested(BrowserRecord& record, BrowseNodeList& list, std::string_view name,
                                TypeId type, std::span<char* const> nestedNames,
                                std::span<const ClassId> nestedIds, std::uint16_t memberId) {
  BrowseNode& node =
      BrowseNodeAdd(record, list, name, &type, static_cast<std::uint32_t>(nestedNames.size()), memberId);
  // Must follow BrowseNodeAdd, because the filter depends on the node's kind, which is derived
  // there from the type.
  KeepNested(node, nestedNames, nestedIds);
  return node;
}

// Null for a page that has no list slot or no tab; BrowseInsertNodes shows that as the empty-list
// label. An empty result is kept too, so it isn't built again.
BrowseNodeList* BrowseGetObjectList(BrowserRecord& record) {
  const int slot = BrowseListSlot(record.page);
  const BrowseTab* tab = BrowseTabOfPage(record.page);
  if (slot < 0 || !tab) return nullptr;
  auto& list = record.objectLists[static_cast<std::size_t>(slot)];
  if (!list) BuildObjectList(record, *tab, list.emplace());
  return &*list;
}

// Appends to the descendants without clearing them, so it must run only once per list;
// BrowseFillObjectPane sees to that with isHierarchyBuilt.
void BrowseBuildHierarchy(BrowserRecord& record, BrowseNodeList& list) {
  Runtime* runtime = RuntimeOf(record);
  std::unordered_map<std::string_view, BrowseNode*> byName;
  // The keys are views of the nodes' own names, and the first node of a name wins.
  for (const auto& node : list) byName.try_emplace(node->name, node.get());
  std::unordered_map<const BrowseNode*, BrowseNode*> parentOf;
  for (const auto& node : list) {
    node->hasParent = false;
    Resolve(runtime, *node);
    if (!IsClass(node->type)) continue;
    const TypeId ancestor = vm_ClassGetAncestor(runtime, node->type);
    if (!IsClass(ancestor)) continue;
    const auto found = byName.find(TextOf(vm_ClassGetName(runtime, ancestor)));
    // A class whose ancestor isn't in this list stays a root, as does one whose ancestor's name
    // leads back to the node itself.
    if (found == byName.end() || found->second == node.get()) continue;
    node->hasParent = true;
    found->second->descendants.push_back(node.get());
    parentOf.emplace(node.get(), found->second);
  }
  BreakAncestorCircles(list, parentOf);
}

void BrowseFillObjectPane(BrowseDlgState& state, HWND multiTree, BrowsePage page, bool showHierarchy) {
  BrowserRecord& record = *state.record;
  const WaitCursor wait;
  // Must come before BrowseGetObjectList, which takes the page from the record.
  record.page = page;
  const HWND left = PaneOf(multiTree, 1);
  TreeView_DeleteAllItems(left);
  TreeView_SetImageList(left, state.leftImages, TVSIL_NORMAL);
  record.currentClass = kNoClass;
  const BrowseTab* tab = BrowseTabOfPage(page);
  record.category = tab ? tab->defaultCategory : 0;
  BrowseNodeList* list = BrowseGetObjectList(record);

  const int slot = BrowseListSlot(page);
  // A list that isn't null implies a valid slot and tab, so neither is tested again in this
  // branch.
  if (list && showHierarchy && tab->hasHierarchy) {
    if (!std::exchange(state.isHierarchyBuilt[static_cast<std::size_t>(slot)], true))
      BrowseBuildHierarchy(record, *list);
    BrowseInsertHierarchy(left, *list);
  } else {
    BrowseInsertNodes(left, list, TVI_ROOT, true);
  }
  if (record.environment) ResetStatus(record.environment);
}

void BrowseExpandObject(BrowserRecord& record, HWND leftPane, HTREEITEM item) {
  BrowseNode* node = BrowseNodeOf(leftPane, item);
  // Items without data, such as the empty-list label, have no node to expand.
  if (!node) return;
  const WaitCursor wait;
  const bool isRecordpane = BrowseIsRecordpaneNode(*node);
  // A record pane that was listed by name skips the class lookup; its contents come from
  // BrowseListRecordpaneObjects instead.
  if (!node->isGathered && !isRecordpane) {
    GatherNested(RuntimeOf(record), *node);
    if (!IsClass(node->type)) return;
  }
  if (!IsClass(node->type) && !isRecordpane) return;
  // Built at most once while children is set. A count of 0 leaves children unset, and the
  // empty-list label goes under the item below.
  if (!node->children && node->count) {
    if (isRecordpane)
      BrowseListRecordpaneObjects(record, GetParent(leftPane), *node);
    else
      BuildChildList(record, *node);
  }
  // Keeps a repeated expansion from inserting the same items twice. In the hierarchy view,
  // descendants already under the item have the same effect.
  if (TreeView_GetChild(leftPane, item)) return;
  if (node->children && !node->children->empty()) {
    const RedrawLock redraw(leftPane);
    BrowseInsertNodes(leftPane, &*node->children, item, true);
  } else {
    BrowseInsertNodes(leftPane, nullptr, item, true);
  }
}

void BrowseFillCategories(BrowserRecord& record, HWND multiTree, BrowsePage page) {
  const HWND left = PaneOf(multiTree, 1);
  const HWND right = PaneOf(multiTree, 2);
  TreeView_DeleteAllItems(right);
  record.memberNodes.clear();
  const BrowseTab* tab = BrowseTabOfPage(page);
  if (!tab || !tab->categories) return;

  const HTREEITEM selected = TreeView_GetSelection(left);
  // With nothing selected, or only the empty-list label, the categories still appear but can't be
  // expanded.
  const bool hasMembers = selected && !BrowseTextIsString(BrowseGetItemText(left, selected), IDS_EMPTY_LIST);
  // The category number serves as the image too, and BrowseIsCategoryItem identifies a category by
  // that image.
  for (int category = 1; category <= kBrowseCategoryCount; ++category)
    if (tab->categories & CategoryBit(static_cast<BrowseCategory>(category)))
      BrowseInsertItem(right, TVI_ROOT, category, LoadText(CategoryLabel(category)), 0, hasMembers);
}

bool BrowseSaveExpandedCategories(HWND rightPane, CategoryExpansionState& state) {
  state = {};
  bool any = false;
  for (HTREEITEM item = TreeView_GetRoot(rightPane); item; item = TreeView_GetNextSibling(rightPane, item)) {
    const int category = CategoryOfLabel(ItemLabel(rightPane, item));
    // Unknown labels are passed over. Category 3, for example, is stored at index 2, and
    // BrowseRestoreExpandedCategories reads it back the same way.
    if (!category || !(TreeView_GetItemState(rightPane, item, TVIS_EXPANDED) & TVIS_EXPANDED)) continue;
    state.isExpanded[static_cast<std::size_t>(category - 1)] = true;
    any = true;
  }
  return any;
}

void BrowseRestoreExpandedCategories(HWND rightPane, const CategoryExpansionState& state) {
  for (HTREEITEM item = TreeView_GetRoot(rightPane); item; item = TreeView_GetNextSibling(rightPane, item)) {
    const int category = CategoryOfLabel(ItemLabel(rightPane, item));
    if (!category || !state.isExpanded[static_cast<std::size_t>(category - 1)]) continue;
    TreeView_SelectItem(rightPane, item);
    TreeView_Expand(rightPane, item, TVE_EXPAND);
  }
}

void BrowseInsertNodes(HWND tree, const BrowseNodeList* list, HTREEITEM parent, bool attach) {
  if (!list || list->empty()) {
    BrowseInsertItem(tree, parent, kEmptyListImage, LoadText(IDS_EMPTY_LIST), 0, false);
    return;
  }
  // An image of 0 means that the node has none of its own and takes the one of its kind. A nonzero
  // count gives the expand button before any child item exists.
  for (const auto& node : *list)
    BrowseInsertItem(tree, parent, node->image ? node->image : BrowseKindImage(node->kind), node->name,
                     attach ? reinterpret_cast<LPARAM>(node.get()) : 0, node->count != 0);
}

void BrowseInsertHierarchy(HWND tree, const BrowseNodeList& list) {
  if (list.empty()) return BrowseInsertNodes(tree, nullptr, TVI_ROOT, true);
  for (const auto& node : list)
    if (!node->hasParent) InsertWithDescendants(tree, TVI_ROOT, *node);
}

HTREEITEM BrowseInsertItem(HWND tree, HTREEITEM parent, int image, std::string_view text, LPARAM data,
                           bool hasChildren) {
  // The tree's structure takes a pointer to writable text, so a copy is needed; it lives until the
  // insertion below is done.
  std::string shown(text);
  TVINSERTSTRUCTA insert{.hParent = parent == TVI_ROOT ? nullptr : parent, .hInsertAfter = TVI_LAST};
  insert.item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.iImage = insert.item.iSelectedImage = image;
  if (!shown.empty()) {
    insert.item.mask |= TVIF_TEXT;
    insert.item.pszText = shown.data();
  }
  // Claims children that aren't inserted yet, so the tree draws the button and the user can
  // trigger the expansion that adds them.
  if (hasChildren) {
    insert.item.mask |= TVIF_CHILDREN;
    insert.item.cChildren = 1;
  }
  if (data) {
    insert.item.mask |= TVIF_PARAM;
    insert.item.lParam = data;
  }
  return TreeView_InsertItem(tree, &insert);
}

int BrowseKindImage(std::uint16_t kind) {
  // The browser's list has pictures of its own for applications, windows and functions, which the members of
  // an object show as any other part; every other kind has the same picture in both.
  constexpr std::pair<std::uint16_t, int> kOwnImages[] = {
      {kObjectKindApplication, 2}, {kObjectKindWindow, 3}, {kObjectKindFunction, 5}};
  const auto own = std::ranges::find(kOwnImages, kind, &std::pair<std::uint16_t, int>::first);
  return own != std::end(kOwnImages) ? own->second : KindImage(kind);
}

HTREEITEM BrowseTopItem(HWND tree, HTREEITEM item) {
  // `item` trails one step behind `parent` and so ends at the last item that wasn't null. A null
  // item gives null.
  for (HTREEITEM parent = item; parent; parent = TreeView_GetParent(tree, parent)) item = parent;
  return item;
}

bool BrowseTextIsString(std::string_view text, UINT stringId) { return text == LoadText(stringId); }

void BrowseMarkRecordpane(BrowseNode& node) {
  if (node.kind == kObjectKindRecordpane) node.recordpaneType = kRecordpaneByName;
}

bool BrowseIsRecordpaneNode(const BrowseNode& node) {
  return node.kind == kObjectKindRecordpane && node.recordpaneType == kRecordpaneByName;
}

BrowseNode* BrowseNodeOf(HWND tree, HTREEITEM item) {
  return reinterpret_cast<BrowseNode*>(BrowseGetItemParam(tree, item));
}

// Walks from the shown object outwards, so the chain runs from innermost to outermost. For a
// control inside a window, the chain is the control, then the window; outermostClass is the window
// and the result is 2.
int BrowseTabForObject(BrowserRecord& record) {
  record.enclosingChain.clear();
  Runtime* runtime = RuntimeOf(record);
  const TypeId shown = record.shownObject.value_or(kNoClass);
  record.outermostClass = shown;
  for (TypeId type = shown; IsClass(type) && runtime; type = vm_ClassGetParent(runtime, type)) {
    record.enclosingChain.push_back(type);
    record.outermostClass = type;
  }
  // Also covers a null run time, since the loop doesn't run then; below this line the run time can
  // be used without a test.
  if (record.enclosingChain.empty()) return 0;
  static constexpr std::pair<std::uint16_t, int> kTabOfKind[] = {
      {kObjectKindRecordpane, 1}, {kObjectKindWindow, 2},   {kObjectKindMenu, 3},
      {kUserObjectTabKind, 4},    {kObjectKindFunction, 5},
  };
  const std::uint16_t kind = vm_ClassGetKind(runtime, record.outermostClass);
  const auto found = std::ranges::find(kTabOfKind, kind, &std::pair<std::uint16_t, int>::first);
  return found == std::end(kTabOfKind) ? 0 : found->second;
}
