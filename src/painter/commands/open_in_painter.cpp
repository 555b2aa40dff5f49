#include "painter/commands/open_in_painter.h"

#include "api/item_records.h"
#include "api/open_request.h"
#include "base/text.h"
#include "framework/item_kinds.h"
#include "painter/pane/selection.h"

namespace {

/// Asks the environment's painter windows what they show.
constexpr UINT kDescribeObject = 1079;
constexpr int kForeignWindowValue = 4;

constexpr std::string_view kPainterTypes[] = {"Application", "Recordpane", "Function", "Project",
                                              "Menu",        "Pipeline",   "Query",    "Structure",
                                              "User Object", "Window",     "Proxy",    "Form"};

template <class Matches>
bool AnyPainterShows(HWND client, Matches matches) {
  for (HWND child = client ? GetWindow(client, GW_CHILD) : nullptr; child;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetWindow(child, GW_OWNER) || GetWindowLongA(child, kForeignWindowValue) != 0) continue;
    PainterOpenRequest request{};
    if (SendMessageA(child, kDescribeObject, 0, reinterpret_cast<LPARAM>(&request)) && matches(request))
      return true;
  }
  return false;
}

}  // namespace

bool UB_IsPainterEntryItem(IUB_Item* item) {
  const std::string type = TypeOf(item);
  return std::ranges::count(kPainterTypes, type) > 0;
}

bool View_IsOpenInPainter(const CUB_View& pane, IUB_Item* item) {
  if (UB_IsWorkspaceItem(item) || UB_IsTargetItem(item) || UB_IsLibraryItem(item)) return false;
  const HWND client = pane.painter().environment().mdiClient;
  if (Lib_IsEntryItem(item)) {
    const UtilEntryPtr record = View_RefreshItemChain(pane, item);
    if (!record) return false;
    const std::string_view name = TextOf(record->name);
    const std::string entry(name.substr(0, FindChar(name, '.')));
    const std::string library(TextOf(record->libraryRecord ? record->libraryRecord->path : record->path));
    return AnyPainterShows(client, [&](const PainterOpenRequest& request) {
      return EqualsNoCase(FieldText(request.entryName), entry) &&
             EqualsNoCase(FieldText(request.libraryPath), library);
    });
  }
  if (!UB_IsFileItem(item)) return false;
  const std::string path = UB_GetItemPath(item);
  return AnyPainterShows(client, [&](const PainterOpenRequest& request) {
    return EqualsNoCase(FieldText(request.libraryPath), path);
  });
}
