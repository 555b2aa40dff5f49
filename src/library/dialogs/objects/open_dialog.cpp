/*
 * Lets the user pick a library object to open, and words the message for an object that failed to
 * open. KL_OpenObjectDlg puts a result and a context on its stack and runs the dialog, whose
 * messages reach OpenDialog. ObjDlg_InitOpenDialog turns the requested kind into a row of
 * kOpenKinds, fills the library list, chooses a line and then fills the entry list from it. OK
 * passes an OkRequest through kOpenSteps, and Choose writes the outcome into the caller's result.
 * The flag isQueryOpen is shared by the whole module: the initialisation sets it, and it decides
 * which libraries are listed and whether the current library follows the choice.
 */
#include "library/dialogs/objects/open_dialog.h"

#include <algorithm>

#include "base/controls.h"
#include "base/dialog_object.h"
#include "base/files.h"
#include "base/library_list.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/pool.h"
#include "base/scope_guards.h"
#include "base/text.h"
#include "library/dialogs/file_dialogs.h"
#include "library/dialogs/library_selection.h"
#include "library/dialogs/object_list.h"
#include "library/dialogs/object_type_box.h"
#include "library/dialogs/objects/browse_on_open_dialog.h"
#include "library/dialogs/objects/inherit_dialog.h"
#include "platform/development_services.h"
#include "platform/vm_runtime.h"
#include "resources/library/object_dialog_ids.h"
#include "resources/painter/library_command_ids.h"
#include "resources/painter/painter_ids.h"
#include "resources/shared_ids.h"

