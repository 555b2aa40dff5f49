/*
 * Runs the painter's search dialog: it loads the options of the state block into the controls,
 * allows OK only while a text and enough boxes are set, and on OK writes the options back,
 * collects the entries and searches them. The state block links the steps, since the search reads
 * its text and options there and leaves its results and match count there. The workspace edition
 * reports in the output pane, any other in the results dialog. A search without a match leaves
 * this dialog open for another try.
 */
#include "painter/search/search_dialog.h"

#include "api/item_records.h"
#include "base/controls.h"
#include "base/host_string.h"
#include "base/messages.h"
#include "base/pool.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "items/open_location.h"
#include "library/dialogs/dialog_procedures.h"
#include "library/output_pane.h"
#include "painter/pane/selection.h"
#include "painter/search/output_lines.h"
#include "painter/search/results_dialog.h"
#include "painter/search/search_results.h"
#include "platform/workspace.h"
#include "resources/painter/library_command_ids.h"

namespace {

constexpr UINT kSearchHelpTopic = 90;

// `OnInit` reads the fields through this table and `Search` writes them back through it, so a box
// added here is loaded and saved without further code. It counts towards OK only if it also stands
// in one of the two lists below.
constexpr std::pair<int, BOOL PainterStateBlock::*> kBoxes[] = {
    {IDC_SEARCH_PROPERTIES, &PainterStateBlock::SearchProperties},
    {IDC_DISPLAY_CONTROL_NAME, &PainterStateBlock::DisplayControlName},
    {IDC_DISPLAY_ENTRY_NAME, &PainterStateBlock::DisplayEntryName},
    {IDC_DISPLAY_EVENT_NAME, &PainterStateBlock::DisplayEventName},
    {IDC_DISPLAY_LINE_NUMBER, &PainterStateBlock::DisplayLineNumber},
    {IDC_DISPLAY_LINE_TEXT, &PainterStateBlock::DisplayLineText},
    {IDC_MATCH_CASE, &PainterStateBlock::MatchCase},
    {IDC_SEARCH_SCRIPTS, &PainterStateBlock::SearchScripts},
    {IDC_SEARCH_VARIABLES, &PainterStateBlock::SearchVariables},
};

constexpr int kDisplayBoxes[] = {IDC_DISPLAY_CONTROL_NAME, IDC_DISPLAY_ENTRY_NAME, IDC_DISPLAY_EVENT_NAME,
                                 IDC_DISPLAY_LINE_NUMBER, IDC_DISPLAY_LINE_TEXT};
constexpr int kScopeBoxes[] = {IDC_SEARCH_PROPERTIES, IDC_SEARCH_SCRIPTS, IDC_SEARCH_VARIABLES};

/// The entries to search, which the dialog owns while the engine searches them.
struct SearchEntries {
  // `searched` holds plain pointers to these records, so they must stay alive until the search has
  // ended.
  std::vector<UtilEntryPtr> records;
  std::vector<SearchedEntry> searched;
  std::string names;  ///< ",w_main,w_about" for the heading.
};

SearchEntries Search_EntriesFromSelection(const CUB_View& pane) {
  SearchEntries entries;
  for (const ItemPtr& item : View_SelectedItems(pane)) {
    // An entry names its library itself, which is all that the search reads of its parents. Each place of a
    // match gets its location from the entry's parts, so the entry's own is never written as a text.
    UtilEntryPtr record = Lib_NewEntryRecord(pane.painter());
    std::optional<Location> open = Lib_EntryAndOpenLocation(pane.painter(), item.get(), *record);
    const std::string_view name = TextOf(record->name);
    // Cuts the last four characters, the dot and a three-letter type code, so "w_main.win" adds
    // ",w_main". The `min` keeps the subtraction from wrapping: a name of three characters adds
    // only the comma.
    entries.names.append(",").append(name.substr(0, name.size() - std::min<std::size_t>(name.size(), 4)));
    // The pointer is taken before `record` is moved into the list below, which leaves it null.
    entries.searched.push_back({record.get(), std::move(open)});
    entries.records.push_back(std::move(record));
  }
  return entries;
}

SearchEntries EntriesOfTarget(PainterStateBlock& state) {
  auto* painter = static_cast<PainterService*>(state.SearchPainter);
  // Without a painter the list is empty, so the search runs over nothing and ends as one without a
  // match.
  SearchEntries entries{painter ? Lib_CollectLibraryListEntries(*painter) : std::vector<UtilEntryPtr>{}};
  for (const UtilEntryPtr& record : entries.records) {
    const std::string_view url = TextOf(record->openUrl);
    entries.searched.push_back({record.get(), url.empty() ? std::nullopt : Location::TryParse(url)});
  }
  return entries;
}

std::string TargetName(const IUB_Environment& environment) {
  const auto source = GetService<IUB_ObjectSource>(environment.services);
  return FetchText(Query<IUB_TargetInfo>(source), &IUB_TargetInfo::GetName);
}

struct SearchDialog {
  HWND window;
  PainterStateBlock& data;

