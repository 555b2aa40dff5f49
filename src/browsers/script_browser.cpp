#include "browsers/script_browser.h"

#include <memory>
#include <unordered_map>

#include "api/drag.h"
#include "base/handles.h"
#include "base/host_string.h"
#include "base/module.h"
#include "base/result.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "base/string_table.h"
#include "base/window_object.h"
#include "browsers/script_reference.h"
#include "platform/painter_site.h"
#include "platform/system_services.h"
#include "platform/vm_drawing.h"
#include "resources/browsers/browser_ids.h"
#include "resources/picture_ids.h"

namespace {

constexpr std::uint32_t kNodeTag = 0xFEEFFEEF;
constexpr int kIconSize = 16;
constexpr COLORREF kPictureMask = RGB(0xFF, 0x00, 0xFF);
constexpr DWORD kDragEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;

enum class NodeType : std::int32_t {
  Root = 0,
  SystemClasses = 1,
  Class = 2,
  Properties = 3,
  Property = 4,
  Events = 5,
  Event = 6,
  Functions = 7,
  Function = 8,
  SystemFunctions = 9,
  SystemFunction = 10,
  Enumerations = 11,
  Enumeration = 12,
  EnumeratedValue = 13,
  DataTypes = 14,
  DataType = 15,
};

/// Nodes that show an expand button before they are filled.
bool IsFilledOnExpansion(NodeType type) {
  switch (type) {
    case NodeType::SystemClasses:
    case NodeType::Class:
    case NodeType::SystemFunctions:
    case NodeType::Enumerations:
    case NodeType::Enumeration:
    case NodeType::DataTypes: return true;
    default: return false;
  }
}

/// The data of every item that the browser inserts.
struct KSNodeRecord {
  std::uint32_t tag = kNodeTag;
  HTREEITEM item = nullptr;
  NodeType type = NodeType::Root;
  StringPtr paste;
  std::uint32_t value = 0;
};

/// The places of the browser's pictures in the tree's image list.
struct Images {
  int closedFolder = -1, openFolder = -1;
  int object = -1;  ///< Classes, enumerations and data types; functions, events and properties follow it.
  int function() const { return object + 1; }
  int event() const { return object + 2; }
  int property() const { return object + 3; }
};

class CKL_KSBrowser;

/// One of the two windows that the browser subclasses.
class BrowserPart final : public CWndObject {
 public:
  using Procedure = LRESULT (CKL_KSBrowser::*)(UINT, WPARAM, LPARAM);
  BrowserPart(CKL_KSBrowser& browser, Procedure procedure, bool ownsBrowser)
      : browser_(browser), procedure_(procedure), ownsBrowser_(ownsBrowser) {}

  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) { return DefaultProc(message, wParam, lParam); }

 private:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    return (browser_.*procedure_)(message, wParam, lParam);
  }
  void OnFinalMessage() override;

  CKL_KSBrowser& browser_;
  const Procedure procedure_;
  const bool ownsBrowser_;
};

class CKL_KSBrowser {
 public:
  CKL_KSBrowser(IUB_ServiceContainer* owner, HWND tree)
      : owner_(owner),
        tree_(tree),
        treePart_(*this, &CKL_KSBrowser::TreeProc, false),
        parentPart_(*this, &CKL_KSBrowser::ParentProc, true) {}

  /// False, with nothing attached, when a window already has an object.
  bool Attach() {
    if (FAILED(treePart_.Subclass(tree_))) return false;
    if (FAILED(parentPart_.Subclass(GetParent(tree_)))) {
      treePart_.Unsubclass();
      return false;
    }
    return true;
  }

  void Build() {
    const ScopeExit idle([this] { busy_ = false; });
    AddImages();
    const KSNodeRecord* root =
        InsertNode(TVI_ROOT, NodeType::Root, LoadText(IDS_SCRIPT_BROWSER_ROOT), {}, 0, images_.closedFolder);
    if (!root) return;
    root_ = root->item;
    for (const auto& [type, text] : {std::pair{NodeType::SystemClasses, IDS_SCRIPT_SYSTEM_CLASSES},
                                     {NodeType::SystemFunctions, IDS_SCRIPT_SYSTEM_FUNCTIONS},
                                     {NodeType::Enumerations, IDS_SCRIPT_ENUMERATIONS},
                                     {NodeType::DataTypes, IDS_SCRIPT_DATA_TYPES}})
      InsertNode(root->item, type, LoadText(text), {}, 0, images_.closedFolder);
  }

