/*
 * Fills a category of the right pane with the members of the object selected in the left pane.
 * BrowseFillMembers reads the category from its label, makes sure that the node has a type
 * descriptor, and passes on to a lister for variables, structures, callables or enumeration
 * values. The listers ask the runtime for a block of records, drop what the page, the tab or the
 * "show inherited" check mark excludes, and turn the rest into nodes with a text and a picture.
 * Recordpanes are no classes, so their contents come from the Recordpane engine and stay in the
 * left pane's node. Nodes made for the right pane move into the record, which keeps them alive for
 * the tree items.
 */
#include "browsers/member_lists.h"

#include <algorithm>

#include <set>
#include "base/handles.h"
#include "base/module.h"
#include "base/runtime_block.h"
#include "base/scope_guards.h"
#include "base/string_table.h"
#include "base/text.h"
#include "browsers/browse_pages.h"
#include "browsers/multi_tree.h"
#include "browsers/object_lists.h"
#include "items/members/object_browser.h"
#include "library/function_prototype.h"
#include "platform/recordpane_engine.h"
#include "platform/vm_session.h"
#include "resources/browsers/browser_ids.h"

namespace {

constexpr int kFirstMemberImage = 10;
// Three access levels of 16 pictures each make 48, so the inherited pictures repeat the layout of
// the others right behind them.
constexpr int kInheritedImageOffset = 48;
// By the sum in BrowseMemberImage this is 10 + 4: public, readable by all and not writable.
constexpr int kEnumerationValueImage = 14;
constexpr int kFieldImage = 47;
// By the same sum 10 + 48 + 4 + 1: an inherited public member with public read and write access.
constexpr int kAttributeImage = 63;
// Has to equal the code of the "ole" row in kRecordpaneObjectTypes.
constexpr std::int32_t kOleObject = 8;
constexpr std::string_view kHiddenPrefix = "__";

/// What an OLE object of a Recordpane offers as functions, as the runtime's help writes them.
constexpr std::string_view kOleMethods[] = {
    "activate( omActivateType t ) returns integer",
    "copy( ) returns integer",
    "doverb( integer v ) returns integer",
    "updatelinksdialog( ) returns integer",
};

constexpr std::pair<int, BrowseCategoryCode> kCodesOfCategories[] = {
    {kBrowseProperties, kCodeProperties},
    {kBrowseEvents, kCodeEvents},
    {kBrowseFunctions, kCodeFunctions},
    {kBrowseExternalFunctions, kCodeExternalFunctions},
    {kBrowseGlobalVariables, kCodeGlobalVariables},
    {kBrowseInstanceVariables, kCodeInstanceVariables},
    {kBrowseSharedVariables, kCodeSharedVariables},
    {kBrowseStructures, kCodeStructures},
};

/// 0 public, 1 protected, 2 private: the order of the pictures. None for a read or write access of no code.
int AccessRank(std::uint32_t access) {
  switch (static_cast<MemberAccess>(access)) {
    case MemberAccess::Public: return 0;
    case MemberAccess::Protected: return 1;
    case MemberAccess::Private: return 2;
    // BrowseMemberImage treats -1 in two ways: as public for the member's own access, and as no
    // addition for read or write access.
    default: return -1;
  }
}

bool IsShowingInherited(HWND right) {
  return SendMessageA(right, PNM_GETMENUSTATE, ID_BROWSER_SHOW_INHERITED, MF_CHECKED) != 0;
}

bool StartsInternal(std::string_view text) { return !text.empty() && text.front() == kInternalMark; }

template <class T>
std::span<const T> Elements(const RuntimeBlock<T>& block, int count) {
  // A null block or a negative count becomes an empty span, so callers can loop without a test of
  // their own.
  return block ? std::span<const T>(block.get(), static_cast<std::size_t>(std::max(count, 0)))
               : std::span<const T>();
}

void SortByName(BrowseNodeList& list) {
  // A node's name is its whole displayed text, so variables sort by their type first and then by
  // name. Entries that compare equal keep the runtime's order.
  std::ranges::stable_sort(list, [](const auto& left, const auto& right) {
    return BrowseCompareNames(left->name, right->name) < 0;
  });
}

/// Inserts the list under the parent, "< Empty List >" for none, and keeps its nodes for the items.
void InsertMembers(BrowserRecord& record, HWND right, BrowseNodeList list, HTREEITEM parent) {
  // Insertion comes first, because the move leaves null pointers in the list. The nodes themselves
  // stay at their addresses, which the tree items hold as their parameters.
  BrowseInsertNodes(right, &list, parent, true);
  std::ranges::move(list, std::back_inserter(record.memberNodes));
}

BrowseNode& AddMember(BrowseNodeList& list, std::string text, int image,
                      std::uint16_t memberId = kNoMemberId) {
  // Each node has its own allocation, so the returned reference stays valid while the list grows.
  auto& node = *list.emplace_back(std::make_unique<BrowseNode>());
  node.name = std::move(text);
  node.image = image;
  node.memberId = memberId;
  return node;
}

bool IsLeftOut(const BrowserRecord& record, const VariableRecord& member, std::uint32_t filterCategory,
               TypeId holder, int tabIndex, std::uint32_t category, bool showsInherited) {
  const std::string_view name = TextOf(member.name);
  const std::string_view type = TextOf(member.type);
  if (StartsInternal(name) || StartsInternal(type)) return true;
  // A member named like its own type is dropped from properties and instance variables unless the
  // runtime check lets this one through.
  if ((filterCategory == kCodeProperties || filterCategory == kCodeInstanceVariables) && name == type &&
      !IsSelfTypedPropertyShown(record.environment->runtime, holder, member))
    return true;
  if (category == kCodeProperties && (member.attributes & kVariableIsObsolete)) return true;
  const bool isPrivate = static_cast<MemberAccess>(member.access) == MemberAccess::Private;
  if (tabIndex == kSystemTabIndex && isPrivate) return true;
  // A private member of an ancestor stays out even while inherited members are shown; the check
  // mark decides only about the others.
  return (member.attributes & kVariableIsInherited) && (isPrivate || !showsInherited);
}

/// A function that the category does not show, or that the page leaves out.
bool IsLeftOut(const BrowserRecord& record, const FunctionFacts& facts, TypeId type, FunctionId id,
               int tabIndex, std::uint32_t category, bool showsInherited) {
  const std::string_view name = TextOf(facts.name);
  const bool isPrivate = facts.access == MemberAccess::Private;
  if (facts.isHidden) return true;
  if (record.page == BrowsePage::System && name.starts_with(kHiddenPrefix)) return true;
  // Compares two yes-or-no answers: the external category takes only external functions, and
  // another category takes only those that are not external.
  if ((category == kCodeExternalFunctions) != (facts.isExternal != 0)) return true;
  if (tabIndex == kSystemTabIndex && isPrivate) return true;
  if (facts.isInherited && (isPrivate || !showsInherited)) return true;
  return !facts.isExternal && IsClass(type) &&
         IsSystemsOwnFunction(record.environment->runtime, type, id, name);
}

std::string Declaration(Runtime* runtime, TypeId type, FunctionId id, const FunctionPrototype& prototype) {
  // The exceptions are not part of the formatted prototype, so they are appended here, as in "...
  // throws a_name".
  std::string text = FormatFunction(prototype);
  if (const ThrowsInfo throws = GetThrowsInfo(runtime, type, id); throws.count > 0)
    text.append(" throws ").append(throws.names);
  return text;
}

/// A function is read and called with its own access, so the three parts of its picture agree.
int FunctionImage(const FunctionFacts& facts) {
  const auto access = static_cast<std::uint32_t>(facts.access);
  return BrowseMemberImage(access, access, access, true, facts.isInherited != 0);
}

void ListEnumerationValues(BrowserRecord& record, HWND right, const BrowseNode& node, HTREEITEM parent) {
  Runtime* runtime = record.environment->runtime;
  int count = 0;
  const auto values = OwnRuntimeBlock(runtime, ListEnumerationValues(runtime, node.type, &count));
  BrowseNodeList list;
  for (const NamedValue& value : Elements(values, count))
    AddMember(list, std::string(TextOf(value.name)) + "!", kEnumerationValueImage);
  InsertMembers(record, right, std::move(list), parent);
}

void ListVariablesOf(BrowserRecord& record, HWND right, const BrowseNode& node, HTREEITEM parent,
                     int tabIndex, std::uint32_t code) {
  Runtime* runtime = record.environment->runtime;
  int count = 0;
  // Starts empty but already holds the runtime, so whichever list is put in by reset goes back to
  // that runtime at the end of the function.
  RuntimeBlock<VariableRecord> members(nullptr, {runtime});
  switch (code) {
    case kCodeProperties: members.reset(ListClassProperties(runtime, node.type, &count)); break;
    case kCodeInstanceVariables: members.reset(ListInstanceVariables(runtime, node.type, &count)); break;
    case kCodeSharedVariables: members.reset(ListSharedVariables(runtime, node.type, &count)); break;
    // BrowseFillMembers passes only the four variable codes, so this branch stands for the global
    // variables.
    default: members.reset(ListGlobalVariables(runtime, node.type, &count)); break;
  }
  // The nodes get texts of their own, so the runtime's block may be released as soon as this
  // returns.
  BrowseListVariables(record, right, Elements(members, count), code, {}, node.type, parent, tabIndex, code);
}

void ListStructures(BrowserRecord& record, HWND right, const BrowseNode& node, HTREEITEM parent,
                    int tabIndex) {
  Runtime* runtime = record.environment->runtime;
  int count = 0;
  const auto structures =
      OwnRuntimeBlock(runtime, vm_ClassListByKind(runtime, node.type, kObjectKindStructure, &count));
  // The null list leaves the "< Empty List >" entry under the category when the object has no
  // structures.
  if (Elements(structures, count).empty()) return BrowseInsertNodes(right, nullptr, parent, true);
  for (const ClassListElement& structure : Elements(structures, count)) {
    int fieldCount = 0;
    const auto fields = OwnRuntimeBlock(runtime, ListClassProperties(runtime, structure.type, &fieldCount));
    // With a structure name the members bypass IsLeftOut, so the filter code plays no part. Fields
    // are sorted within their own structure, since each structure is listed by a separate call.
    BrowseListVariables(record, right, Elements(fields, fieldCount), kCodeNone, TextOf(structure.name),
                        structure.type, parent, tabIndex, kCodeStructures);
  }
}

BrowseNodeList OleMethods() {
  BrowseNodeList list;
  for (const std::string_view method : kOleMethods) AddMember(list, std::string(method), kAttributeImage);
  SortByName(list);
  return list;
}

/// The functions, external functions or events of the node.
BrowseNodeList ListCallables(BrowserRecord& record, const BrowseNode& node, HWND right, int tabIndex,
                             std::uint32_t code) {
  // No library kind but a Recordpane code: an object within a Recordpane, as
  // BrowseListRecordpaneObjects makes them.
  const bool isInsideRecordpane = node.kind == 0 && node.recordpaneType != 0;
  if (code == kCodeEvents) return BrowseListEvents(record, node.type, right, tabIndex, code);
  if (isInsideRecordpane)
    return node.recordpaneType == kOleObject && IsShowingInherited(right) ? OleMethods() : BrowseNodeList{};
  return IsClass(node.type) ? BrowseListFunctions(record, node.type, right, tabIndex, code)
                            : BrowseNodeList{};
}

/// A Recordpane object's type by the engine's ".type" answer: its code and its picture in the left pane.
struct RecordpaneObjectType {
  std::string_view text;
  std::int32_t code;
  int image;
};
constexpr RecordpaneObjectType kRecordpaneObjectTypes[] = {
    {"column", 1, 37},    {"compute", 2, 38},   {"text", 3, 10},      {"bitmap", 4, 9},
    {"ellipse", 5, 23},   {"graph", 6, 15},     {"line", 7, 18},      {"ole", 8, 34},
    {"rectangle", 9, 25}, {"report", 10, 39},   {"tableblob", 11, 1}, {"roundrectangle", 12, 1},
    {"button", 13, 12},   {"groupbox", 15, 16},
};
// Stands for an answer that no row matches. Its code 0 makes BrowseFillMembers turn the node away
// when it has no kind either and is no enumeration.
constexpr RecordpaneObjectType kOtherRecordpaneObject{{}, 0, 1};
constexpr DWORD kHiddenRecordpaneStyle = 0x46B00003;
constexpr UINT kHiddenRecordpaneId = 1000;

/// The engine's answer to a question about the control's Recordpane; empty without one.
std::string Describe(HWND control, const std::string& question) {
  char* answer = rpe_Describe(control, question.c_str());
  if (!answer) return {};
  // The answer belongs to the engine, so it is copied before it goes back through the same
  // control.
  std::string text = answer;
  rpe_FreeText(control, answer);
  return text;
}

void AddAttributes(HWND control, const std::string& object, BrowseNodeList& into) {
  // The question is the object's name and a property: "recordpane.attributes" asks about the
  // Recordpane as a whole, "name.attributes" about one object in it.
  for (const std::string& name : EngineNames(Describe(control, object + ".attributes")))
    AddMember(into, name, kAttributeImage);
}

const RecordpaneObjectType& TypeOfRecordpaneObject(HWND control, const std::string& object) {
  const std::string answer = Describe(control, object + ".type");
  // The match is exact. An engine that gives no answer yields an empty text, which no row has, so
  // the object falls to the general type.
  const auto found = std::ranges::find(kRecordpaneObjectTypes, answer, &RecordpaneObjectType::text);
  return found == std::end(kRecordpaneObjectTypes) ? kOtherRecordpaneObject : *found;
}

}  // namespace