namespace {

// Fills the unused places of a row's `kinds`, and is the `shownAs` of the row that is open to
// several kinds.
constexpr ObjectKind kNoKind{-1};
// Has a row of its own although it is labelled and shown as a report, because
// ObjDlg_InitOpenDialog compares the context's kind with it to switch Browse off and rename OK.
constexpr ObjectKind kReportPreview{33};
constexpr UINT kHelpOpen = 80;
constexpr UINT kHelpRunPreview = 358;

// clang-format off
constexpr OpenKind kOpenKinds[] = {
    {{ObjectKind::Application, kNoKind, kNoKind},          IDS_LABEL_APPLICATIONS, "",    "apl", ObjectKind::Application},
    {{ObjectKind::Recordpane, ObjectKind{19}, ObjectKind{20}}, IDS_LABEL_RECORDPANES, "srd", "srd", ObjectKind::Recordpane},
    {{ObjectKind::Function, kNoKind, kNoKind},             IDS_LABEL_FUNCTIONS,    "srf", "fun", ObjectKind::Function},
    {{ObjectKind::Menu, ObjectKind{37}, kNoKind},          IDS_LABEL_MENUS,        "srm", "men", ObjectKind::Menu},
    {{ObjectKind::Structure, kNoKind, kNoKind},            IDS_LABEL_STRUCTURES,   "srs", "str", ObjectKind::Structure},
    {{ObjectKind::UserObject, ObjectKind{21}, ObjectKind{22}}, IDS_LABEL_USER_OBJECTS, "sru", "udo", ObjectKind::UserObject},
    {{ObjectKind::Form, kNoKind, kNoKind},                 IDS_LABEL_FORMS,        "srw", "win", ObjectKind::Form},
    {{ObjectKind::Report, ObjectKind{28}, ObjectKind{31}}, IDS_LABEL_REPORTS,      "srd", "srd", ObjectKind::Report},
    {{kReportPreview, kNoKind, kNoKind},                   IDS_LABEL_REPORTS,      "srd", "srd", ObjectKind::Report},
    {{ObjectKind::Query, ObjectKind{27}, ObjectKind{29}},  IDS_LABEL_QUERIES,      "srq", "srq", ObjectKind::Query},
    {{ObjectKind::Pipeline, kNoKind, kNoKind},             IDS_LABEL_PIPELINES,    "srp", "srp", ObjectKind::Pipeline},
    {{ObjectKind::Project, kNoKind, kNoKind},              IDS_LABEL_PROJECTS,     "srj", "srj", ObjectKind::Project},
    {{ObjectKind::Proxy, kNoKind, kNoKind},                IDS_LABEL_PROXYS,       "srx", "srx", ObjectKind::Proxy},
    {{kAnyObject, kRunnableObjects, kNoKind},              IDS_LABEL_OBJECT,       "",    "",    kNoKind},
};
// clang-format on
constexpr OpenKind kOtherOpenKind{{}, IDS_LABEL_WINDOWS, "srw", "win", ObjectKind::Window};

/// Set while the query kinds are open, until the next open dialog starts.
bool isQueryOpen = false;

/// The reporting edition's style library, which only the full editions offer.
constexpr std::string_view kStyleLibrary = "lfstyle9.kwl";

// The workspace edition is offered whatever the application lists. Elsewhere a library drops out
// for any one of three reasons: its file name begins with the style library's name, it lies in the
// environment's own folder, or it is on the hidden list. The test for an empty folder is needed
// because every string starts with the empty string, so without it no library would be left.
bool IsOffered(IUB_Environment& environment, const std::string& library, const std::string& ownFolder,
               const NoCaseSet& hidden) {
  if (environment.IsEdition(kEditionWorkspace)) return true;
  return !FileNameOf(library).starts_with(kStyleLibrary) &&
         (ownFolder.empty() || !library.starts_with(ownFolder)) && !hidden.contains(library);
}

// Keeps the order of the application's library list and puts additions from the development search
// list after it. It reads isQueryOpen, so the flag must be settled before the call.
std::vector<std::string> OfferedLibraries(IUB_Environment& environment) {
  const std::string ownFolder = EnvironmentLibraryFolder(&environment);
  const std::string hiddenList = HiddenLibraries(&environment);
  const auto hiddenParts = Split(hiddenList, ';');
  const NoCaseSet hidden(hiddenParts.begin(), hiddenParts.end());
  std::vector<std::string> offered;
  for (std::string& library : ApplicationLibraries(environment))
    if (IsOffered(environment, library, ownFolder, hidden)) offered.push_back(std::move(library));
  // The workspace edition does not get the search list, even for a query.
  if (isQueryOpen && !environment.IsEdition(kEditionWorkspace)) {
    // The call is given no length, so the buffer must have the full kSearchListSize. FieldText
    // then takes the text out of the zero-filled field.
    std::string searchList(kSearchListSize, '\0');
    dev_GetLibraryList(&environment, searchList.data());
    // The set starts with what is offered already, and emplace reports whether a library was new
    // to it. One that is in both lists, or twice in the search list, is therefore listed once.
    NoCaseSet listed(offered.begin(), offered.end());
    for (const std::string_view library : Split(FieldText(searchList), ';'))
      if (listed.emplace(library).second) offered.emplace_back(library);
  }
  return offered;
}

/// Room for the widest line and its picture, or no scroll bar when every line fits.
void FitLibraryList(const ObjDlgContext& context, HWND list) {
  const WindowDc dc(list);
  int widest = 0;
  for (const std::string& line : ListBoxLines(list)) widest = std::max(widest, dc.TextWidth(line));
  RECT client{};
  GetClientRect(list, &client);
  // With a widest line of 300 pixels, a picture of 16 and a character of 8, the extent is 324. A
  // list 250 pixels wide gets that as its scroll range, while one 400 pixels wide loses its scroll
  // bar style.
  const int extent = widest + context.bitmapWidth + context.charWidth;
  if (extent > client.right)
    SendMessageA(list, LB_SETHORIZONTALEXTENT, extent, 0);
  else
    SetWindowLongA(list, GWL_STYLE, GetWindowLongA(list, GWL_STYLE) & ~WS_HSCROLL);
}

// Starting at -1 searches the list from the top. The whole line must match, though not its case,
// and LB_ERR comes back when none does.
int FindLine(HWND list, const std::string& text) {
  return static_cast<int>(SendPointer(list, LB_FINDSTRINGEXACT, -1, text.c_str()));
}

/// The line of the first listed library that holds an object whose name begins with the preset name. A
/// library that the list leaves out cannot be chosen, so it is not searched.
int LineOfPresetName(ObjDlgContext& context, HWND dialog, HWND list) {
  const ObjectListRequest request{.typeFilter = std::string(FieldText(context.typeFilter)),
                                  .nameToFind = std::string(TextOf(context.presetName))};
  const std::vector<std::string> listed = ListBoxLines(list);
  // Each try fills the entry list anew, so the search stops with the entries of the matching
  // library on show.
  for (std::size_t line = 0; line < listed.size(); ++line)
    if (ObjDlg_FillEntryList(context, dialog, listed[line], request)) return static_cast<int>(line);
  // Nothing matched: a dialog open to several kinds falls back to the first line, the others to
  // the second.
  return IsOpenToAnyKind(context.kind) ? 0 : 1;
}

// Finds the current library's line, adding one where that is allowed. A library missing from the
// box is added for an application, or when it is outside the application's library list. One that
// is on that list but was held back by IsOffered is not added, and the first line is taken
// instead.
int LineOfCurrentLibrary(ObjDlgContext& context, HWND list) {
  const std::string current = CurrentLibrary(context.environment);
  int line = FindLine(list, current);
  const bool isForeign =
      context.kind == ObjectKind::Application || !Lib_IsInLibraryList(*context.environment, current);
  if (line == LB_ERR && !current.empty() && isForeign) {
    // The context remembers the addition, since the list box alone does not tell an added line
    // from an offered one.
    SetPoolText(context.pool, context.addedLibrary, current);
    line = static_cast<int>(SendPointer(list, LB_ADDSTRING, 0, current.c_str()));
  }
  return std::max(line, 0);
}

// Searches the libraries for the preset object only in the open-in-object dialog, and only when a
// name was given without its library. In all other cases the current library decides.
void SelectFirstLibrary(ObjDlgContext& context, HWND dialog, bool inObject) {
  const HWND list = GetDlgItem(dialog, IDC_LIBRARY_LIST);
  const bool searches = inObject && !TextOf(context.presetName).empty() && !context.presetLibrary;
  const int line = searches ? LineOfPresetName(context, dialog, list) : LineOfCurrentLibrary(context, list);
  if (SendMessageA(list, LB_SETSEL, TRUE, line) == LB_ERR) return;
  SendMessageA(list, LB_SETCARETINDEX, line, 0);
  // Windows sends no LBN_SELCHANGE for a selection made by message, so the dialog is told by hand
  // and reacts as it would to a click.
  SendPointer(dialog, WM_COMMAND, MAKEWPARAM(IDC_LIBRARY_LIST, LBN_SELCHANGE), list);
}

/// The object that the opener named stays chosen once the list shows the libraries.
void SelectPresetObject(const ObjDlgContext& context, HWND dialog) {
  // Needs a filled entry list, so it runs after the refill. LB_FINDSTRING matches beginnings: for
  // the preset name `w_main` a line `w_main_old` is taken if it comes first.
  const HWND list = GetDlgItem(dialog, IDC_LIST);
  const std::string_view name = TextOf(context.presetName);
  const LRESULT line =
      name.empty() ? LB_ERR : SendPointer(list, LB_FINDSTRING, -1, std::string(name).c_str());
  if (line == LB_ERR) return;
  SendMessageA(list, LB_SETCURSEL, line, 0);
  SendPointer(dialog, WM_COMMAND, MAKEWPARAM(IDC_LIST, LBN_SELCHANGE), list);
}

// The run preview has its own title. Otherwise the workspace edition names the act of selecting an
// object, unless the dialog is open to any object, and the other editions use the plain title for
// opening.
std::string TitleOf(const IUB_Environment& environment, ObjectKind kind) {
  if (kind == kRunnableObjects) return LoadText(IDS_RUN_PREVIEW_TITLE);
  if (kind == kAnyObject || !environment.IsEdition(kEditionWorkspace)) return LoadText(IDS_OPERATION_OPEN);
  return LoadText(IDS_TITLE_SELECT) + LoadText(IDS_NAME_OBJECT);
}

/// Only an object that the application library holds can say which version it was made in.
std::optional<Refusal> CheckApplicationOnOpen(OkRequest& request) {
  if (request.kind != ObjectKind::Application) return std::nullopt;
  // Dereferences the library, so a step before this one must have made sure that there is one.
  switch (
      ObjDlg_CheckApplicationVersion(request.environment, request.dialog, *request.library, request.name)) {
    case VersionCheck::Migrate: request.action = ObjDlgAction::Migrate; break;
    // The user has seen the message by now, so this is not returned as a refusal, which would show
    // a second one. The dialog closes through Choose and the caller reads Cancelled.
    case VersionCheck::Refused: request.action = ObjDlgAction::Cancelled; break;
    case VersionCheck::Current: break;
  }
  return std::nullopt;
}

// The order matters: CheckLibraryChosen has to stand before CheckApplicationOnOpen, which uses the
// library without testing for it.
constexpr OkStep kOpenSteps[] = {CheckNameAllowingAt, CheckLibraryChosen, CheckLibraryOpens, CheckOutToOpen,
                                 CheckApplicationOnOpen};

// Holds nothing but the window and a reference to the context, so what must last beyond one
// message belongs in the context or in the controls.
struct OpenDialog {
  HWND window;
  ObjDlgContext& context;

