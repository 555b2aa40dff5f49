#include "library/dialogs/objects/browse_on_open_dialog.h"

#include <algorithm>
#include <memory>

#include "api/entry_search.h"
#include "api/module_exports.h"
#include "base/controls.h"
#include "base/library_list.h"
#include "base/messages.h"
#include "base/module.h"
#include "base/pool.h"
#include "base/scope_guards.h"
#include "library/dialogs/library_selection.h"
#include "library/entry_records.h"
#include "resources/library/object_dialog_ids.h"
#include "resources/painter/library_command_ids.h"

namespace {

constexpr UINT kHelpBrowse = 57;

struct BrowseKind {
  ObjectKind kinds[4];
  UINT nameId;
  EntryKind entryKind;
  std::string_view extension;
  std::string_view typeFilter;
};

constexpr ObjectKind kNoKind{-1};

// clang-format off
constexpr BrowseKind kBrowseKinds[] = {
    {{ObjectKind::Application, kNoKind, kNoKind, kNoKind},                    IDS_NAME_APPLICATION, EntryKind::Application, "sra", "apl"},
    {{ObjectKind::Recordpane, ObjectKind{19}, ObjectKind{20}, kNoKind},       IDS_NAME_RECORDPANE,  EntryKind::Recordpane,  "srd", "rpo"},
    {{ObjectKind::Function, kNoKind, kNoKind, kNoKind},                       IDS_NAME_FUNCTION,    EntryKind::Function,    "srf", "fun"},
    {{ObjectKind::Menu, ObjectKind{37}, kNoKind, kNoKind},                    IDS_NAME_MENU,        EntryKind::Menu,        "srm", "men"},
    {{ObjectKind::Structure, kNoKind, kNoKind, kNoKind},                      IDS_NAME_STRUCTURE,   EntryKind::Structure,   "srs", "str"},
    {{ObjectKind::UserObject, ObjectKind{21}, ObjectKind{22}, kNoKind},       IDS_NAME_USER_OBJECT, EntryKind::UserObject,  "sru", "udo"},
    {{ObjectKind::Form, kNoKind, kNoKind, kNoKind},                           IDS_NAME_FORM,        EntryKind::Window,      "srw", "win"},
    {{ObjectKind::Report, ObjectKind{28}, ObjectKind{31}, ObjectKind{33}},    IDS_NAME_REPORT,      EntryKind::Recordpane,  "srd", "rpo"},
    {{ObjectKind::Query, ObjectKind{27}, ObjectKind{29}, kNoKind},            IDS_NAME_QUERY,       EntryKind::Query,       "srq", "srq"},
    {{ObjectKind::Pipeline, kNoKind, kNoKind, kNoKind},                       IDS_NAME_PIPELINE,    EntryKind::Pipeline,    "srp", "srp"},
    {{ObjectKind::Project, kNoKind, kNoKind, kNoKind},                        IDS_NAME_PROJECT,     EntryKind::Project,     "srj", "srj"},
    {{ObjectKind::Proxy, kNoKind, kNoKind, kNoKind},                          IDS_NAME_PROXY,       EntryKind::Proxy,       "srx", "srx"},
};
// clang-format on
constexpr BrowseKind kOtherBrowseKind{{}, IDS_NAME_WINDOW, EntryKind::Window, "srw", "win"};

const BrowseKind& BrowseKindOf(ObjectKind kind) {
  const auto row = std::ranges::find_if(
      kBrowseKinds, [&](const BrowseKind& browse) { return std::ranges::count(browse.kinds, kind) != 0; });
  return row != std::end(kBrowseKinds) ? *row : kOtherBrowseKind;
}

bool IsQueryKind(ObjectKind kind) { return BrowseKindOf(kind).entryKind == EntryKind::Query; }

/// The records that one search made, which the dialog frees itself: the search engine drops its list of
/// them.
struct SearchRecords {
  IUB_Environment& environment;
  PainterStateBlock& state;
  EntryKind kind;
  UtilEntry* library = nullptr;  ///< Of the entries being listed.
  std::vector<UtilEntry*> entries;
  std::vector<UtilEntry*> libraries;

