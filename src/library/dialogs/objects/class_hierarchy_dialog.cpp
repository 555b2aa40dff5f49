#include "library/dialogs/objects/class_hierarchy_dialog.h"

#include <mbstring.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "base/bitmap_drawing.h"
#include "base/controls.h"
#include "base/library_list.h"
#include "base/messages.h"
#include "base/module.h"
#include "base/runtime_block.h"
#include "base/scope_guards.h"
#include "base/text.h"
#include "platform/vm_classes.h"
#include "platform/vm_drawing.h"
#include "platform/vm_printing.h"
#include "platform/vm_runtime.h"
#include "resources/library/library_ids.h"
#include "resources/library/object_dialog_ids.h"
#include "resources/picture_ids.h"

namespace {

constexpr UINT kHelpClassBrowser = 58;
constexpr UINT kHelpClassBrowserInherit = 59;
constexpr int kLongestTreeText = 400;
constexpr int kPictureSize = 16;

struct ClassKindRow {
  std::optional<ObjectKind> kind;  ///< None for every class, which only a host's template shows.
  int code;
  UINT bitmapId;
  UINT nameId;
  UINT labelId;
  int radioId;
};

constexpr ClassKindRow kClassKinds[] = {
    {ObjectKind::UserObject, kUserObjectClasses, IDB_USER_OBJECT, IDS_NAME_USER_OBJECT,
     IDS_LABEL_USER_OBJECTS, IDC_SHOW_USER_OBJECTS},
    {ObjectKind::Window, kWindowClasses, IDB_WINDOW, IDS_NAME_WINDOW, IDS_LABEL_WINDOWS, IDC_SHOW_WINDOWS},
    {ObjectKind::Menu, kMenuClasses, IDB_MENU, IDS_NAME_MENU, IDS_LABEL_MENUS, IDC_SHOW_MENUS},
    {std::nullopt, kEveryClass, IDB_CLASSES, 0, 0, IDC_SHOW_EVERY_CLASS},
};

const ClassKindRow* RowOfKind(ObjectKind kind) {
  const auto* row =
      std::ranges::find_if(kClassKinds, [&](const ClassKindRow& row) { return row.kind == kind; });
  return row != std::end(kClassKinds) ? row : nullptr;
}

const ClassKindRow* RowOfRadio(int id) {
  const auto* row = std::ranges::find(kClassKinds, id, &ClassKindRow::radioId);
  return row != std::end(kClassKinds) ? row : nullptr;
}

bool IsInheritMode(const ObjDlgContext& context) { return context.spare1[0] != 0; }

/// The tree owns its pictures: each fill replaces them, and the dialog's end destroys them.
void SetPictures(HWND tree, HIMAGELIST pictures) {
  const auto previous = reinterpret_cast<HIMAGELIST>(
      SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(pictures)));
  if (previous) vm_ImageListDestroy(previous);
}

HIMAGELIST MakePictures(UINT bitmapId) {
  const HIMAGELIST pictures = vm_ImageListCreate(kPictureSize, kPictureSize, ILC_COLOR24 | ILC_MASK, 1, 1);
  const GdiObject<HBITMAP> bitmap(LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(bitmapId)));
  if (pictures && bitmap) vm_ImageListAddMasked(pictures, bitmap.get(), kBitmapBackground);
  return pictures;
}

/// Every class of the application, each placed after its ancestor. The names are the run time's.
struct ClassPlacement {
  explicit ClassPlacement(Runtime* runtime)
      : runtime(runtime), elements(OwnRuntimeBlock(runtime, ListApplicationClasses(runtime, &count))) {
    for (int i = 0; i < count; ++i) elementOf.emplace(KeyOf(elements.get()[i].type), i);
    isOnChain.resize(count);
  }

  /// Types match on both halves, and every unresolved type matches every other.
  static TypeId KeyOf(TypeId type) { return IsClass(type) ? type : kNoClass; }

  Runtime* runtime;
  int count = 0;
  RuntimeBlock<ClassListElement> elements;
  std::unordered_map<TypeId, int> elementOf;
  std::vector<ClassNode> nodes;
  std::unordered_map<TypeId, std::uint32_t> nodeOf;
  std::vector<bool> isOnChain;  ///< While `BrowseClass_AddNode` walks up from an element.
};