  // The context carries its result untyped. The cast holds because KL_OpenObjectDlg points it at
  // an ObjDlgResult, and any other user of this dialog must do the same.
  ObjDlgResult& result() const { return *static_cast<ObjDlgResult*>(context.result); }
  std::string typeFilter() const { return std::string(FieldText(context.typeFilter)); }

  bool OnInit() {
    ObjDlg_InitOpenDialog(window, context, false);
    // False is the answer to WM_INITDIALOG of a dialog that has set the focus itself, as
    // ObjDlg_InitOpenDialog does for the name field.
    return false;
  }

  // Goes by the requested kind, because the context's kind may have been replaced since, as
  // happens for the query kinds.
  UINT HelpTopic() const { return context.requestedKind == kRunnableObjects ? kHelpRunPreview : kHelpOpen; }

  void OnCommand(int id, int code, HWND control) {
    switch (id) {
      case IDOK: return OnOk();
      case IDCANCEL:
        result().action = ObjDlgAction::Cancelled;
        EndDialog(window, IDCANCEL);
        return RepaintFrame(*context.environment);
      case IDC_LIST:
        // In host mode a notification from the entry list is passed on to the host instead of
        // being handled here.
        if (context.isHostMode)
          return ReportDialogNotice(context.environment, window, code, context.typeFilter);
        return ObjDlg_OnSelect(context, window, control, code, typeFilter(), ListedFrom::SelectedLibrary);
      case IDC_LIBRARY_LIST:
        if (!context.isHostMode && code == LBN_SELCHANGE)
          ObjDlg_RefillEntryList(context, window, typeFilter(), true);
        return;
      case IDC_OBJECT_TYPE:
        if (code == CBN_SELCHANGE) ObjDlg_OnTypeChange(context, window, false);
        return;
      case IDC_INHERIT: return OnInherit();
      case IDC_BROWSE: return OnBrowse();
    }
  }

