#include "browsers/copy_text.h"

#include <cstring>

#include "base/scope_guards.h"
#include "base/text.h"
#include "browsers/member_lists.h"
#include "browsers/multi_tree.h"
#include "browsers/object_lists.h"

namespace {

/// The text after its first blank; all of it without one.
std::string_view AfterFirstBlank(std::string_view text) {
  const std::size_t blank = FindChar(text, ' ');
  return blank == kNotFound ? text : text.substr(blank + 1);
}

/// Up to its first closing parenthesis, which stays; all of it without one.
std::string_view ThroughParenthesis(std::string_view text) {
  const std::size_t close = FindChar(text, ')');
  return close == kNotFound ? text : text.substr(0, close + 1);
}

bool HasItem(HWND tree, HTREEITEM item) {
  const int image = BrowseGetItemImage(tree, item);
  return item && image != -1 && image != kEmptyListImage;
}

std::string RecordpaneProperty(std::string_view left, std::string_view right) {
  if (const std::size_t dot = FindChar(left, '.'); dot != kNotFound)
    return std::string(left.substr(dot + 1)) + "." + std::string(right);
  if (!left.empty()) return std::string(left) + "." + std::string(right);
  return "recordpane." + std::string(right);
}

std::string MemberText(const BrowserRecord& record, const BrowseNode& object, std::string_view left,
                       std::string_view right, std::uint32_t code) {
  Runtime* runtime = record.environment ? record.environment->runtime : nullptr;
  const bool isShown = object.type == record.outermostClass;
  const std::string prefix =
      isShown ? "this." : BrowseBuildObjectPath(runtime, object.type, record.outermostClass);
  const BrowsePage page = record.page;
  switch (code) {
    case kCodeProperties:
      if (page == BrowsePage::Recordpane) return RecordpaneProperty(left, right);
      if (page == BrowsePage::Enumerated || page == BrowsePage::System)
        return std::string(AfterFirstBlank(right));
      return prefix + std::string(AfterFirstBlank(right));
    case kCodeFunctions:
      if (page == BrowsePage::Recordpane || page == BrowsePage::Function || page == BrowsePage::System)
        return std::string(ThroughParenthesis(right));
      return prefix + std::string(ThroughParenthesis(right));
    case kCodeExternalFunctions: return std::string(ThroughParenthesis(right));
    case kCodeEvents: return prefix + std::string(ThroughParenthesis(right));
    case kCodeGlobalVariables: return std::string(AfterFirstBlank(right));
    case kCodeInstanceVariables:
    case kCodeSharedVariables: {
      std::string text =
          isShown ? std::string() : std::string(TextOf(vm_ClassGetName(runtime, object.type))) + ".";
      return text.append(AfterFirstBlank(right));
    }
    case kCodeStructures: {
      const std::size_t dot = FindChar(right, '.');
      if (dot == kNotFound) return std::string(right);
      const std::string_view field = right.substr(dot + 1);
      return std::string(field.substr(0, std::min(FindChar(field, ' '), field.size())));
    }
    default: return {};
  }
}

std::string OleText(HWND left, HTREEITEM item, HWND right) {
  if (!BrowseGetItemParam(left, item)) return {};
  const char* text = OleViewCopyText(left, right);
  if (!text) return {};
  const ScopeExit release(ReleaseOleViewCopyText);
  return std::string(text);
}

}  // namespace

std::string BrowseBuildObjectPath(Runtime* runtime, TypeId selected, TypeId shown) {
  std::vector<TypeId> enclosing;
  for (TypeId parent = vm_ClassGetParent(runtime, selected); IsClass(parent);
       parent = vm_ClassGetParent(runtime, parent))
    enclosing.push_back(parent);
  const std::string name(TextOf(vm_ClassGetName(runtime, selected)));
  if (enclosing.empty()) return selected == shown ? std::string() : name + ".";
  std::string path = name + ".";
  for (const TypeId parent : enclosing) {
    if (parent == enclosing.back() && parent == shown) break;
    path = std::string(TextOf(vm_ClassGetName(runtime, parent))) + "." + path;
  }
  return path;
}

std::string BrowseScriptText(const BrowserRecord& record, HWND multiTree, HWND focus) {
  const HWND left = reinterpret_cast<HWND>(SendMessageA(multiTree, MTM_GETPANE, 1, 0));
  const HWND right = reinterpret_cast<HWND>(SendMessageA(multiTree, MTM_GETPANE, 2, 0));
  const HTREEITEM leftItem = TreeView_GetSelection(left);
  const std::string leftText = BrowseGetItemText(left, leftItem);
  const bool isLeftSource = focus == left;
  const HTREEITEM rightItem = isLeftSource ? nullptr : TreeView_GetSelection(right);
  if (!HasItem(isLeftSource ? left : right, isLeftSource ? leftItem : rightItem)) return {};
  // The items of the OLE view belong to the run time, which gives their text.
  if (record.page == BrowsePage::Ole) return isLeftSource ? OleText(left, leftItem, right) : std::string();
  // The items of the "Uses" pane hold records of their own.
  if (record.page == BrowsePage::Uses)
    return isLeftSource && BrowseGetItemParam(left, leftItem) ? std::string(AfterFirstBlank(leftText))
                                                              : std::string();
  const BrowseNode* object = BrowseNodeOf(left, leftItem);
  if (!object) return {};

  if (isLeftSource)
    return record.page == BrowsePage::Recordpane ? leftText : std::string(AfterFirstBlank(leftText));
  // The category of the member is the one that holds it, whichever was opened last.
  const HTREEITEM category = TreeView_GetParent(right, rightItem);
  const std::uint32_t code = category ? BrowseCodeOfLabel(BrowseGetItemText(right, category)) : kCodeNone;
  return MemberText(record, *object, leftText, BrowseGetItemText(right, rightItem), code);
}

bool BrowseCopyText(const BrowserRecord& record, HWND multiTree, HWND owner) {
  const std::string text = BrowseScriptText(record, multiTree, GetFocus());
  if (text.empty() || !OpenClipboard(owner)) return false;
  bool isSet = false;
  if (EmptyClipboard())
    if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
      if (void* bytes = GlobalLock(memory)) {
        std::memcpy(bytes, text.c_str(), text.size() + 1);
        GlobalUnlock(memory);
        isSet = SetClipboardData(CF_TEXT, memory) != nullptr;
      }
      if (!isSet) GlobalFree(memory);
    }
  CloseClipboard();
  return isSet;
}