/// Places the element's class after its ancestors and gives its node. An ancestor that is not among the
/// elements, or that descends from the class itself, leaves the class a root.
std::uint32_t BrowseClass_AddNode(ClassPlacement& placement, int element) {
  std::vector<int> chain;  // The class and those of its ancestors that are not placed yet, upwards.
  std::uint32_t parent = kNoParentNode;
  for (int at = element;;) {
    const TypeId type = ClassPlacement::KeyOf(placement.elements.get()[at].type);
    if (const auto placed = placement.nodeOf.find(type); placed != placement.nodeOf.end()) {
      parent = placed->second;
      break;
    }
    if (placement.isOnChain[at]) break;
    placement.isOnChain[at] = true;
    chain.push_back(at);
    const TypeId ancestor = vm_ClassGetAncestor(placement.runtime, placement.elements.get()[at].type);
    const auto up = IsClass(ancestor) ? placement.elementOf.find(ancestor) : placement.elementOf.end();
    if (up == placement.elementOf.end()) break;
    at = up->second;
  }
  for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
    placement.isOnChain[*at] = false;
    const ClassListElement& placed = placement.elements.get()[*at];
    placement.nodes.push_back({placed.name, placed.type, parent});
    parent = static_cast<std::uint32_t>(placement.nodes.size() - 1);
    placement.nodeOf.emplace(ClassPlacement::KeyOf(placed.type), parent);
  }
  return parent;
}

/// The nodes of one fill: those that the run time gives for a kind, or every class placed here.
class ClassNodes {
 public:
  ClassNodes(Runtime* runtime, int code) : runtime_(runtime) {
    if (!runtime) return;
    if (code != kEveryClass) {
      kindNodes_ = ListClassTree(runtime, &kindCount_, code);
      return;
    }
    everyClass_.emplace(runtime);
    for (int i = 0; i < everyClass_->count; ++i) BrowseClass_AddNode(*everyClass_, i);
  }
  ~ClassNodes() {
    if (kindNodes_) FreeClassTree(runtime_, kindNodes_, kindCount_);
  }
  ClassNodes(const ClassNodes&) = delete;
  ClassNodes& operator=(const ClassNodes&) = delete;

  const ClassNode* data() const { return everyClass_ ? everyClass_->nodes.data() : kindNodes_; }
  int size() const { return everyClass_ ? static_cast<int>(everyClass_->nodes.size()) : kindCount_; }
  /// The classes that the run time implements itself are shown only among every class.
  bool ShowsBuiltIn() const { return everyClass_.has_value(); }

 private:
  Runtime* runtime_;
  ClassNode* kindNodes_ = nullptr;
  int kindCount_ = 0;
  std::optional<ClassPlacement> everyClass_;
};

/// The levels of the tree: the children of each node, and the roots. A class that is left out passes its
/// descendants on to the level where it would have stood.
struct ClassTree {
  std::vector<ClassTreeEntry> entries;
  std::vector<std::vector<const ClassTreeEntry*>> children;
  std::vector<const ClassTreeEntry*> roots;

  ClassTree(Runtime* runtime, const ClassNodes& classes) : entries(classes.size()), children(classes.size()) {
    const ClassNode* nodes = classes.data();
    const int count = classes.size();
    // Under which entry the children of each class are shown: its own, or, for a class that is left out,
    // that of its parent.
    std::vector<std::uint32_t> shownUnder(count, kNoParentNode);
    for (int i = 0; i < count; ++i) {
      const ClassNode& node = nodes[i];
      const bool isLeftOut =
          !classes.ShowsBuiltIn() && vm_ClassGetModuleName(runtime, LOWORD(node.type)) != nullptr;
      // Ancestors come first; a parent that does not is taken for none.
      const std::uint32_t parent = node.parent < static_cast<std::uint32_t>(i) ? node.parent : kNoParentNode;
      const std::uint32_t at = parent == kNoParentNode ? kNoParentNode : shownUnder[parent];
      entries[i] = {nullptr, isLeftOut ? nullptr : &node};
      shownUnder[i] = isLeftOut ? at : static_cast<std::uint32_t>(i);
      if (!isLeftOut) (at == kNoParentNode ? roots : children[at]).push_back(&entries[i]);
    }
  }
};