  /// The object found goes through the whole of OK.
  void OnBrowse() {
    // Carries the found object into this dialog's own controls and then presses OK. Any outcome
    // other than Open leaves the dialog as it was.
    const ObjDlgResult found = BrowseOnOpenDialog(context, window);
    if (found.action != ObjDlgAction::Open) return;
    const HWND list = GetDlgItem(window, IDC_LIBRARY_LIST);
    // The list takes several selections, so the old ones are cleared first; otherwise the found
    // library would merely join them.
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    const LRESULT line = SendPointer(list, LB_FINDSTRINGEXACT, -1, found.library);
    if (line != LB_ERR) SendMessageA(list, LB_SETSEL, TRUE, line);
    SendPointer(window, WM_COMMAND, MAKEWPARAM(IDC_LIBRARY_LIST, LBN_SELCHANGE), list);
    // Filled in after the entry list was refreshed, so that nothing the refresh does to the field
    // replaces the found name.
    SetControlText(window, IDC_NAME, std::string(FieldText(found.name)));
    // Posted rather than sent, so OK runs after this handler has returned.
    PostMessageA(window, WM_COMMAND, IDOK, 0);
  }

  void OnInherit() {
    ObjDlgResult inherited{};
    {
      // The inner block ends right after the call, so the flag covers the inherit dialog and
      // nothing that follows.
      const ScopedValue<bool> over(InheritDialogFlag(), true);
      KL_InheritObjectDlg(&inherited, context.environment, context.kind, window);
    }
    if (inherited.action != ObjDlgAction::Inherit) return;
    // The whole result is taken over, and its kind is then replaced by the one this dialog stands
    // at.
    result() = inherited;
    result().kind = context.kind;
    EndDialog(window, IDC_INHERIT);
    RepaintFrame(*context.environment);
  }