int BrowseListRecordpaneObjects(BrowserRecord& record, HWND parent, BrowseNode& node) {
  const WaitCursor wait;
  std::vector<char*> libraries;
  // The engine takes an array of plain pointers. They point into the record's own strings, which
  // therefore must not change until the control has been created.
  for (std::string& library : record.libraries) libraries.push_back(library.data());
  const WindowHandle control(rpe_CreateControl(
      kRecordpaneControlClass, nullptr, kHiddenRecordpaneStyle, 0, 0, 0, 0, parent, kHiddenRecordpaneId,
      ModuleInstance(),
      PrepareRecordpane(libraries.data(), static_cast<int>(libraries.size()), node.name.c_str())));
  // Leaves before the node is touched. Its children stay unset, so the next visit to its
  // properties tries again.
  if (!control) return 0;
  node.attributes.clear();
  AddAttributes(control.get(), "recordpane", node.attributes);
  // Set even when the Recordpane turns out to have no objects: a present list, empty or not, tells
  // BrowseFillMembers that the engine has been asked.
  BrowseNodeList& children = node.children.emplace();
  std::set<std::string> seen;
  for (const std::string& name : EngineNames(Describe(control.get(), "recordpane.objects"))) {
    // A name that the engine reports twice gets one node, at its first place.
    if (!seen.insert(name).second) continue;
    const RecordpaneObjectType& type = TypeOfRecordpaneObject(control.get(), name);
    BrowseNode& object = AddMember(children, name, type.image);
    object.recordpaneType = type.code;
    AddAttributes(control.get(), name, object.attributes);
  }
  return static_cast<int>(children.size());
}

