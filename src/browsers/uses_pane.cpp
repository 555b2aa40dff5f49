/*
 * Fills a tree view with the current application and, below it, the objects that each object
 * refers to. `UsesPane_Prepare` has to run before the first fill, since the dates use its mask;
 * `UsesPane_Fill` then rebuilds the tree down to its root, and `UsesPane_Command` expands a node
 * or opens its object. Filling and expanding both go through `UsesPane_InsertNode`, which looks up
 * an object's library entry and class and makes its record. Tree items carry raw pointers to these
 * records, which `UsesPaneState::nodes` owns, so the items have to go before their records do.
 */
#include "browsers/uses_pane.h"

#include <algorithm>

#include "api/events.h"
#include "api/open_request.h"
#include "base/bitmap_drawing.h"
#include "base/controls.h"
#include "base/date_text.h"
#include "base/handles.h"
#include "base/library_file.h"
#include "base/messages.h"
#include "base/module.h"
#include "base/pool.h"
#include "base/scope_guards.h"
#include "base/text.h"
#include "browsers/edit_object.h"
#include "platform/object_references.h"
#include "platform/vm_drawing.h"
#include "resources/browsers/browser_ids.h"
#include "resources/picture_ids.h"

namespace {

/// The tree takes no more items than these.
constexpr int kMostItems = 200;
constexpr int kPictureSize = 16;
/// Shown for an entry time that has no local form.
constexpr VmDateTime kNoLocalTime{.year = 99, .month = 11, .day = 31, .hour = 23, .minute = 59, .second = 59};

// Decides both the button and what a click on it does. For `None` the run time is not even asked
// for references when a node is inserted, and only `Full` passes `IsExpandable`.
enum class Expansion {
  None,
  Button,  ///< It has an expand button when it refers to something, but expanding it lists nothing.
  Full,
};

// One row for each kind code. `image` is the place of the picture in the list that
// `UsesPane_Prepare` fills, and the two codes are the extensions of the object's compiled and
// source entries in its library.
struct UsesKind {
  std::uint32_t code;
  int image;
  const char* typeCode;
  const char* sourceExtension;
  UINT requestCode;  ///< Of its painter; 0 for none.
  Expansion expansion;
};

// clang-format off
constexpr UsesKind kUsesKinds[] = {
    {kReferenceForm,         7,  "win", "srw", 1030, Expansion::None},
    {kReferenceQuery,        8,  "qry", "srq", 1032, Expansion::None},
    {kReferenceReport,       10, "rpo", "srd", 1034, Expansion::None},
    {kReferencePipeline,     9,  "pip", "srp", 1064, Expansion::None},
    {kObjectKindFunction,    2,  "fun", "srf", 1018, Expansion::Button},
    {kObjectKindStructure,   4,  "str", "srs", 1008, Expansion::Button},
    {kObjectKindUserObject,  5,  "udo", "sru", 1022, Expansion::Full},
    {kObjectKindApplication, 0,  "apl", "sra", 0,    Expansion::Full},
    {kObjectKindRecordpane,  1,  "rpo", "srd", 1006, Expansion::None},
    {kObjectKindWindow,      6,  "win", "srw", 1002, Expansion::Full},
    {kObjectKindMenu,        3,  "men", "srm", 1004, Expansion::Full},
    {kObjectKindProxy,       0,  "xxy", "srx", 0,    Expansion::Button},
};
// clang-format on
constexpr UsesKind kOtherKind{0, 0, "apl", "sra", 0, Expansion::None};

// A code without a row gets `kOtherKind`: the first picture, no painter and no expansion.
const UsesKind& KindOf(std::uint32_t code) {
  const auto* row = std::ranges::find(kUsesKinds, code, &UsesKind::code);
  return row != std::end(kUsesKinds) ? *row : kOtherKind;
}

/// Queries, pipelines and Recordpanes are no classes of the run time.
bool IsClassKind(std::uint32_t code) {
  return code != kReferenceQuery && code != kReferenceReport && code != kReferencePipeline &&
         code != kObjectKindRecordpane;
}

/// An unresolved reference, the application and a window that is only an ancestor are not shown.
bool IsShown(const ObjectReference& reference) {
  return reference.kind != kNoClassId && reference.kind != kObjectKindApplication &&
         (reference.kind != kObjectKindWindow || reference.isUsed);
}

// Calls `visit` for the references that pass `IsShown`, in list order, until it returns false. A
// null result or a null list visits nothing.
template <class Visit>
void ForEachShown(const ObjectReferences* references, Visit visit) {
  for (const VmListNode* at = references && references->references ? references->references->first : nullptr;
       at; at = at->next)
    if (const auto& reference = *static_cast<const ObjectReference*>(at->item); IsShown(reference))
      if (!visit(reference)) return;
}

/// What a node names before it is looked up.
struct NodeSubject {
  std::string library;
  std::string name;
  std::uint32_t kind;
};

/// The libraries of one fill or expansion, each opened once.
class OpenLibraries {
 public:
  explicit OpenLibraries(Pool* pool) : pool_(pool) {}