  ~SearchRecords() {
    for (UtilEntry* entry : entries) Lib_FreeEntryFields(environment, entry);
    for (UtilEntry* record : libraries) Lib_FreeEntryFields(environment, record);
  }
};

/// Set while a search lists a library.
SearchRecords* listing = nullptr;

void AddEntry(SearchRecords& records, std::string_view listedName) {
  const std::size_t dot = listedName.find('.');
  if (dot == std::string_view::npos || dot > kMaxObjectNameLength || listedName.size() >= MAX_PATH) return;
  std::string name(listedName);
  if (records.kind == EntryKind::Query || records.kind == EntryKind::Pipeline) {
    char code[4] = "";
    KL_SetName(code, name.size() > dot + 3 ? name[dot + 3] : 0, NamePart::TypeCode);
    name = name.substr(0, dot + 1) + std::string(FieldText(code));
  }
  UtilEntry* entry = KL_UtilEntryAdd(&records.environment, records.library, records.kind, name.c_str(), "",
                                     nullptr, nullptr, nullptr, 0, nullptr);
  if (!entry) return;
  records.entries.push_back(entry);
  AppendToList(records.state.SearchEntries, entry);
}

struct BrowseDialog {
  /// Its opener owns the context.
  static constexpr bool kSharesContext = true;

  HWND window;
  ObjDlgContext& context;

  PainterStateBlock& state() const { return *context.painterState; }
  ObjDlgResult& result() const { return *static_cast<ObjDlgResult*>(context.searchResult); }
  HWND libraries() const { return GetDlgItem(window, IDC_LIST); }
  HWND matches() const { return GetDlgItem(window, IDC_LIBRARY_LIST); }

  UINT HelpTopic() const { return kHelpBrowse; }

  bool OnInit() {
    sys_CenterWindow(nullptr, window);
    const BrowseKind& kind = BrowseKindOf(context.kind);
    context.searchKind = kind.entryKind;
    CopyText(context.extension, kind.extension);
    CopyText(context.typeFilter, kind.typeFilter);
    const std::string title = IsQueryKind(context.kind)
                                  ? LoadText(IDS_TITLE_BROWSE_QUERIES)
                                  : Format(LoadText(IDS_TITLE_BROWSE), LoadText(kind.nameId));
    SetWindowTextA(window, title.c_str());
    ObjDlg_FillLibraryListBox(*context.environment, window, IDC_LIST);
    const std::string current = CurrentLibrary(context.environment);
    const LRESULT line =
        current.empty() ? LB_ERR : SendPointer(libraries(), LB_FINDSTRING, -1, current.c_str());
    SendMessageA(libraries(), LB_SETSEL, TRUE, line == LB_ERR ? 0 : line);
    return true;
  }

  void OnActivate() {
    const HWND opener = GetParent(window);
    if (!IsWindowVisible(opener)) return;
    ShowWindow(opener, SW_HIDE);
    RepaintFrame(*context.environment);
  }

  void OnCommand(int id, int code, HWND) {
    switch (id) {
      case IDOK: return OnOpen();
      case IDCANCEL: {
        EndDialog(window, IDCANCEL);
        result().action = ObjDlgAction::Cancelled;
        const HWND opener = GetParent(window);
        ShowWindow(opener, SW_SHOWNORMAL);
        return void(UpdateWindow(opener));
      }
      case IDC_BROWSE: return Search();
      case IDC_NAME:
        if (code == EN_CHANGE) UpdateSearchButton();
        return;
      case IDC_LIST:
        if (code == LBN_SELCHANGE) UpdateSearchButton();
        return;
      case IDC_LIBRARY_LIST:
        if (code == LBN_DBLCLK) SendPointer(window, WM_COMMAND, IDOK, GetDlgItem(window, IDOK));
        return;
    }
  }

  void UpdateSearchButton() {
    EnableControl(
        window, IDC_BROWSE,
        SendMessageA(libraries(), LB_GETSELCOUNT, 0, 0) > 0 && !ControlText(window, IDC_NAME).empty());
  }

  void Search() {
    Search_FreeResults(state());
    const std::string typed = ControlText(window, IDC_NAME);
    state().MatchCase = IsChecked(window, IDC_MATCH_CASE);
    const PoolPtr<char> text = MakePoolText(context.pool, state().MatchCase ? typed : ToLower(typed));
    const ScopedValue<char*> searched(state().SearchText, text.get());
    {
      SearchRecords records{*context.environment, state(), context.searchKind};
      ListEntries(records);
      const WaitCursor wait;
      Search_RunSearch(state());
    }
    const std::vector<SearchListLine> lines = Search_ListLines(state());
    ShowLines(lines);
    if (lines.empty())
      ShowMessage(context.environment, window, WindowText(window), kWarning, IDS_MATCH_NOT_FOUND, typed);
  }