  void OnOk() {
    // Runs on every way out, after a refusal as well as after a choice. The controls can still be
    // read then, because EndDialog marks the dialog for closing and does not destroy it at once.
    const ScopeExit remember([&] { ObjDlg_SaveLibrarySelection(context, window); });
    OkRequest request{*context.environment,
                      window,
                      context.kind,
                      NameFieldText(window),
                      ObjDlg_GetDialogLibrary(*context.environment, window),
                      typeFilter()};
    // The host gets the name and library as they stand in the controls; none of the open steps is
    // run.
    if (context.isHostMode) return Choose(request, ObjDlgAction::ChosenForHost);
    if (const auto refusal = RunOkSteps(kOpenSteps, request))
      return ShowRefusal(*context.environment, window, *refusal);
    // The action is taken from the request because CheckApplicationOnOpen may have changed it to
    // Migrate or Cancelled.
    Choose(request, request.action);
  }

  void Choose(const OkRequest& request, ObjDlgAction action) {
    // In host mode nothing has checked that a library is selected, so a missing one becomes an
    // empty string.
    const std::string library = request.library.value_or("");
    result().action = action;
    result().kind = context.kind;
    CopyText(result().name, request.name);
    CopyText(result().library, library);
    if (context.isHostMode) ReportChosenObject(context.environment, library.c_str(), request.name.c_str());
    // For a query the library may come from the development search list, and the current library
    // then stays where it was. Host mode moves it regardless.
    if (context.isHostMode || !isQueryOpen) dev_SetCurrentLibrary(context.environment, library.c_str());
    EndDialog(window, IDOK);
    RepaintFrame(*context.environment);
  }
};

}  // namespace

// Returns the first row that has the kind in any of its three places: kind 28 gives the report
// row, kind 33 the preview row. A kind without a row is treated as a window. The rows are
// constants, so the reference stays good.
const OpenKind& OpenKindOf(ObjectKind kind) {
  const auto row = std::ranges::find_if(
      kOpenKinds, [&](const OpenKind& open) { return std::ranges::count(open.kinds, kind) != 0; });
  return row != std::end(kOpenKinds) ? *row : kOtherOpenKind;
}

bool IsOpenToAnyKind(ObjectKind kind) { return kind == kAnyObject || kind == kRunnableObjects; }

bool IsQueryOpen() { return isQueryOpen; }