BrowseCategoryCode BrowseCodeOfLabel(std::string_view text) {
  // The category is recognised by its visible label, so the item's text and CategoryLabel have to
  // come from the same strings.
  for (const auto& [category, code] : kCodesOfCategories)
    if (BrowseTextIsString(text, CategoryLabel(category))) return code;
  return kCodeNone;
}

int BrowseMemberImage(std::uint32_t access, std::uint32_t readAccess, std::uint32_t writeAccess,
                      bool isWritable, bool isInherited) {
  // Each access level spans 16 pictures: four read states by four write states, where state 0
  // means no such access. An inherited protected member with public read and private write access
  // gives 10 + 48 + 16 + 4 + 3 = 81. If it is not writable, the last 3 is left out and the picture
  // is 78.
  int image = kFirstMemberImage + (isInherited ? kInheritedImageOffset : 0);
  image += 16 * std::max(AccessRank(access), 0);
  if (const int read = AccessRank(readAccess); read >= 0) image += 4 * (read + 1);
  if (const int write = AccessRank(writeAccess); isWritable && write >= 0) image += write + 1;
  return image;
}

bool BrowseIsImplicitEvent(std::string_view declaration) {
  // Compares the whole formatted text, spaces included, so an event of the same name that takes
  // arguments stays in the list. A change in how FormatFunction spaces its output has to be
  // followed here.
  return declaration == "create ( )" || declaration == "destroy ( )";
}