  /// Takes the browser's items out of the tree again, after a build that failed.
  void RemoveItems() {
    const ScopedValue busy(busy_, true);
    if (root_) TreeView_DeleteItem(tree_, std::exchange(root_, nullptr));
  }

  LRESULT TreeProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT ParentProc(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void AddImages();
  KSNodeRecord* InsertNode(HTREEITEM parent, NodeType type, const std::string& text, std::string_view paste,
                           std::uint32_t value, int image);
  void InsertAll(HTREEITEM parent, NodeType type, const ReferenceList& list, int image);
  KSNodeRecord* NodeOf(LPARAM data) const;
  KSNodeRecord* NodeOf(HTREEITEM item) const;
  KSNodeRecord* NodeAtCursor() const;

  std::optional<LRESULT> OnNotify(NMHDR& header);
  std::optional<LRESULT> OnSelectionChange(NMTREEVIEWA& change);
  /// The host shows no menu for the browser's items, and the browser shows none either.
  std::optional<LRESULT> OnContextMenu() const {
    return NodeAtCursor() ? std::optional<LRESULT>(0) : std::nullopt;
  }
  void OnCommand() {}
  LRESULT OnItemExpanding(const NMTREEVIEWA& expansion);
  void Fill(KSNodeRecord& node);
  void FillClass(const KSNodeRecord& node, Runtime* runtime);
  void OnBeginDrag(const KSNodeRecord& node) const;

  UB_InterfacePtr<IUB_ServiceContainer> owner_;
  const HWND tree_;
  BrowserPart treePart_;
  BrowserPart parentPart_;
  bool busy_ = true;
  HTREEITEM root_ = nullptr;
  Images images_;
  std::unordered_map<LPARAM, std::unique_ptr<KSNodeRecord>> nodes_;
};

void BrowserPart::OnFinalMessage() {
  if (ownsBrowser_) delete &browser_;
}

void CKL_KSBrowser::AddImages() {
  const HIMAGELIST list = TreeView_GetImageList(tree_, TVSIL_NORMAL);
  for (const auto& [id, index] : {std::pair{IDI_SCRIPT_FOLDER, &images_.closedFolder},
                                  std::pair{IDI_SCRIPT_FOLDER_OPEN, &images_.openFolder}}) {
    const IconHandle icon(static_cast<HICON>(
        LoadImageA(ModuleInstance(), MAKEINTRESOURCEA(id), IMAGE_ICON, kIconSize, kIconSize, 0)));
    *index = icon ? ImageList_AddIcon(list, icon.get()) : -1;
  }
  const GdiObject<HBITMAP> strip(LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(IDB_MEMBER_TEXTS)));
  images_.object = strip ? vm_ImageListAddMasked(list, strip.get(), kPictureMask) : -1;
}

KSNodeRecord* CKL_KSBrowser::InsertNode(HTREEITEM parent, NodeType type, const std::string& text,
                                        std::string_view paste, std::uint32_t value, int image) {
  auto node = std::make_unique<KSNodeRecord>();
  node->type = type;
  node->value = value;
  if (!paste.empty()) node->paste = UB_MakeString(paste);
  TVINSERTSTRUCTA insert{.hParent = parent, .hInsertAfter = TVI_LAST};
  insert.item = {.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM | TVIF_SELECTEDIMAGE,
                 .pszText = const_cast<char*>(text.c_str()),
                 .iImage = image,
                 .iSelectedImage = image,
                 .lParam = reinterpret_cast<LPARAM>(node.get())};
  if (IsFilledOnExpansion(type)) {
    insert.item.mask |= TVIF_CHILDREN;
    insert.item.cChildren = 1;
  }
  // The record is known before the insertion, whose notifications may already name it.
  KSNodeRecord* record = node.get();
  nodes_.emplace(insert.item.lParam, std::move(node));
  record->item = TreeView_InsertItem(tree_, &insert);
  if (!record->item) {
    nodes_.erase(insert.item.lParam);
    return nullptr;
  }
  return record;
}

void CKL_KSBrowser::InsertAll(HTREEITEM parent, NodeType type, const ReferenceList& list, int image) {
  for (const ReferenceEntry& entry : list)
    InsertNode(parent, type, entry.text, entry.paste, entry.value, image);
}