void SortLevel(std::vector<const ClassTreeEntry*>& level) {
  std::ranges::sort(
      level, [](const ClassTreeEntry* a, const ClassTreeEntry* b) { return KL_BrowseClassSort(a, b) < 0; });
}

void InsertLevel(HWND tree, ClassTree& classes, std::vector<const ClassTreeEntry*>& level, HTREEITEM parent) {
  SortLevel(level);
  for (const ClassTreeEntry* entry : level) {
    TVINSERTSTRUCTA insert{.hParent = parent, .hInsertAfter = TVI_LAST};
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<char*>(entry->node->name);
    const auto item = reinterpret_cast<HTREEITEM>(SendPointer(tree, TVM_INSERTITEMA, 0, &insert));
    auto& below = classes.children[entry - classes.entries.data()];
    if (!below.empty()) InsertLevel(tree, classes, below, item);
  }
}

void BrowseClass_FillTree(const ObjDlgContext& context, HWND tree, const ClassKindRow& kind) {
  const WaitCursor wait;
  ShowStatus(context.environment, IDS_STATUS_INSPECTING_HIERARCHY);
  const ScopeExit reset([&] { ResetStatus(context.environment); });
  SetPictures(tree, MakePictures(kind.bitmapId));

  Runtime* runtime = context.environment->runtime;
  const ClassNodes nodes(runtime, kind.code);
  {
    const RedrawLock redraw(tree);
    SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    ClassTree classes(runtime, nodes);
    InsertLevel(tree, classes, classes.roots, TVI_ROOT);
  }
  InvalidateRect(tree, nullptr, TRUE);
  UpdateWindow(tree);
}

std::string ItemText(HWND tree, HTREEITEM item) {
  std::string text(kLongestTreeText + 1, '\0');
  TVITEMA read{.mask = TVIF_TEXT, .hItem = item, .pszText = text.data(), .cchTextMax = kLongestTreeText};
  SendPointer(tree, TVM_GETITEMA, 0, &read);
  return std::string(FieldText(text));
}

int DepthOf(HWND tree, HTREEITEM item) {
  int depth = 0;
  while ((item = TreeView_GetParent(tree, item)) != nullptr) ++depth;
  return depth;
}

struct ClassHierarchyDialog {
  /// The host may run the dialog over a record of its own.
  static constexpr bool kSharesContext = true;

  HWND window;
  ObjDlgContext& context;

  HWND tree() const { return GetDlgItem(window, IDC_CLASS_TREE); }

  UINT HelpTopic() const {
    return GetDlgItem(window, IDC_BROWSE_OPTIONS) ? kHelpClassBrowser : kHelpClassBrowserInherit;
  }

  bool OnInit() {
    sys_CenterWindow(nullptr, window);
    const ClassKindRow* kind = RowOfKind(context.kind);
    if (!IsInheritMode(context) || !kind) return ShowKind(*RowOfRadio(IDC_SHOW_EVERY_CLASS)), true;
    SetWindowTextA(window, Format("%s %s", LoadText(kind->nameId), WindowText(window)).c_str());
    SetControlText(window, IDC_ENTRY_LABEL, LoadText(kind->labelId));
    BrowseClass_FillTree(context, tree(), *kind);
    return true;
  }

  /// A host's template: its radio button for the kind, and the control that serves only the object kinds.
  void ShowKind(const ClassKindRow& kind) {
    CheckRadioButton(window, IDC_FIRST_CLASS_KIND, IDC_LAST_CLASS_KIND, kind.radioId);
    BrowseClass_FillTree(context, tree(), kind);
    EnableControl(window, IDC_BROWSE_OPTIONS, kind.kind.has_value());
  }

  void OnActivate() {
    const HWND owner = GetParent(window);
    if (!IsInheritMode(context) || !IsWindowVisible(owner)) return;
    ShowWindow(owner, SW_HIDE);
    RepaintFrame(*context.environment);
  }