void BrowseListVariables(BrowserRecord& record, HWND right, std::span<const VariableRecord> members,
                         std::uint32_t filterCategory, std::string_view structure, TypeId holder,
                         HTREEITEM parent, int tabIndex, std::uint32_t category) {
  const bool showsInherited = IsShowingInherited(right);
  BrowseNodeList list;
  for (const VariableRecord& member : members) {
    const std::string_view name = TextOf(member.name);
    const std::string_view type = TextOf(member.type);
    // A field shows as "structure.field (type)" and passes none of the checks on access or
    // inheritance.
    if (!structure.empty()) {
      AddMember(list, Format("%s.%s (%s)", std::string(structure), std::string(name), std::string(type)),
                kFieldImage);
      continue;
    }
    if (IsLeftOut(record, member, filterCategory, holder, tabIndex, category, showsInherited)) continue;
    std::string text = std::string(type) + " " + std::string(name);
    if (member.flags & kVariableIsArray) text += "[]";
    // A public member of the class itself with public read and write access gets 10 + 0 + 4 + 1 =
    // 15.
    AddMember(list, std::move(text),
              BrowseMemberImage(member.access, member.readAccess, member.writeAccess,
                                !(member.attributes & kVariableIsNotWritable),
                                (member.attributes & kVariableIsInherited) != 0));
  }
  SortByName(list);
  InsertMembers(record, right, std::move(list), parent);
}