KSNodeRecord* CKL_KSBrowser::NodeOf(LPARAM data) const {
  const auto found = data ? nodes_.find(data) : nodes_.end();
  return found != nodes_.end() && found->second->tag == kNodeTag ? found->second.get() : nullptr;
}

KSNodeRecord* CKL_KSBrowser::NodeOf(HTREEITEM item) const {
  TVITEMA data{.mask = TVIF_PARAM, .hItem = item};
  return item && TreeView_GetItem(tree_, &data) ? NodeOf(data.lParam) : nullptr;
}

KSNodeRecord* CKL_KSBrowser::NodeAtCursor() const {
  TVHITTESTINFO hit{};
  GetCursorPos(&hit.pt);
  ScreenToClient(tree_, &hit.pt);
  return NodeOf(TreeView_HitTest(tree_, &hit));
}

LRESULT CKL_KSBrowser::TreeProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) return 0;
  const LRESULT result = treePart_.Default(message, wParam, lParam);
  if (!busy_ && message == TVM_GETNEXTITEM && NodeOf(reinterpret_cast<HTREEITEM>(result))) return 0;
  return result;
}

LRESULT CKL_KSBrowser::ParentProc(UINT message, WPARAM wParam, LPARAM lParam) {
  std::optional<LRESULT> handled;
  {
    const ScopedValue busy(busy_, true);
    switch (message) {
      case WM_NOTIFY: handled = OnNotify(*reinterpret_cast<NMHDR*>(lParam)); break;
      case WM_CONTEXTMENU: handled = OnContextMenu(); break;
      case WM_COMMAND: OnCommand(); break;
    }
  }
  return handled ? *handled : parentPart_.Default(message, wParam, lParam);
}

std::optional<LRESULT> CKL_KSBrowser::OnNotify(NMHDR& header) {
  // Only the browser's tree is looked at; the parent's other children keep their notifications.
  if (header.hwndFrom != tree_) return std::nullopt;
  auto& change = reinterpret_cast<NMTREEVIEWA&>(header);
  switch (header.code) {
    case NM_CLICK:
    case NM_DBLCLK:
    case NM_RCLICK:
    case NM_RDBLCLK:
    case TVN_KEYDOWN: return NodeAtCursor() ? std::optional<LRESULT>(0) : std::nullopt;
    case TVN_SELCHANGINGA:
    case TVN_SELCHANGINGW:
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW: return OnSelectionChange(change);
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDINGW:
      if (!NodeOf(change.itemNew.lParam)) return std::nullopt;
      return OnItemExpanding(change);
    case TVN_ITEMEXPANDEDA:
    case TVN_ITEMEXPANDEDW: return NodeOf(change.itemNew.lParam) ? std::optional<LRESULT>(0) : std::nullopt;
    case TVN_BEGINDRAGA:
    case TVN_BEGINDRAGW:
    case TVN_BEGINRDRAGA:
    case TVN_BEGINRDRAGW:
      if (const KSNodeRecord* node = NodeOf(change.itemNew.lParam)) {
        OnBeginDrag(*node);
        return 0;
      }
      return std::nullopt;
    case TVN_DELETEITEMA:
    case TVN_DELETEITEMW:
      if (!NodeOf(change.itemOld.lParam)) return std::nullopt;
      nodes_.erase(change.itemOld.lParam);
      return 0;
    case TVN_GETDISPINFOA:
    case TVN_GETDISPINFOW:
    case TVN_SETDISPINFOA:
    case TVN_SETDISPINFOW:
    case TVN_BEGINLABELEDITA:
    case TVN_BEGINLABELEDITW:
    case TVN_ENDLABELEDITA:
    case TVN_ENDLABELEDITW:
      return NodeOf(reinterpret_cast<NMTVDISPINFOA&>(header).item.lParam) ? std::optional<LRESULT>(0)
                                                                          : std::nullopt;
    default: return std::nullopt;
  }
}

std::optional<LRESULT> CKL_KSBrowser::OnSelectionChange(NMTREEVIEWA& change) {
  bool isOurs = false;
  for (TVITEMA* side : {&change.itemOld, &change.itemNew}) {
    if (!NodeOf(side->lParam)) continue;
    side->hItem = nullptr;
    side->lParam = 0;
    isOurs = true;
  }
  if (isOurs && !change.itemOld.hItem && !change.itemNew.hItem) return 0;
  return std::nullopt;
}