  // The key ignores case, so "App.lib" and "APP.LIB" share one file. The reference stays good
  // while more libraries are added, because the map holds pointers to the files and not the files
  // themselves.
  const LibraryFile& Of(const std::string& path) {
    auto [at, isNew] = libraries_.try_emplace(path);
    if (isNew) at->second = std::make_unique<LibraryFile>(pool_, path);
    return *at->second;
  }

 private:
  Pool* pool_;
  NoCaseMap<std::unique_ptr<LibraryFile>> libraries_;
};

// Answers whether an expand button is worth showing. Without a run time the answer is no.
bool UsesPane_HasReferences(const UsesPaneState& state, const NodeSubject& subject) {
  Runtime* runtime = state.environment->runtime;
  if (!runtime) return false;
  const auto references = ListObjectReferences(runtime, subject.library.c_str(), subject.name.c_str(),
                                               static_cast<int>(subject.kind));
  bool found = false;
  // The assignment yields true and its negation false, which ends the walk at the first shown
  // reference.
  ForEachShown(references.get(), [&](const ObjectReference&) { return !(found = true); });
  return found;
}

// A local time that is zero throughout means that the conversion gave nothing, and `kNoLocalTime`
// is formatted in its place.
std::string EntryDate(const UsesPaneState& state, std::int32_t time) {
  const VmDateTime local = LocalDateTime(time);
  return MaskedDateText(local == VmDateTime{} ? kNoLocalTime : local, state.dateMask.c_str());
}

/// Its entry's size, date and comment, and its class. A library or entry that cannot be read leaves them
/// empty.
void LookUp(const UsesPaneState& state, OpenLibraries& libraries, ObjectNodeRecord& node) {
  const UsesKind& kind = KindOf(node.kind);
  // A window "w_main" gives "w_main.win" here and "w_main.srw" for its source.
  const std::string compiled = Format("%s.%s", node.name, kind.typeCode);
  const std::string source = Format("%s.%s", node.name, kind.sourceExtension);
  const LibraryFile& library = libraries.Of(node.library);
  // Queries and pipelines take their size and date from the source entry, the other kinds from the
  // compiled one. The comment is read from the source entry for both.
  const bool isSourceOnly = node.kind == kReferenceQuery || node.kind == kReferencePipeline;
  if (const auto entry = library ? library.Info(isSourceOnly ? source : compiled) : std::nullopt) {
    node.size = Format("%ld", static_cast<long>(entry->size));
    node.date = EntryDate(state, entry->time);
  }
  if (const auto entry = library ? library.Info(source) : std::nullopt) node.comment = entry->comment;

  Runtime* runtime = state.environment->runtime;
  // What is no class keeps the `kNoClass` and null class value that the record was made with.
  if (!runtime || !IsClassKind(node.kind)) return;
  const std::uint16_t found = vm_ClassFind(runtime, node.library.c_str(), node.name.c_str(), node.kind);
  if (found != kClassNotFound) node.type = vm_ClassGetDescriptor(runtime, found, node.name.c_str());
  if (IsClass(node.type)) node.classValue = ClassValueOf(runtime, node.type);
}

// Adds one object as the last child of `parent`, or at the root when that is null. Returns null,
// and keeps no record, when the tree already holds `kMostItems` items or refuses the new one.
HTREEITEM UsesPane_InsertNode(UsesPaneState& state, OpenLibraries& libraries, int parentLevel,
                              HTREEITEM parent, const NodeSubject& subject) {
  if (TreeView_GetCount(state.tree) >= kMostItems) return nullptr;
  const UsesKind& kind = KindOf(subject.kind);
  // The application gets its button without a look at its references; other kinds must allow one
  // and have a reference to show.
  const bool hasButton = subject.kind == kObjectKindApplication ||
                         (kind.expansion != Expansion::None && UsesPane_HasReferences(state, subject));

  auto node =
      std::make_unique<ObjectNodeRecord>(ObjectNodeRecord{.tree = state.tree,
                                                          .level = parentLevel + 1,
                                                          .loaded = 0,
                                                          .name = subject.name,
                                                          .library = subject.library,
                                                          .image = kind.image,
                                                          .classValue = nullptr,
                                                          .kind = static_cast<std::uint16_t>(subject.kind),
                                                          .type = kNoClass});
  LookUp(state, libraries, *node);

  TVINSERTSTRUCTA insert{.hParent = parent ? parent : TVI_ROOT, .hInsertAfter = TVI_LAST};
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
  insert.item.pszText = node->name.data();
  insert.item.iImage = insert.item.iSelectedImage = kind.image;
  insert.item.cChildren = hasButton ? 1 : 0;
  // The item keeps the record's bare address. Moving the unique_ptr into `nodes` below does not
  // change that address, and neither does later growth of the vector.
  insert.item.lParam = reinterpret_cast<LPARAM>(node.get());
  const auto item = reinterpret_cast<HTREEITEM>(SendPointer(state.tree, TVM_INSERTITEMA, 0, &insert));
  // When the insertion failed, the record is freed on return, as no item points to it.
  if (item) state.nodes.push_back(std::move(node));
  return item;
}

bool IsExpandable(const ObjectNodeRecord& node) { return KindOf(node.kind).expansion == Expansion::Full; }

// Reads a node's references once. A nonzero `loaded` turns later calls away, including those for
// collapsing; a node that listed nothing stays at 0 and is read again at the next call.
void UsesPane_Expand(UsesPaneState& state, ObjectNodeRecord& node, HTREEITEM item) {
  if (!IsExpandable(node) || node.loaded != 0 || !state.environment->runtime) return;
  const WaitCursor wait;
  ShowStatus(state.environment, IDS_FINDING_REFERENCES);
  // Runs on each way out, an exception included, so that the status text does not outlast the
  // search.
  const ScopeExit reset([&] { ResetStatus(state.environment); });
  const auto references =
      ListObjectReferences(state.environment->runtime, node.library.c_str(), node.name.c_str(), node.kind);
  OpenLibraries libraries(state.environment->pool);
  ForEachShown(references.get(), [&](const ObjectReference& reference) {
    // The child's level is the parent's plus 1. `IsShown` has already tested the full kind value;
    // only its low 16 bits go on, which is what a record's `kind` can hold.
    UsesPane_InsertNode(state, libraries, node.level, item,
                        {std::string(TextOf(reference.library)), std::string(TextOf(reference.name)),
                         reference.kind & 0xFFFF});
    // Counted before the expansion below, which can raise TVN_ITEMEXPANDING and so lead back here:
    // the nested call then finds a nonzero `loaded` and returns. A reference counts even when the
    // full tree took no item for it.
    ++node.loaded;
    TreeView_Expand(state.tree, item, TVE_EXPAND);
    return true;
  });
}

}  // namespace

