/*
 * Turns the left pane's selection into a request that the frame window open that object in its
 * painter. BrowseEditObject narrows the selection step by step: the item, its node, a kind that
 * has a painter, a class descriptor, the library, and the check-out status. A step that fails ends
 * the command without a message from here. Only after the last step does BrowseSendOpenRequest
 * build the request and hand it to the frame.
 */
#include "browsers/edit_object.h"

#include "api/events.h"
#include "base/kinds.h"
#include "browsers/multi_tree.h"
#include "browsers/object_lists.h"
#include "browsers/regenerate.h"
#include "library/checkout_guard.h"
#include "painter/commands/open_entry.h"
#include "platform/system_services.h"
#include "resources/browsers/browser_ids.h"

namespace {

/// The kinds of object that a painter opens; the painter's code is the kind's library type.
constexpr std::pair<std::uint16_t, EntryKind> kEditedKinds[] = {
    {kObjectKindApplication, EntryKind::Application},
    {kObjectKindWindow, EntryKind::Window},
    {kObjectKindMenu, EntryKind::Menu},
    {kObjectKindRecordpane, EntryKind::Recordpane},
    {kObjectKindStructure, EntryKind::Structure},
    {kObjectKindFunction, EntryKind::Function},
    {kObjectKindUserObject, EntryKind::UserObject},
    {kObjectKindPipeline, EntryKind::Pipeline},
};

const KindInfo* EditedKind(std::uint16_t kind) {
  const auto edited = std::ranges::find(kEditedKinds, kind, &std::pair<std::uint16_t, EntryKind>::first);
  return edited == std::end(kEditedKinds) ? nullptr : FindKind(edited->second);
}

}  // namespace

bool BrowseSendOpenRequest(IUB_Environment& environment, UINT painter, std::string_view name,
                           std::string_view library) {
  if (!IsWindow(environment.frameWindow)) return false;
  // The frame opens the object in the target that is in effect, and frees the request into the pool of the
  // environment itself.
  IUB_Environment* owner = sys_GetEnvironment();
  PainterOpenRequest* request =
      BuildOpenRequest(owner ? owner->pool : environment.pool, name, library, OpenMode::Edit, {});
  if (!request) return false;
  // True tells only that the message was delivered; the frame's answer is not looked at.
  SendMessageA(environment.frameWindow, kMessageOpenObject, painter, reinterpret_cast<LPARAM>(request));
  return true;
}

void BrowseEditObject(HWND dialog, const BrowseDlgState& state) {
  const BrowserRecord& record = *state.record;
  IUB_Environment* environment = record.environment;
  const HWND left = reinterpret_cast<HWND>(SendMessageA(state.multiTree, MTM_GETPANE, 1, 0));
  HTREEITEM item = TreeView_GetSelection(left);
  // The items of the "OLE" and "Uses" tabs hold records of their own.
  if (record.page == BrowsePage::Ole || record.page == BrowsePage::Uses) return;
  if (!item || !environment || !environment->runtime) return;
  // The check mark in the pane's popup menu is itself the view mode, so it is asked for here
  // rather than kept in the state.
  if (!SendMessageA(left, PNM_GETMENUSTATE, ID_BROWSER_SHOW_HIERARCHY, MF_CHECKED))
    item = BrowseTopItem(left, item);
  BrowseNode* node = BrowseNodeOf(left, item);
  if (!node) return;
  const KindInfo* kind = EditedKind(node->kind);
  if (!kind) return;
  // The descriptor is looked up at first use and kept in the node for later commands. A Recordpane
  // goes on without one, since the steps below need only its name.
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
  // Has to come before the request, because the user may still decline here.
  if (!Scc_EntryStatus(*environment, dialog, *library, source, WhenLocked::AskToOpen)) return;
  BrowseSendOpenRequest(*environment, static_cast<UINT>(kind->libraryType), node->name, *library);
}
