/*
 * Finds out whether an item of the pane is showing in one of the environment's painters, by asking
 * the windows themselves. The windows come from View_PainterWindows, and each answer arrives as an
 * open request filled in by the painter. An entry is matched by name and library path, a file by
 * path alone, without regard to case.
 */
#include "painter/commands/open_in_painter.h"

#include "api/events.h"
#include "api/item_records.h"
#include "api/open_request.h"
#include "base/text.h"
#include "framework/item_kinds.h"
#include "painter/commands/painter_checks.h"
#include "painter/pane/selection.h"

namespace {

constexpr std::string_view kPainterTypes[] = {"Application", "Recordpane", "Function", "Project",
                                              "Menu",        "Pipeline",   "Query",    "Structure",
                                              "User Object", "Window",     "Proxy",    "Form"};

// Each window gets a fresh, zeroed request, so nothing from an earlier answer can match. A window
// that answers zero is passed over, and the walk ends at the first match.
template <class Matches>
bool AnyPainterShows(const IUB_Environment& environment, Matches matches) {
  return std::ranges::any_of(View_PainterWindows(environment), [&](HWND painter) {
    PainterOpenRequest request{};
    return SendMessageA(painter, kMessageGetShownObject, 0, reinterpret_cast<LPARAM>(&request)) &&
           matches(request);
  });
}

}  // namespace

bool UB_IsPainterEntryItem(IUB_Item* item) {
  const std::string type = TypeOf(item);
  return std::ranges::count(kPainterTypes, type) > 0;
}

bool View_IsOpenInPainter(const CUB_View& pane, IUB_Item* item) {
  if (UB_IsWorkspaceItem(item) || UB_IsTargetItem(item) || UB_IsLibraryItem(item)) return false;
  const IUB_Environment& environment = pane.painter().environment();
  if (Lib_IsEntryItem(item)) {
    const UtilEntryPtr record = View_RefreshItemChain(pane, item);
    if (!record) return false;
    const std::string_view name = TextOf(record->name);
    // Painters are matched on the name without its type code: "orders.srw" is compared as
    // "orders".
    const std::string entry(name.substr(0, FindChar(name, '.')));
    const std::string library(TextOf(record->libraryRecord ? record->libraryRecord->path : record->path));
    return AnyPainterShows(environment, [&](const PainterOpenRequest& request) {
      return EqualsNoCase(FieldText(request.entryName), entry) &&
             EqualsNoCase(FieldText(request.libraryPath), library);
    });
  }
  if (!UB_IsFileItem(item)) return false;
  const std::string path = UB_GetItemPath(item);
  return AnyPainterShows(environment, [&](const PainterOpenRequest& request) {
    return EqualsNoCase(FieldText(request.libraryPath), path);
  });
}