UsesPaneState::~UsesPaneState() {
  if (!images) return;
  // A tree view does not own its normal image list, so a tree that still exists has to let go of
  // the list before it is destroyed.
  if (IsWindow(tree)) TreeView_SetImageList(tree, nullptr, TVSIL_NORMAL);
  vm_ImageListDestroy(images);
}

// A second call keeps the image list and only attaches it again and renews the date mask.
void UsesPane_Prepare(UsesPaneState& state) {
  if (!state.images) {
    state.images = vm_ImageListCreate(kPictureSize, kPictureSize, ILC_COLOR24 | ILC_MASK, 1, 1);
    // The order of adding gives the indexes that `kUsesKinds` uses: the first id becomes image 0,
    // the application's.
    for (UINT id = IDB_USES_APPLICATION; state.images && id <= IDB_USES_REPORT; ++id) {
      const GdiObject<HBITMAP> bitmap(LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(id)));
      if (bitmap) vm_ImageListAddMasked(state.images, bitmap.get(), kBitmapBackground);
    }
  }
  TreeView_SetImageList(state.tree, state.images, TVSIL_NORMAL);
  state.dateMask = FormatMask("[SHORTDATE] [TIME]");
}

// Without an application, or with one that has no name, the tree is left empty.
void UsesPane_Fill(UsesPaneState& state) {
  if (!state.tree) return;
  {
    const RedrawLock redraw(state.tree);
    // Items go before their records, since notifications sent while they are deleted may still
    // read the pointers that they carry.
    TreeView_DeleteAllItems(state.tree);
    state.nodes.clear();
    const ApplicationRecord* application = state.application;
    if (application && !TextOf(application->name).empty()) {
      OpenLibraries libraries(state.environment->pool);
      // Parent level 0 makes the root level 1.
      UsesPane_InsertNode(state, libraries, 0, nullptr,
                          {std::string(TextOf(application->library)), std::string(TextOf(application->name)),
                           kObjectKindApplication});
      TreeView_SelectItem(state.tree, TreeView_GetRoot(state.tree));
      SetFocus(state.tree);
    }
  }
  // Comes after the block, so that the redraw lock has ended before the tree is painted.
  InvalidateRect(state.tree, nullptr, FALSE);
  UpdateWindow(state.tree);
}