BrowseNodeList BrowseListFunctions(BrowserRecord& record, TypeId type, HWND right, int tabIndex,
                                   std::uint32_t category) {
  Runtime* runtime = record.environment->runtime;
  const bool showsInherited = IsShowingInherited(right);
  int count = 0;
  const auto ids = OwnRuntimeBlock(runtime, ListClassFunctions(runtime, type, &count));
  std::span<const FunctionId> shown = Elements(ids, count);
  // On the Function page only the last function that the runtime returns for the class is
  // considered.
  if (record.page == BrowsePage::Function && !shown.empty()) shown = shown.last(1);
  BrowseNodeList list;
  for (const FunctionId id : shown) {
    // Built before the filter is asked, because the facts that the filter judges by come from the
    // prototype.
    const FunctionPrototype prototype(runtime, type, id);
    if (IsLeftOut(record, prototype.facts(), type, id, tabIndex, category, showsInherited)) continue;
    // The id goes into the node so that the pane can recognise a function or an event and offer
    // its properties in the popup menu.
    AddMember(list, Declaration(runtime, type, id, prototype), FunctionImage(prototype.facts()), id);
  }
  return list;
}

BrowseNodeList BrowseListEvents(BrowserRecord& record, TypeId type, HWND right, int tabIndex, std::uint32_t) {
  Runtime* runtime = record.environment->runtime;
  const bool showsInherited = IsShowingInherited(right);
  int count = 0;
  const auto ids = OwnRuntimeBlock(runtime, ListClassEvents(runtime, type, &count));
  BrowseNodeList list;
  for (const FunctionId id : Elements(ids, count)) {
    const FunctionPrototype prototype(runtime, type, id);
    const FunctionFacts& facts = prototype.facts();
    const std::string_view name = TextOf(facts.name);
    // On the System page an underscore anywhere in the name keeps an event out, while functions
    // are dropped there only for a leading "__".
    if (record.page == BrowsePage::System && name.find('_') != std::string_view::npos) continue;
    const bool isPrivate = facts.access == MemberAccess::Private;
    if (facts.isHidden || facts.isExternal || (tabIndex == kSystemTabIndex && isPrivate) ||
        (facts.isInherited && (isPrivate || !showsInherited)))
      continue;
    // The comparison needs the text without its exceptions, so Declaration, which may append them,
    // is called only for events that stay.
    const std::string prototypeText = FormatFunction(prototype);
    if (BrowseIsImplicitEvent(prototypeText)) continue;
    AddMember(list, Declaration(runtime, type, id, prototype), FunctionImage(facts), id);
  }
  return list;
}