LRESULT CKL_KSBrowser::OnItemExpanding(const NMTREEVIEWA& expansion) {
  KSNodeRecord& node = *NodeOf(expansion.itemNew.lParam);
  const bool expands = expansion.action & TVE_EXPAND;
  if (expands && !(TreeView_GetItemState(tree_, node.item, TVIS_EXPANDEDONCE) & TVIS_EXPANDEDONCE))
    Fill(node);

  TVITEMA item{.mask = TVIF_IMAGE, .hItem = node.item};
  TreeView_GetItem(tree_, &item);
  const int from = expands ? images_.closedFolder : images_.openFolder;
  const int to = expands ? images_.openFolder : images_.closedFolder;
  if (item.iImage == from) {
    item = {.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE, .hItem = node.item, .iImage = to, .iSelectedImage = to};
    TreeView_SetItem(tree_, &item);
  }
  return 0;
}

void CKL_KSBrowser::Fill(KSNodeRecord& node) {
  if (node.type == NodeType::DataTypes)
    return InsertAll(node.item, NodeType::DataType, ReferenceDataTypes(), images_.object);
  const KSBrowser_GetRuntime session(sys_GetEnvironment());
  Runtime* runtime = session.get();
  if (!runtime) return;
  switch (node.type) {
    case NodeType::SystemClasses:
      return InsertAll(node.item, NodeType::Class, ReferenceClasses(runtime), images_.object);
    case NodeType::Class: return FillClass(node, runtime);
    case NodeType::SystemFunctions:
      return InsertAll(node.item, NodeType::SystemFunction, ReferenceSystemFunctions(runtime),
                       images_.function());
    case NodeType::Enumerations:
      return InsertAll(node.item, NodeType::Enumeration, ReferenceEnumerations(runtime), images_.object);
    case NodeType::Enumeration:
      return InsertAll(node.item, NodeType::EnumeratedValue, ReferenceEnumerationValues(runtime, node.value),
                       images_.property());
    default: return;
  }
}

void CKL_KSBrowser::FillClass(const KSNodeRecord& node, Runtime* runtime) {
  const HTREEITEM item = node.item;
  const TypeId type = node.value;
  const struct {
    NodeType category, member;
    UINT text;
    ReferenceList (*list)(Runtime*, TypeId);
    int image;
  } kCategories[] = {
      {NodeType::Properties, NodeType::Property, IDS_SCRIPT_PROPERTIES, ReferenceProperties,
       images_.property()},
      {NodeType::Events, NodeType::Event, IDS_SCRIPT_EVENTS, ReferenceEvents, images_.event()},
      {NodeType::Functions, NodeType::Function, IDS_SCRIPT_FUNCTIONS, ReferenceFunctions, images_.function()},
  };
  for (const auto& category : kCategories)
    if (const KSNodeRecord* inserted =
            InsertNode(item, category.category, LoadText(category.text), {}, 0, images_.closedFolder))
      InsertAll(inserted->item, category.member, category.list(runtime, type), category.image);
}

void CKL_KSBrowser::OnBeginDrag(const KSNodeRecord& node) const {
  if (!node.paste) return;
  const auto site = GetService<IUB_PainterSite>(owner_.get());
  if (!site) return;
  UB_DragRecord drag{nullptr, node.paste.get(), nullptr, nullptr};
  DWORD effect = DROPEFFECT_NONE;
  site->StartDrag(UB_HostDragFormat, &drag, nullptr, kDragEffects, &effect);
}

}  // namespace

HRESULT WINAPI KL_KestrelScriptBrowser(IUB_ServiceContainer* owner, HWND tree) {
  return Guarded([&] {
    if (!IsWindow(tree) || !GetParent(tree) || !TreeView_GetImageList(tree, TVSIL_NORMAL))
      return E_INVALIDARG;
    auto browser = std::unique_ptr<CKL_KSBrowser>(new (std::nothrow) CKL_KSBrowser(owner, tree));
    if (!browser) return E_OUTOFMEMORY;
    if (!browser->Attach()) return E_FAIL;
    try {
      browser->Build();
    } catch (...) {
      browser->RemoveItems();
      throw;
    }
    // From here the parent window owns the browser.
    browser.release();
    return S_OK;
  });
}