  void ListEntries(SearchRecords& records) {
    state().SearchEntries = MakeList(context.pool).release();
    const std::string pattern = Format(".*..%s$", std::string(FieldText(context.typeFilter)));
    for (const std::string& path : SelectedLibraries(window, IDC_LIST)) {
      const LibraryFile library(context.pool, path);
      if (!library) continue;
      records.library = KL_UtilEntryAdd(context.environment, nullptr, EntryKind::ListHead, "", path.c_str(),
                                        nullptr, nullptr, nullptr, 0, nullptr);
      if (!records.library) continue;
      records.libraries.push_back(records.library);
      const ScopedValue<SearchRecords*> current(listing, &records);
      vm_LibDirEnum(library.get(), pattern.c_str(), KL_BrowseOnOpenDlgList, &context);
    }
  }

  void ShowLines(const std::vector<SearchListLine>& lines) {
    const HWND list = matches();
    {
      const RedrawLock redraw(list);
      SendMessageA(list, LB_RESETCONTENT, 0, 0);
      std::vector<std::string> texts;
      for (const SearchListLine& line : lines) texts.push_back(line.text);
      FillListBox(list, texts);
      SendMessageA(list, LB_SETCURSEL, 0, 0);
    }
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    EnableWindow(list, !lines.empty());
    EnableControl(window, IDOK, !lines.empty());
    if (lines.empty()) return;
    SetControlText(window, IDC_RESULT_HEADING, MatchCountLine(state()));
    SetFocus(list);
  }

  /// The search engine keeps paths in lower case; the opener gets the path as its list shows it.
  std::string ListedLibrary(const std::string& library) const {
    const LRESULT line = SendPointer(libraries(), LB_FINDSTRINGEXACT, -1, library.c_str());
    return line == LB_ERR ? library : ListBoxText(libraries(), static_cast<int>(line));
  }

  void OnOpen() {
    const LRESULT line = SendMessageA(matches(), LB_GETCURSEL, 0, 0);
    if (line == LB_ERR) return;
    const WaitCursor wait;
    const std::vector<SearchListLine> lines = Search_ListLines(state());
    if (static_cast<std::size_t>(line) >= lines.size()) return;
    result().action = ObjDlgAction::Open;
    CopyText(result().name, lines[line].entryName);
    CopyText(result().library, ListedLibrary(lines[line].library));
    EndDialog(window, IDOK);
  }
};

}  // namespace

ObjDlgResult BrowseOnOpenDialog(ObjDlgContext& context, HWND owner) {
  ObjDlgResult result{.action = ObjDlgAction::Cancelled};
  auto state = std::make_unique<PainterStateBlock>();
  state->environment = context.environment;
  state->pool = context.pool;
  for (BOOL PainterStateBlock::*option :
       {&PainterStateBlock::DisplayEntryName, &PainterStateBlock::DisplayControlName,
        &PainterStateBlock::DisplayEventName, &PainterStateBlock::DisplayLineNumber,
        &PainterStateBlock::DisplayLineText, &PainterStateBlock::SearchProperties,
        &PainterStateBlock::SearchScripts, &PainterStateBlock::SearchVariables})
    (*state).*option = TRUE;
  const ScopedValue<PainterStateBlock*> searching(context.painterState, state.get());
  const ScopedValue<void*> answering(context.searchResult, &result);
  const ScopeExit free([&] { Search_FreeResults(*state); });
  vm_DialogBoxParam(ModuleInstance(), IDD_BROWSE_ON_OPEN, owner, KL_BrowseOnOpenDlgProc,
                    reinterpret_cast<LPARAM>(&context));
  return result;
}

INT_PTR CALLBACK KL_BrowseOnOpenDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunObjectDialog<BrowseDialog>(dialog, message, wParam, lParam);
}

int WINAPI KL_BrowseOnOpenDlgList(LibDirRecord* entry, void*) {
  Guarded([&] {
    if (listing && entry && entry->name) AddEntry(*listing, entry->name);
  });
  return 0;
}