void ObjDlg_InitOpenDialog(HWND dialog, ObjDlgContext& context, bool inObject) {
  IUB_Environment& environment = *context.environment;
  // Cleared before anything can return, so a query opened earlier does not affect this dialog's
  // libraries.
  isQueryOpen = false;
  sys_CenterWindow(nullptr, dialog);
  ObjDlg_InitContext(context, dialog);
  SendDlgItemMessageA(dialog, IDC_NAME, EM_LIMITTEXT, kMaxObjectNameLength, 0);
  for (const int hidden : {IDC_OTHER_LIBRARY, IDC_INHERIT}) ShowWindow(GetDlgItem(dialog, hidden), SW_HIDE);
  if (environment.IsEdition(kEditionReduced))
    SetControlText(dialog, IDC_LIBRARY_LABEL, LoadText(IDS_LABEL_LIBRARY));

  // Saved before the kind can be changed below; HelpTopic reads it later.
  context.requestedKind = context.kind;
  // Stays the row of the requested kind, even after the context's kind has become Query.
  const OpenKind& kind = OpenKindOf(context.kind);
  if (!kind.extension.empty()) CopyText(context.extension, kind.extension);
  if (!kind.typeFilter.empty()) CopyText(context.typeFilter, kind.typeFilter);
  std::optional<std::string> applicationLibrary;
  if (context.kind == ObjectKind::Application) {
    applicationLibrary = ObjDlg_ChooseAppLibrary(context, dialog);
    // Posted, so the initialisation ends before the dialog is cancelled. The rest of the set-up is
    // skipped.
    if (!applicationLibrary) return void(PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0));
    // A library that does not exist yet is to hold a new application, which this dialog cannot open.
    if (!PathExists(*applicationLibrary)) return;
  }
  // Kinds 27 and 29 share the query row, so they too become Query from here on. This has to come
  // before OfferedLibraries, which reads the flag.
  if (kind.shownAs == ObjectKind::Query) {
    isQueryOpen = true;
    context.kind = ObjectKind::Query;
  }

  if (context.isHostMode)
    for (const int hidden : {IDC_BROWSE, IDC_INHERIT}) ShowWindow(GetDlgItem(dialog, hidden), SW_HIDE);
  if (context.kind == kReportPreview) {
    EnableControl(dialog, IDC_BROWSE, false);
    SetControlText(dialog, IDOK, LoadText(IDS_BUTTON_PREVIEW));
  }
  SetWindowTextA(dialog, TitleOf(environment, context.kind).c_str());
  SetControlText(dialog, IDC_ENTRY_LABEL, LoadText(kind.labelId));

  const HWND list = GetDlgItem(dialog, IDC_LIBRARY_LIST);
  if (applicationLibrary) {
    // Set before SelectFirstLibrary, which looks for the line of the current library and so lands
    // on the one just chosen.
    dev_SetCurrentLibrary(&environment, applicationLibrary->c_str());
    SendPointer(list, LB_ADDSTRING, 0, applicationLibrary->c_str());
  } else {
    for (const std::string& library : OfferedLibraries(environment))
      SendPointer(list, LB_ADDSTRING, 0, library.c_str());
  }
  // Measures the lines in the box, so it has to follow the filling.
  FitLibraryList(context, list);
  SelectFirstLibrary(context, dialog, inObject);

  const HWND comments = GetDlgItem(dialog, IDC_COMMENTS);
  LockEditControl(comments);
  // The comment is there to be read, and without the style the Tab key passes it by.
  SetWindowLongA(comments, GWL_STYLE, GetWindowLongA(comments, GWL_STYLE) & ~WS_TABSTOP);
  ObjDlg_RestoreLibrarySelection(context, dialog);

  // Three layouts: without a type box the entries are listed at once and the preset object is
  // selected; open to any kind, the type box is filled for the user to choose from; otherwise the
  // box shows the one fixed type and the entries follow its filter.
  if (!GetDlgItem(dialog, IDC_OBJECT_TYPE)) {
    ObjDlg_RefillEntryList(context, dialog, std::string(FieldText(context.typeFilter)), true);
    SelectPresetObject(context, dialog);
  } else if (IsOpenToAnyKind(context.kind)) {
    ObjDlg_FillTypeCombo(context, dialog, false);
    Lib_KindToTypeCode(context, dialog);
  } else {
    ObjDlg_ShowFixedType(context, dialog, kind.shownAs, false);
    ObjDlg_RefillEntryList(context, dialog, std::string(FieldText(context.typeFilter)), true);
    Lib_KindToTypeCode(context, dialog);
  }
  SetFocus(GetDlgItem(dialog, IDC_NAME));
}

std::optional<std::string> ObjDlg_ChooseAppLibrary(ObjDlgContext& context, HWND dialog) {
  const auto chosen = AskFileToOpen({.owner = dialog,
                                     .title = LoadText(IDS_TITLE_APPLICATION_LIBRARY),
                                     .filter = LoadText(IDS_FILTER_LIBRARIES),
                                     .extension = LoadText(IDS_DEFAULT_LIBRARY_EXTENSION),
                                     .hook = KL_OpenDlgGetOtherLibProc,
                                     .hookData = &context});
  // Repaints at once what the file dialog covered, before a message box can come up.
  UpdateWindow(dialog);
  if (!chosen) return std::nullopt;
  const std::string path = FullPath(*chosen);
  IUB_Environment* environment = context.environment;
  const std::string title = WindowText(dialog);
  if (!PathExists(path)) {
    // Yes returns the path although no file is there yet, so a caller has to test for the file
    // itself, as ObjDlg_InitOpenDialog does.
    const bool creates =
        ShowMessage(environment, dialog, title, kQuestion, IDS_CREATE_APPLICATION_LIBRARY, path) == IDYES;
    return creates ? std::optional(path) : std::nullopt;
  }
  if (Lib_CanOpenLibrary(context.pool, path)) return path;
  ShowMessage(environment, dialog, title, MB_ICONHAND | MB_OK, IDS_UNABLE_TO_LOAD_LIBRARY, path);
  return std::nullopt;
}

// Tries it out by constructing a LibraryFile, a temporary that lasts no longer than this
// expression.
bool Lib_CanOpenLibrary(Pool* pool, const std::string& library) {
  return static_cast<bool>(LibraryFile(pool, library));
}