  void OnDestroy() { SetPictures(tree(), nullptr); }

  void OnCommand(int id, int, HWND) {
    switch (id) {
      case IDOK: return OnInheritFrom();
      case IDCANCEL: {
        EndDialog(window, 1);
        if (!IsInheritMode(context)) return;
        const HWND owner = GetParent(window);
        ShowWindow(owner, SW_SHOWNORMAL);
        return void(UpdateWindow(owner));
      }
      case IDC_PRINT: return Print();
      default:
        if (const ClassKindRow* kind = RowOfRadio(id)) ShowKind(*kind);
    }
  }

  void OnInheritFrom() {
    const HTREEITEM item = TreeView_GetSelection(tree());
    if (!item) return;
    const std::string text = ItemText(tree(), item);
    const std::string name = text.substr(0, text.find_last_not_of(' ') + 1);
    // Only an inheriting caller has a record for the choice; a host's browsing reads the tree itself.
    if (IsInheritMode(context) && context.result) {
      // A class of a longer name than a name may have would be cut into the name of another.
      if (name.size() > kMaxObjectNameLength)
        return void(
            ShowMessage(context.environment, window, WindowText(window), kWarning, IDS_INVALID_NAME, name));
      CopyText(static_cast<ObjDlgResult*>(context.result)->name, name);
    }
    EndDialog(window, 0);
  }

  void Print() {
    const WaitCursor wait;
    ShowStatus(context.environment, IDS_STATUS_PRINTING);
    const ScopeExit reset([&] { ResetStatus(context.environment); });
    PrintJob* job = vm_PrintOpen(window, 0, context.environment->runtime);
    if (!job) return;
    const ScopeExit close([&] { vm_PrintClose(job); });
    vm_PrintLine(job, (LoadText(IDS_CLASS_HIERARCHY_HEADING) + "\r\n\r\n").c_str());
    for (HTREEITEM item = TreeView_GetRoot(tree()); item; item = TreeView_GetNextVisible(tree(), item)) {
      SetCursor(LoadCursor(nullptr, IDC_WAIT));
      const std::string line = std::string(3 * DepthOf(tree(), item), ' ') + ItemText(tree(), item) + "\r\n";
      vm_PrintLine(job, line.c_str());
    }
  }
};

}  // namespace

ObjDlgResult* BrowseClassDialog(ObjDlgResult* request, IUB_Environment& environment, ObjectKind kind,
                                HWND owner) {
  ObjDlgResult chosen{.action = ObjDlgAction::Cancelled};
  const ClassKindRow* row = RowOfKind(kind);
  if (row) {
    ObjDlgContext parameters{
        .result = &chosen, .kind = kind, .environment = &environment, .pool = environment.pool};
    parameters.spare1[0] = TRUE;
    const INT_PTR answer = [&] {
      const WaitCursor wait;
      return vm_DialogBoxParam(ModuleInstance(), IDD_CLASS_HIERARCHY, owner, KL_BrowseClassDlgProc,
                               reinterpret_cast<LPARAM>(&parameters));
    }();
    chosen.action = answer == 0 ? ObjDlgAction::Open : ObjDlgAction::Cancelled;
  }
  if (chosen.action == ObjDlgAction::Open) {
    for (const std::string& library : ApplicationLibraries(environment)) {
      LoadedObjectId object = kObjectNotLoaded;
      if (vm_ClassResolve(environment.runtime, chosen.name, library.c_str(), &object,
                          static_cast<ClassKind>(row->code))) {
        CopyText(chosen.library, library);
        break;
      }
    }
  }
  *request = chosen;
  return request;
}

INT_PTR CALLBACK KL_BrowseClassDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunObjectDialog<ClassHierarchyDialog>(dialog, message, wParam, lParam);
}

int WINAPI KL_BrowseClassSort(const ClassTreeEntry* a, const ClassTreeEntry* b) {
  const auto* left = reinterpret_cast<const unsigned char*>(a->node->name);
  const auto* right = reinterpret_cast<const unsigned char*>(b->node->name);
  return UB_IsMultiByte() ? _mbscmp(left, right) : std::strcmp(a->node->name, b->node->name);
}
