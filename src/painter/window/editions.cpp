/*
 * Picks what the painter's window shows from the edition bits: menu, accelerator keys, help topic,
 * toolbar commands and option pages. The command lists are constant arrays, and a table ties each
 * to an edition bit and a list kind. The three lookups are independent and keep no state, but each
 * tests its bits in a fixed order, so that order decides when an edition has several bits set.
 */
#include "painter/window/editions.h"

#include "api/command_ids.h"
#include "resources/library/library_ids.h"
#include "resources/painter/painter_ids.h"

namespace {

constexpr std::uint16_t kHelpPainter = 1011;
constexpr std::uint16_t kHelpReducedPainter = 1004;

// Stands in the same arrays as the command ids, so code that walks a list has to tell it from a
// command.
constexpr std::uint16_t kGap = kToolbarSeparator;

// clang-format off
constexpr std::uint16_t kWorkspaceShown[] = {
    ID_CREATE_LIBRARY, ID_SELECT_ALL, kGap,
    ID_EDIT, ID_COPY, ID_MOVE, ID_DELETE, ID_EXPORT, ID_IMPORT, ID_REGENERATE, ID_SEARCH, ID_PROPERTIES, kGap,
    ID_CHECK_IN, ID_CHECK_OUT, kGap,
    ID_MOST_RECENT_OBJECT, kGap, ID_CLOSE_PAINTER};
// Holds every command of the shown list and adds printing, differences, options and the SCC tool.
// A command added to a shown list belongs in its available list too.
constexpr std::uint16_t kWorkspaceAvailable[] = {
    ID_CREATE_LIBRARY, ID_SELECT_ALL, kGap,
    ID_EDIT, ID_COPY, ID_MOVE, ID_DELETE, ID_EXPORT, ID_IMPORT, ID_REGENERATE, ID_PRINT_SELECTION, ID_SEARCH,
    ID_PROPERTIES, kGap,
    ID_CHECK_IN, ID_CHECK_OUT, ID_SHOW_DIFFERENCES, kGap,
    ID_OPTIONS, ID_RUN_SCC_TOOL, kGap,
    ID_MOST_RECENT_OBJECT, kGap, ID_CLOSE_PAINTER};

constexpr std::uint16_t kReportsShown[] = {
    ID_SELECT_ALL, kGap,
    ID_EDIT, ID_COPY, ID_MOVE, ID_DELETE, ID_REGENERATE, ID_PROPERTIES, kGap,
    ID_MOST_RECENT_OBJECT, kGap, ID_CLOSE_PAINTER};
constexpr std::uint16_t kReportsAvailable[] = {
    ID_SELECT_ALL, kGap,
    ID_EDIT, ID_COPY, ID_MOVE, ID_DELETE, ID_REGENERATE, ID_PROPERTIES, kGap,
    ID_OPTIONS, kGap,
    ID_MOST_RECENT_OBJECT, kGap, ID_CLOSE_PAINTER};

constexpr std::uint16_t kRecordpanesShown[] = {
    ID_SELECT_ALL, kGap,
    ID_EDIT, ID_COPY, ID_MOVE, ID_DELETE, ID_EXPORT, ID_IMPORT, ID_REGENERATE, ID_PROPERTIES, kGap,
    ID_MOST_RECENT_OBJECT, kGap, ID_CLOSE_PAINTER};
constexpr std::uint16_t kRecordpanesAvailable[] = {
    ID_CREATE_LIBRARY, ID_SELECT_ALL, kGap,
    ID_EDIT, ID_COPY, ID_MOVE, ID_DELETE, ID_EXPORT, ID_IMPORT, ID_REGENERATE, ID_PROPERTIES, kGap,
    ID_OPTIONS, kGap,
    ID_MOST_RECENT_OBJECT, kGap, ID_CLOSE_PAINTER};
// clang-format on

struct Toolbar {
  // A mask tested with `&`, so a row fits an edition that has other bits set as well.
  std::uint32_t edition;
  ToolbarList list;
  // Views one of the constant arrays above, so the spans handed out stay valid as long as the
  // program runs.
  std::span<const std::uint16_t> commands;
};

/// The first row that fits counts.
constexpr Toolbar kToolbars[] = {
    {kEditionWorkspace, ToolbarList::Shown, kWorkspaceShown},
    {kEditionWorkspace, ToolbarList::Available, kWorkspaceAvailable},
    {kEditionReportsOrForms, ToolbarList::Shown, kReportsShown},
    {kEditionReportsOrForms, ToolbarList::Available, kReportsAvailable},
    {kEditionRecordpanes, ToolbarList::Shown, kRecordpanesShown},
    {kEditionRecordpanes, ToolbarList::Available, kRecordpanesAvailable},
};

}  // namespace

// The workspace bit wins over the recordpanes bit. An edition with neither gets the reports menu,
// with the reduced keys and help topic that recordpanes also has.
WindowResources WindowResourcesOf(std::uint32_t edition) {
  if (edition & kEditionWorkspace) return {IDR_PAINTER_MENU, IDR_PAINTER_KEYS, kHelpPainter};
  if (edition & kEditionRecordpanes) return {IDR_RECORDPANES_MENU, IDR_REDUCED_KEYS, kHelpReducedPainter};
  return {IDR_REPORTS_MENU, IDR_REDUCED_KEYS, kHelpReducedPainter};
}

std::span<const std::uint16_t> ToolbarCommands(std::uint32_t edition, ToolbarList list) {
  for (const Toolbar& toolbar : kToolbars)
    if ((edition & toolbar.edition) && list == toolbar.list) return toolbar.commands;
  return {};
}

// Without the workspace bit the general page is the reduced one, and only the include page varies.
// The restricted bit matters only together with the reports-or-forms bit, where it selects the
// forms page.
OptionPages OptionPagesOf(std::uint32_t edition) {
  if (edition & kEditionWorkspace) return {IDD_GENERAL_PAGE, IDD_INCLUDE_PAGE};
  if (!(edition & kEditionReportsOrForms)) return {IDD_GENERAL_PAGE_REDUCED, IDD_INCLUDE_PAGE_RECORDPANES};
  if (edition & kEditionRestricted) return {IDD_GENERAL_PAGE_REDUCED, IDD_INCLUDE_PAGE_FORMS};
  return {IDD_GENERAL_PAGE_REDUCED, IDD_INCLUDE_PAGE_REPORTS};
}
