// The run time's view of the OLE classes that it knows, for the class browser: the language's OLE control
// class in the left pane, whose members show when it is expanded. The items hold records of the view, which
// lives in a property of the left pane from the fill to the release.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "base/text.h"
#include "host/vizi90/controls.h"
#include "host/vizi90/runtime/class_registry.h"
#include "platform/linkage.h"
#include "platform/vm_classes.h"

using namespace host;

namespace {

constexpr char kViewProperty[] = "KWOleView";
constexpr std::string_view kOleControlClass = "olecontrol";

struct OleItem {
  std::string text;
  bool isFilled = false;  ///< Its children were inserted, or it has none.
};

struct OleView {
  std::vector<std::unique_ptr<OleItem>> items;

  bool Holds(const OleItem* item) const {
    for (const auto& held : items)
      if (held.get() == item) return true;
    return false;
  }
};

std::atomic<unsigned> liveViews;
/// What the last vm_Ord3807 gave, until vm_Ord3808.
std::unique_ptr<std::string> copyText;

OleView* ViewOf(HWND left) { return static_cast<OleView*>(GetPropA(left, kViewProperty)); }

HTREEITEM Insert(HWND tree, HTREEITEM parent, OleView& view, std::string_view text, bool hasChildren) {
  OleItem& item =
      *view.items.emplace_back(std::make_unique<OleItem>(OleItem{std::string(text), !hasChildren}));
  TVINSERTSTRUCTA insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
  insert.item.pszText = item.text.data();
  insert.item.cChildren = hasChildren ? 1 : 0;
  insert.item.lParam = reinterpret_cast<LPARAM>(&item);
  return TreeView_InsertItem(tree, &insert);
}

}  // namespace

KW_SIBLING_EXPORT int WINAPI vm_Ord3805(HWND left, HWND right, int, int) {
  if (!IsWindow(left)) return -1;
  vm_Ord3806(left, right);
  TreeView_DeleteAllItems(left);
  if (IsWindow(right)) TreeView_DeleteAllItems(right);
  if (host_ShouldFail(CallKind::Library)) return -2;
  auto view = std::make_unique<OleView>();
  if (!Insert(left, TVI_ROOT, *view, kOleControlClass, true)) return -3;
  SetPropA(left, kViewProperty, view.release());
  ++liveViews;
  return 0;
}

KW_SIBLING_EXPORT void WINAPI vm_Ord3809(HWND left, HWND, const NMTREEVIEWA* expanding) {
  OleView* view = ViewOf(left);
  if (!view || !expanding || expanding->hdr.hwndFrom != left) return;
  auto* item = reinterpret_cast<OleItem*>(expanding->itemNew.lParam);
  if (!view->Holds(item) || item->isFilled) return;
  item->isFilled = true;
  for (const std::string_view declaration : Split(SystemClassDeclarations(item->text), '\n'))
    Insert(left, expanding->itemNew.hItem, *view, declaration, false);
}

KW_SIBLING_EXPORT void WINAPI vm_Ord3806(HWND left, HWND) {
  const std::unique_ptr<OleView> view(static_cast<OleView*>(RemovePropA(left, kViewProperty)));
  if (!view) return;
  TreeView_DeleteAllItems(left);
  --liveViews;
}

/// A declaration gives its own text; the class, which has none, gives nothing.
KW_SIBLING_EXPORT const char* WINAPI vm_Ord3807(HWND left, HWND) {
  const OleView* view = ViewOf(left);
  const HTREEITEM selected = view ? TreeView_GetSelection(left) : nullptr;
  if (!selected || !TreeView_GetParent(left, selected)) return nullptr;
  TVITEMA data{.mask = TVIF_PARAM, .hItem = selected};
  if (!TreeView_GetItem(left, &data)) return nullptr;
  const auto* item = reinterpret_cast<const OleItem*>(data.lParam);
  if (!view->Holds(item)) return nullptr;
  copyText = std::make_unique<std::string>(item->text);
  return copyText->c_str();
}

KW_SIBLING_EXPORT void WINAPI vm_Ord3808() { copyText.reset(); }

KW_SIBLING_EXPORT void WINAPI vm_Ord3504(HWND control, int result) {
  const std::string text = "The OLE view could not be shown (error " + std::to_string(result) + ").";
  MessageBoxA(GetParent(control), text.c_str(), "OLE", MB_OK | MB_ICONEXCLAMATION);
}

namespace host {
KW_SIBLING_EXPORT unsigned WINAPI host_OleViewCount() { return liveViews; }
KW_SIBLING_EXPORT bool WINAPI host_OleCopyTextIsHeld() { return copyText != nullptr; }
}  // namespace host