void UsesPane_Focus(const UsesPaneState& state) {
  if (TreeView_GetCount(state.tree) > 0) SetFocus(state.tree);
}

int UsesPane_Command(UsesPaneState& state, UsesCommand command, HTREEITEM item) {
  ObjectNodeRecord* node = UsesPane_GetNode(state.tree, item);
  if (!node) return 0;
  if (command == UsesCommand::Expand) UsesPane_Expand(state, *node, item);
  if (command == UsesCommand::Edit) UsesPane_OpenNode(*state.environment, *node);
  return 0;
}

// The record still belongs to the pane's state, and the next fill frees it.
ObjectNodeRecord* UsesPane_GetNode(HWND tree, HTREEITEM item) {
  TVITEMA read{.mask = TVIF_PARAM, .hItem = item};
  if (!item || !TreeView_GetItem(tree, &read)) return nullptr;
  return reinterpret_cast<ObjectNodeRecord*>(read.lParam);
}

bool UsesPane_OpenNode(IUB_Environment& environment, const ObjectNodeRecord& node) {
  // It is 0 for the application, for proxies and for kinds without a row.
  const UINT requestCode = KindOf(node.kind).requestCode;
  if (!requestCode) {
    MessageBeep(0);
    return false;
  }
  return BrowseSendOpenRequest(environment, requestCode, node.name, node.library);
}