VersionCheck ObjDlg_CheckApplicationVersion(IUB_Environment& environment, HWND dialog,
                                            const std::string& library, const std::string& name) {
  int state = 0;
  const std::string entry = name + "." + std::string(FindKind(ObjectKind::Application)->typeCode);
  const int answer = vm_EntryCheckVersion(environment.runtime, library.c_str(), entry.c_str(), &state);
  // Two values decide. State 1 with answer 0 means migrate; state 0 with a nonzero answer is
  // refused, with a message. Everything else counts as current, for example state 0 with answer 0,
  // or state 1 with answer 5.
  if (state == 1 && answer == 0) return VersionCheck::Migrate;
  if (state != 0 || answer == 0) return VersionCheck::Current;
  ShowMessage(&environment, dialog, WindowText(dialog), kWarning, IDS_OPEN_FAILED,
              LoadText(IDS_NAME_APPLICATION), name, LoadText(IDS_NEWER_VERSION));
  return VersionCheck::Refused;
}

ObjDlgResult WINAPI KL_OpenObjectDlg(IUB_Environment* environment, ObjectKind kind, HWND owner) {
  // Stands outside the guarded part, so there is a result to return however that part ends.
  ObjDlgResult result{};
  Guarded([&] {
    // Lives on this stack frame while the dialog uses it, so ObjDlg_Run must not return before the
    // dialog is done.
    ObjDlgContext context{
        .result = &result, .kind = kind, .environment = environment, .pool = environment->pool};
    ObjDlg_Run(&context, owner, IDD_OPEN_OBJECT, KL_OpenObjectDlgZavadProc);
  });
  return result;
}

INT_PTR CALLBACK KL_OpenObjectDlgZavadProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunObjectDialog<OpenDialog>(dialog, message, wParam, lParam);
}

namespace {

// A table apart from kOpenKinds because the codes differ: a pipeline is `pip` here, where the open
// dialog filters by `srp`.
struct ErrorKind {
  ObjectKind kind;
  std::string_view typeCode;
  UINT nameId;
};

constexpr ErrorKind kErrorKinds[] = {
    {ObjectKind::Application, "apl", IDS_NAME_APPLICATION},
    {ObjectKind::Function, "fun", IDS_NAME_FUNCTION},
    {ObjectKind::Menu, "men", IDS_NAME_MENU},
    {ObjectKind::Structure, "str", IDS_NAME_STRUCTURE},
    {ObjectKind::UserObject, "udo", IDS_NAME_USER_OBJECT},
    {ObjectKind::Form, "win", IDS_NAME_FORM},
    {ObjectKind::Pipeline, "pip", IDS_NAME_PIPELINE},
    {ObjectKind::Project, "jjj", IDS_NAME_PROJECT},
    {ObjectKind::Proxy, "xxy", IDS_NAME_PROXY},
};
// Used for any kind that has no row above.
constexpr ErrorKind kOtherErrorKind{ObjectKind::Window, "win", IDS_NAME_WINDOW};

// State 1 with answer 0 is the pair that ObjDlg_CheckApplicationVersion reads as Migrate. Here it
// is split further by the run time's migration state, and any other pair gets the general list of
// causes.
UINT ReasonOfFailedOpen(IUB_Environment& environment, const char* library, const std::string& entry) {
  int state = 0;
  if (vm_EntryCheckVersion(environment.runtime, library, entry.c_str(), &state) != 0 || state != 1)
    return IDS_OPEN_FAILED_CAUSES;
  return vm_RtMigrationState(environment.runtime) == kMigrationPending ? IDS_MUST_BE_MIGRATED
                                                                       : IDS_MUST_BE_REGENERATED;
}

}  // namespace

void WINAPI KL_OpenObjectError(IUB_Environment* environment, ObjectKind kind, HWND owner, const char* name,
                               const char* library) {
  // Without an environment, a name or a library there is nothing to look up, so the call ends
  // without a message.
  if (!environment || !name || !library) return;
  Guarded([&] {
    const auto row = std::ranges::find(kErrorKinds, kind, &ErrorKind::kind);
    const ErrorKind& error = row != std::end(kErrorKinds) ? *row : kOtherErrorKind;
    // The version check wants the entry with its type code: a menu `m_main` becomes `m_main.men`.
    const std::string entry = std::string(name) + "." + std::string(error.typeCode);
    const std::string typeName = LoadText(error.nameId);
    ShowMessage(environment, owner, LoadText(IDS_TITLE_SELECT) + typeName, kWarning, IDS_OPEN_FAILED,
                typeName, name, LoadText(ReasonOfFailedOpen(*environment, library, entry)));
  });
}