  UINT HelpTopic() const { return kSearchHelpTopic; }

  bool OnInit() {
    for (const auto& [id, field] : kBoxes)
      CheckDlgButton(window, id, data.*field ? BST_CHECKED : BST_UNCHECKED);
    SetControlText(window, IDC_SEARCH_TEXT, std::string(TextOf(data.SearchText)));
    UpdateOk();
    return true;
  }

  void OnCommand(int id, int code) {
    if (id == IDC_SEARCH_TEXT && code == EN_CHANGE) return UpdateOk();
    const bool isBox = std::ranges::any_of(kBoxes, [&](const auto& box) { return box.first == id; });
    // Match case is left out because it has no say in whether OK is allowed.
    if (code == BN_CLICKED && id != IDC_MATCH_CASE && isBox) return UpdateOk();
    if (id == IDOK) return Search();
    if (id == IDCANCEL) {
      EndDialog(window, 0);
      EndPainterCommand(data.environment, data.painterWindow);
    }
  }

  // OK needs a text, at least one display box and at least one scope box. With a text and only the
  // scripts box ticked it stays disabled, as no part of a match would be shown.
  void UpdateOk() const {
    const auto anyChecked = [&](std::span<const int> boxes) {
      return std::ranges::any_of(boxes, [&](int box) { return IsChecked(window, box); });
    };
    EnableControl(window, IDOK,
                  !ControlText(window, IDC_SEARCH_TEXT).empty() && anyChecked(kDisplayBoxes) &&
                      anyChecked(kScopeBoxes));
  }

  void Search() {
    const std::string typed = ControlText(window, IDC_SEARCH_TEXT);
    SearchEntries entries;
    {
      const WaitCursor wait;
      for (const auto& [id, field] : kBoxes) data.*field = IsChecked(window, id);
      // The pattern compares folded bytes with this text as it stands, so without match case
      // "W_Main" has to be stored as "w_main" or its capitals would never match.
      SetPoolText(data.pool, data.SearchText, data.MatchCase ? typed : ToLower(typed));
      // Mode 0 searches the selection only when there is a view to take it from; every other case
      // falls back to the target's entries.
      entries = data.SearchMode == 0 && data.SearchView
                    ? Search_EntriesFromSelection(*static_cast<const CUB_View*>(data.SearchView))
                    : EntriesOfTarget(data);
      // The run begins by freeing the previous results, so a dialog that still shows them has to
      // go first.
      CloseResultsDialog(data);
      Search_RunEntries(data, entries.searched);
    }
    // Puts the typed spelling back before reporting, since the message for no match reads the text
    // from the block.
    SetPoolText(data.pool, data.SearchText, typed);
    if (data.environment->IsEdition(kEditionWorkspace))
      ReportInOutputPane(typed, entries.names);
    else
      ReportInDialog();
  }

  std::string Heading(const std::string& typed, const std::string& names) const {
    if (data.SearchMode == 0) return Format(LoadText(IDS_SEARCHING_OBJECTS), names, typed);
    if (const std::string_view library = TextOf(data.SearchLibraryPath); !library.empty())
      return Format(LoadText(IDS_SEARCHING_LIBRARY), std::string(library), typed);
    if (const std::string target = TargetName(*data.environment); !target.empty())
      return Format(LoadText(IDS_SEARCHING_TARGET), target, typed);
    return {};
  }

  void ReportInOutputPane(const std::string& typed, const std::string& names) {
    const auto pane = DefaultOutputPane(*data.environment);
    const bool found = !SearchHits(data).empty();
    if (pane) {
      const StringPtr category = UB_MakeString(LoadText(IDS_SEARCH_CATEGORY));
      const std::string heading = Heading(typed, names);
      // The temporary string lives until the end of this whole statement, so the pointer stays
      // good during the call. An empty heading is passed as null.
      pane->BeginSection(category.get(), heading.empty() ? nullptr : UB_MakeString(heading).get());
      pane->AddLine(category.get(), UB_MakeString(MatchCountLine(data)).get());
    }
    if (found) {
      // `EndDialog` only marks the dialog to close once its procedure returns, so the lines are
      // still written after it.
      EndDialog(window, 1);
      if (pane) Search_WriteOutputPane(data, *pane);
    }
    if (pane) {
      pane->EndSection();
      pane->ShowPane();
    }
  }

  void ReportInDialog() {
    if (SearchHits(data).empty()) {
      const std::string caption(CutText(WindowText(GetParent(data.painterWindow)), 120));
      ShowMessage(data.environment, window, caption, kWarning, IDS_NO_MATCH,
                  std::string(TextOf(data.SearchText)));
      // A run without a match still leaves an empty list in the block, which is freed here.
      Search_FreeResults(data);
      return;
    }
    EndDialog(window, 1);
    OpenResultsDialog(data);
  }
};

}  // namespace

INT_PTR CALLBACK KL_UtilSearchProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunDialogProcedure<SearchDialog>(dialog, message, wParam, lParam);
}
