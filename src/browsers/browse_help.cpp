// The help of a selection: a class may name its help with a script function "kw_help", either one that
// takes the member it explains or one for the class as a whole, and its descendants inherit it. The search
// goes up the ancestors until one of the language's own classes, or until they lead back to a class.

#include "browsers/browse_help.h"

#include <unordered_set>

#include "browsers/multi_tree.h"
#include "browsers/object_lists.h"
#include "platform/system_services.h"
#include "platform/vm_classes.h"
#include "resources/browsers/browser_ids.h"

namespace {

constexpr char kHelpFunction[] = "kw_help";

/// Asks each class from `type` upwards, until one answers, the run time says to stop or the ancestors lead
/// back to a class that was asked already.
template <class Ask>
const ClassFunction* Walk(Runtime* runtime, TypeId type, Ask ask) {
  std::unordered_set<TypeId> asked;
  while (IsClass(type) && asked.insert(type).second) {
    if (const ClassFunction* found = ask(type)) return found;
    if (EndsFunctionSearch(runtime, type)) return nullptr;
    type = vm_ClassGetAncestor(runtime, type);
  }
  return nullptr;
}

const ClassFunction* WalkForClassHelp(Runtime* runtime, TypeId type) {
  return Walk(runtime, type, [&](TypeId c) { return vm_ClassFindFunction(runtime, c, kHelpFunction); });
}

/// The class of the object that the left pane shows; `kNoClass` when it has none.
TypeId ObjectClass(const BrowserRun& run, Runtime* runtime, HWND left) {
  const HTREEITEM selected = TreeView_GetSelection(left);
  if (run.record.page == BrowsePage::Uses) {
    const auto* uses = reinterpret_cast<const ObjectNodeRecord*>(BrowseGetItemParam(left, selected));
    return uses ? uses->type : kNoClass;
  }
  const auto* node =
      reinterpret_cast<const BrowseNode*>(BrowseGetItemParam(left, BrowseTopItem(left, selected)));
  if (!node) return kNoClass;
  if (node->kind == kObjectKindRecordpane || node->kind == 0 || IsClass(node->type)) return node->type;
  const std::uint16_t found = vm_ClassFind(runtime, nullptr, node->name.c_str(), node->kind);
  return found == kClassNotFound ? kNoClass : vm_ClassGetDescriptor(runtime, found, node->name.c_str());
}

const ClassFunction* FindHelpFunction(const BrowserRun& run, HWND pane) {
  Runtime* runtime = BrowseEnvironment(run).runtime;
  const HWND left = BrowseLeftPane(run);
  if (run.record.page == BrowsePage::Ole || !runtime || !TreeView_GetSelection(left)) return nullptr;
  const TypeId object = ObjectClass(run, runtime, left);
  if (!IsClass(object)) return nullptr;

  const LPARAM selected = BrowseGetSelectedParam(pane);
  const ClassFunction* found = nullptr;
  if (run.record.page == BrowsePage::Uses) {
    if (const auto* uses = reinterpret_cast<const ObjectNodeRecord*>(selected))
      found = WalkForClassHelp(runtime, uses->type);
  } else if (const auto* node = reinterpret_cast<const BrowseNode*>(selected)) {
    // Categories and "< Empty List >" have no node: their help is the object's.
    if (node->memberId != kNoMemberId)
      found = Walk(runtime, object, [&](TypeId c) {
        return FindMemberHelpFunction(runtime, c, node->memberId, kHelpFunction);
      });
    if (!found) found = WalkForClassHelp(runtime, node->type);
  }
  return found ? found : WalkForClassHelp(runtime, object);
}

}  // namespace

UINT BrowseHelpContext(const ClassFunction* helpFunction) {
  const UINT context = helpFunction ? sys_GetHelpContext(helpFunction) : 0;
  return context ? context : kBrowseHelpTopic;
}

void BrowseShowHelp(BrowserRun& run, HWND pane) {
  sys_ShowHelpContext(&BrowseEnvironment(run), 1, BrowseHelpContext(FindHelpFunction(run, pane)));
}
