#include "tests/support/reference_tree.h"

#include <algorithm>

#include "base/controls.h"
#include "base/services.h"
#include "base/text.h"
#include "platform/system_services.h"
#include "tests/support/frame.h"
#include "tests/support/script_target.h"
#include "tests/support/waiting.h"

namespace support {
namespace {

WNDPROC TreeProcedure() {
  WNDCLASSA treeClass{};
  GetClassInfoA(nullptr, WC_TREEVIEWA, &treeClass);
  return treeClass.lpfnWndProc;
}

}  // namespace

ReferenceTree::ReferenceTree(HWND tree) : tree_(tree), treeProc_(TreeProcedure()) {}

HTREEITEM ReferenceTree::Next(HTREEITEM item, UINT relation) const {
  return reinterpret_cast<HTREEITEM>(
      CallWindowProcA(treeProc_, tree_, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

std::vector<HTREEITEM> ReferenceTree::ChildrenOf(HTREEITEM parent) const {
  std::vector<HTREEITEM> children;
  for (HTREEITEM child = Next(parent, parent ? TVGN_CHILD : TVGN_ROOT); child; child = Next(child, TVGN_NEXT))
    children.push_back(child);
  return children;
}

std::string ReferenceTree::Text(HTREEITEM item) const {
  char text[400] = "";
  TVITEMA data{.mask = TVIF_TEXT, .hItem = item, .pszText = text, .cchTextMax = sizeof text};
  CallWindowProcA(treeProc_, tree_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
  return text;
}

int ReferenceTree::Image(HTREEITEM item) const {
  TVITEMA data{.mask = TVIF_IMAGE, .hItem = item};
  CallWindowProcA(treeProc_, tree_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
  return data.iImage;
}

LPARAM ReferenceTree::Data(HTREEITEM item) const {
  TVITEMA data{.mask = TVIF_PARAM, .hItem = item};
  CallWindowProcA(treeProc_, tree_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
  return data.lParam;
}

HTREEITEM ReferenceTree::Open(const std::string& path) const {
  const auto top = ChildrenOf(nullptr);
  HTREEITEM item = top.empty() ? nullptr : top.back();
  for (const std::string_view text : Split(path, '/', EmptyFields::Skip)) {
    if (!item) return nullptr;
    TreeView_Expand(tree_, item, TVE_EXPAND);
    const auto children = ChildrenOf(item);
    const auto found = std::ranges::find_if(children, [&](HTREEITEM child) { return Text(child) == text; });
    item = found == children.end() ? nullptr : *found;
  }
  return item;
}

std::vector<std::string> ReferenceTree::Children(const std::string& path) const {
  const HTREEITEM item = Open(path);
  if (!item) return {};
  TreeView_Expand(tree_, item, TVE_EXPAND);
  std::vector<std::string> texts;
  for (const HTREEITEM child : ChildrenOf(item)) texts.push_back(Text(child));
  return texts;
}

std::vector<std::string> ReferenceTree::DragOnto(HWND window, const std::vector<std::string>& paths) const {
  const auto site = GetService<IUB_PainterSite>(sys_GetEnvironment()->services);
  const auto target = Make<ScriptTarget>();
  site->RegisterViewWindow(window, target.get());
  RECT bounds{};
  GetWindowRect(window, &bounds);
  for (const std::string& path : paths) {
    const HTREEITEM item = Open(path);
    NMTREEVIEWA drag{.hdr = {tree_, 0, TVN_BEGINDRAGA},
                     .itemNew = {.mask = TVIF_PARAM, .hItem = item, .lParam = Data(item)}};
    QueueDrop({bounds.left + 5, bounds.top + 5});
    SendPointer(GetParent(tree_), WM_NOTIFY, 0, &drag);
    PumpMessages();
  }
  site->RevokeViewWindow(window);
  return target->pasted;
}

}  // namespace support