void BrowseFillMembers(BrowserRecord& record, int tabIndex, HWND left, HWND right, HTREEITEM category) {
  const WaitCursor wait;
  const BrowseCategoryCode code =
      category ? BrowseCodeOfLabel(BrowseGetItemText(right, category)) : kCodeNone;
  // Set before the checks below, so the record follows the chosen category even when nothing gets
  // listed. No category item, or a label that is not known, resets it to none.
  record.category = code;
  BrowseNode* node = BrowseNodeOf(left, TreeView_GetSelection(left));
  Runtime* runtime = record.environment ? record.environment->runtime : nullptr;
  if (!node || !runtime || code == kCodeNone) return;
  // Neither a library object, nor a part of a Recordpane, nor an enumeration: there is nothing to
  // ask about.
  if (node->kind == 0 && node->recordpaneType == 0 && !node->isEnumeration) return;
  // Nodes can arrive with a name and a kind only. The descriptor found here stays in the node, so
  // the lookup is not repeated for the next category.
  if (node->kind != 0 && node->kind != kObjectKindRecordpane && !IsClass(node->type)) {
    const std::uint16_t found = vm_ClassFind(runtime, nullptr, node->name.c_str(), node->kind);
    if (found == kClassNotFound) return;
    node->type = vm_ClassGetDescriptor(runtime, found, node->name.c_str());
  }

  switch (code) {
    case kCodeProperties:
      // An enumeration has its values in place of properties, and the function and event
      // categories list nothing for it.
      if (node->isEnumeration) return ListEnumerationValues(record, right, *node, category);
      // The engine is asked once per node. The hidden control is created under the multi-tree
      // control, which is the left pane's parent.
      if (BrowseIsRecordpaneNode(*node) && !node->children)
        BrowseListRecordpaneObjects(record, GetParent(left), *node);
      // These nodes remain the property of the left pane's node and do not move into the record,
      // so the attributes can be listed again on a later visit.
      if (node->recordpaneType != 0) return BrowseInsertNodes(right, &node->attributes, category, true);
      return ListVariablesOf(record, right, *node, category, tabIndex, code);
    case kCodeGlobalVariables:
    case kCodeInstanceVariables:
    case kCodeSharedVariables:
      if (IsClass(node->type)) ListVariablesOf(record, right, *node, category, tabIndex, code);
      return;
    case kCodeStructures:
      if (IsClass(node->type)) ListStructures(record, right, *node, category, tabIndex);
      return;
    case kCodeFunctions:
    case kCodeExternalFunctions:
    case kCodeEvents: {
      if (node->isEnumeration) return;
      BrowseNodeList list = ListCallables(record, *node, right, tabIndex, code);
      SortByName(list);
      return InsertMembers(record, right, std::move(list), category);
    }
    default: return;
  }
}
