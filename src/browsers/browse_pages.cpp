/*
 * Holds the fixed table of the browser's tabs and the lookups into it. A row joins a page to the
 * source and kind of its objects, the member categories it shows and the switches for what the tab
 * offers. The masks below are built from category bits and shared between rows, so a change to one
 * reaches every row that uses it. Each page has a single row, which lets the page serve as the
 * key.
 */
#include "browsers/browse_pages.h"

#include <algorithm>

#include "resources/browsers/browser_ids.h"
#include "resources/library/object_dialog_ids.h"

namespace {

// The full set for objects that have scripts of their own; the window, menu and user object rows
// use it as it stands. The masks are 16 bits wide, so a category whose bit lies above bit 15 could
// not be held.
constexpr std::uint16_t kOwnMembers = CategoryBit(kBrowseProperties) | CategoryBit(kBrowseEvents) |
                                      CategoryBit(kBrowseFunctions) | CategoryBit(kBrowseExternalFunctions) |
                                      CategoryBit(kBrowseInstanceVariables) |
                                      CategoryBit(kBrowseSharedVariables) | CategoryBit(kBrowseStructures);
// Adds global variables to the shared set; only the application's row shows them.
constexpr std::uint16_t kApplicationMembers = kOwnMembers | CategoryBit(kBrowseGlobalVariables);
// Has no variables or structures. The system classes use it unchanged, and the proxy row adds
// instance variables to it.
constexpr std::uint16_t kSystemMembers =
    CategoryBit(kBrowseProperties) | CategoryBit(kBrowseEvents) | CategoryBit(kBrowseFunctions);

using enum BrowsePage;
using enum PageSource;

// clang-format off
constexpr BrowseTab kTabs[] = {
    // text                 page         source         kind                       label                 category categories                                                     right  hier.  edit   regenerate                      copy
    {IDS_NAME_APPLICATION,  Application, TheApplication,kObjectKindApplication,    0,                    6983, kApplicationMembers,                                           true,  false, true,  {kObjectKindApplication, "apl"}, false},
    {IDS_NAME_RECORDPANE,   Recordpane,  ObjectsOfKind, kObjectKindRecordpane,     IDS_NAME_RECORDPANE,  6981, CategoryBit(kBrowseProperties) | CategoryBit(kBrowseFunctions),   true,  false, true,  {kObjectKindRecordpane, "rpo"}, false},
    {IDS_NAME_WINDOW,       Window,      ObjectsOfKind, kObjectKindWindow,         IDS_NAME_WINDOW,      6984, kOwnMembers,                                                   true,  true,  true,  {kObjectKindWindow, "win"},     false},
    {IDS_NAME_MENU,         Menu,        ObjectsOfKind, kObjectKindMenu,           IDS_NAME_MENU,        6984, kOwnMembers,                                                   true,  true,  true,  {kObjectKindMenu, "men"},       false},
    {IDS_NAME_USER_OBJECT,  UserObject,  ObjectsOfKind, kObjectKindUserObject,     IDS_NAME_USER_OBJECT, 6982, kOwnMembers,                                                   true,  true,  true,  {kObjectKindUserObject, "udo"}, false},
    {IDS_NAME_FUNCTION,     Function,    ObjectsOfKind, kObjectKindFunction,       IDS_NAME_FUNCTION,    6982, CategoryBit(kBrowseFunctions) | CategoryBit(kBrowseStructures),   true,  false, true,  {kObjectKindFunction, "fun"},   false},
    {IDS_NAME_PROXY,        Proxy,       ObjectsOfKind, kObjectKindProxy,          IDS_NAME_PROXY,       0,    kSystemMembers | CategoryBit(kBrowseInstanceVariables),        true,  false, false,  {kRegenerateProxyKind, "xxy"},  false},
    {IDS_TAB_SYSTEM,        System,      SystemClasses, 0,                         0,                    6982, kSystemMembers,                                                true,  true,  false, {},                             false},
    {IDS_TAB_ENUMERATED,    Enumerated,  EnumeratedTypes, 0,                   0,                    6981, CategoryBit(kBrowseProperties),                                true,  false, false, {},                             false},
    {IDS_NAME_STRUCTURE,    Structure,   ObjectsOfKind, kObjectKindStructure,      IDS_NAME_STRUCTURE,   6981, CategoryBit(kBrowseProperties),                                true,  false, true,  {kObjectKindStructure, "str"},  true},
    {IDS_TAB_DATA_TYPE,     DataType,    DataTypes,     0,                         0,                    6987, 0,                                                             false, false, false, {},                             false},
    {IDS_TAB_OLE,           Ole,         RuntimeView,   0,                         0,                    0,    0,                                                             false, false, false, {},                             false},
    {IDS_TAB_USES,          Uses,        UsesPane,      0,                         0,                    0,    0,                                                             false, false, true,  {},                             true},
};
// clang-format on

}  // namespace

// The rows come in table order and stay valid for the whole run, as the table is a constant of the
// program.
std::span<const BrowseTab> BrowseTabs() { return kTabs; }

const BrowseTab* BrowseTabOfPage(BrowsePage page) {
  // Compares the page field of each row in turn. The result points into the table itself, so the
  // caller must not free it and may keep it; a page without a row gives null.
  const auto found = std::ranges::find(kTabs, page, &BrowseTab::page);
  return found == std::end(kTabs) ? nullptr : &*found;
}

int BrowseListSlot(BrowsePage page) {
  const auto code = static_cast<std::uint32_t>(page);
  const auto first = static_cast<std::uint32_t>(BrowsePage::Application);
  // Maps the run of kObjectPageCount page codes that starts at Application to slots from 0:
  // Application gives 0, and a page whose code is 2 higher gives 2 if the run is that long. Other
  // pages give -1, so callers must test before using the result as an index. The codes are
  // unsigned, so the lower bound is tested before the subtraction, which would otherwise wrap
  // round to a large number. Renumbering the pages of that run changes their slots.
  return code >= first && code < first + kObjectPageCount ? static_cast<int>(code - first) : -1;
}
