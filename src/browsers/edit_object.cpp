#include "browsers/edit_object.h"

#include "base/kinds.h"
#include "browsers/multi_tree.h"
#include "browsers/object_lists.h"
#include "browsers/regenerate.h"
#include "library/checkout_guard.h"
#include "painter/commands/open_entry.h"
#include "platform/painter_windows.h"
#include "resources/browsers/browser_ids.h"

namespace {

/// The kinds of object that a painter opens.
constexpr std::pair<std::uint16_t, EntryKind> kEditedKinds[] = {
    {kObjectKindApplication, EntryKind::Application},
    {kObjectKindWindow, EntryKind::Window},
    {kObjectKindMenu, EntryKind::Menu},
    {kObjectKindRecordpane, EntryKind::Recordpane},
    {kObjectKindStructure, EntryKind::Structure},
    {kObjectKindFunction, EntryKind::Function},
    {kObjectKindUserObject, EntryKind::UserObject},
};

}  // namespace

void BrowseEditObject(HWND dialog, const BrowseDlgState& state) {
  const BrowserRecord& record = *state.record;
  IUB_Environment* environment = record.environment;
  const HWND left = reinterpret_cast<HWND>(SendMessageA(state.multiTree, MTM_GETPANE, 1, 0));
  HTREEITEM item = TreeView_GetSelection(left);
  // The items of the "OLE" and "Uses" tabs hold records of their own.
  if (record.page == BrowsePage::Ole || record.page == BrowsePage::Uses) return;
  if (!item || !environment || !environment->runtime) return;
  if (!SendMessageA(left, PNM_GETMENUSTATE, ID_BROWSER_SHOW_HIERARCHY, MF_CHECKED))
    item = BrowseTopItem(left, item);
  BrowseNode* node = BrowseNodeOf(left, item);
  if (!node) return;
  const auto edited =
      std::ranges::find(kEditedKinds, node->kind, &std::pair<std::uint16_t, EntryKind>::first);
  const KindInfo* kind = edited == std::end(kEditedKinds) ? nullptr : FindKind(edited->second);
  const std::optional<PainterCodes> codes = kind ? OpenCodesOf(kind->entryKind, *environment) : std::nullopt;
  if (!codes) return;
  if (!BrowseIsRecordpaneNode(*node) && !IsClass(node->type)) {
    const std::uint16_t found = vm_ClassFind(environment->runtime, nullptr, node->name.c_str(), node->kind);
    if (found == kClassNotFound) return;
    node->type = vm_ClassGetDescriptor(environment->runtime, found, node->name.c_str());
    if (!IsClass(node->type)) return;
  }
  const std::optional<std::string> library =
      BrowseFindEntryLibrary(record.pool, node->name, kind->typeCode, record.libraries);
  if (!library) return;
  const std::string source = node->name + "." + std::string(kind->sourceExtension);
  if (!Scc_EntryStatus(*environment, dialog, *library, source, WhenLocked::AskToOpen)) return;
  if (PainterOpenRequest* request =
          BuildOpenRequest(environment->pool, node->name, *library, OpenMode::Edit, {}))
    sys_OpenPainter(environment, codes->painter, codes->action, request);
}
