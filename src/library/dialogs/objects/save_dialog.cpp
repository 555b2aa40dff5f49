// The dialogs through which a painter names the object that it saves, and the library that takes it.

#include <algorithm>

#include "base/controls.h"
#include "base/dialog_object.h"
#include "base/files.h"
#include "base/library_list.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/pool.h"
#include "library/checkout_guard.h"
#include "library/dialogs/file_dialogs.h"
#include "library/dialogs/library_selection.h"
#include "library/dialogs/object_list.h"
#include "library/dialogs/objects/object_dialog_frame.h"
#include "platform/development_services.h"
#include "platform/vm_paths.h"
#include "resources/library/object_dialog_ids.h"

namespace {

constexpr UINT kHelpSave = 85;
constexpr UINT kHelpSaveInCurrentLibrary = 84;

/// What the dialog that saves into the current library knows of.
constexpr ObjectKind kCurrentLibraryKinds[] = {ObjectKind::Recordpane, ObjectKind::Form,
                                               ObjectKind::Report,     ObjectKind::Query,
                                               ObjectKind::Pipeline,   ObjectKind::Project};

// Hands in the window kind as the one to use when the table has no match.
const DialogKind& SaveKindOf(ObjectKind kind) { return FindDialogKind(kSavedKinds, kind, kWindowKind); }

/// The comment field of the result keeps its terminator.
constexpr int kLongestComment = sizeof SaveObjectResult::comments - 1;

/// Tells the environment of the object that is about to be saved.
PainterOpenRequest saveNotice;

std::string SaveTitle(const DialogKind& kind) { return LoadText(IDS_TITLE_SAVE) + LoadText(kind.nameId); }

// A null or empty name leaves the field alone. The cut is needed because EM_LIMITTEXT restricts
// typing but not text that the program sets.
void PresetName(HWND dialog, const char* name) {
  if (TextOf(name).empty()) return;
  SetControlText(dialog, IDC_NAME, std::string(CutText(name, kMaxObjectNameLength)));
  SendDlgItemMessageA(dialog, IDC_NAME, EM_SCROLLCARET, 0, 0);
}

// Shows the comment that the object already has. The entry name is built from the context's
// extension, so UseDialogKind must have run before. A library that does not open, or an entry that
// it lacks, leaves the field empty.
void PresetComment(const ObjDlgContext& context, HWND dialog) {
  if (TextOf(context.presetLibrary).empty() || TextOf(context.presetName).empty()) return;
  const LibraryFile library(context.pool, context.presetLibrary);
  const std::string entry = Format("%s.%s", context.presetName, FieldText(context.extension).data());
  const auto info = library ? library.Info(entry) : std::nullopt;
  // Cut to what the result can hold, since the field's own limit does not apply to text set from
  // here.
  if (info) SetControlText(dialog, IDC_COMMENTS, std::string(CutText(info->comment, kLongestComment)));
}

/// The libraries of the list that new objects may go to.
std::vector<std::string> WritableLibraries(IUB_Environment& environment) {
  const std::string ownFolder = EnvironmentLibraryFolder(&environment);
  const bool isFull = environment.IsEdition(kEditionWorkspace);
  std::vector<std::string> offered;
  for (std::string& library : ApplicationLibraries(environment)) {
    // The workspace edition may save into any library of the list. In the others the style library
    // and those in the environment's own folder are left out; an empty folder is tested for
    // because every path starts with the empty string.
    const bool isOwn = !isFull && (FileNameOf(library).starts_with("lfstyle9.kwl") ||
                                   (!ownFolder.empty() && library.starts_with(ownFolder)));
    // The extension must be `kwl` in every edition, so other files on the library list are not
    // offered as a destination.
    if (!isOwn && EqualsNoCase(ExtensionOf(library), "kwl")) offered.push_back(std::move(library));
  }
  return offered;
}

/// The library of a new application need not exist yet, as long as it can be made: a path into a folder that
/// exists. A library that exists takes the save only when it opens for writing.
std::optional<Refusal> CheckSaveLibrary(OkRequest& request) {
  // The ordinary check comes first, and its refusal stands unless an application is being saved to
  // a path that does not exist.
  auto refusal = CheckLibraryIsWritable(request);
  if (!refusal || request.kind != ObjectKind::Application || PathExists(*request.library)) return refusal;
  Pool* pool = request.environment.pool;
  // The parsed path comes from the pool and is given back to it by the pointer. Only whether the
  // parse succeeded matters here.
  const PoolPtr<VmParsedPath> parsed(vm_PathParse(pool, 0, request.library->c_str()), {pool});
  const std::string folder(FolderOf(FullPath(*request.library)));
  // The folder is taken from the full path, so a bare file name is judged by the folder it would
  // resolve to. For `c:\new\app.kwl` the folder `c:\new` must exist already.
  if (!parsed || folder.empty() || !IsDirectory(folder)) return refusal;
  // There is no library to read yet, so the request goes on to CheckReplace without an open file.
  request.file.reset();
  return std::nullopt;
}

// CheckLibraryChosen must precede CheckSaveLibrary, which dereferences the library, and
// CheckReplace comes last, once the destination has been accepted.
constexpr OkStep kSaveSteps[] = {CheckName, CheckNameIsNoSystemClass, CheckLibraryChosen, CheckSaveLibrary,
                                 CheckReplace};
// The proxy dialog has no library list, so the name is all there is to check.
constexpr OkStep kSaveProxySteps[] = {CheckName, CheckNameIsNoSystemClass};

/// The comment, the name and the library.
void Accept(SaveObjectResult& result, HWND dialog, const OkRequest& request) {
  // Status 0 is what KL_SaveObjectDlg takes for an accepted save; Cancel leaves 1.
  result.status = 0;
  CopyText(result.comments, CutText(ControlText(dialog, IDC_COMMENTS), kLongestComment));
  CopyText(result.name, request.name);
  // A proxy's request has no library, and the result's field then stays as it was.
  if (request.library) CopyText(result.library, *request.library);
  EndDialog(dialog, IDOK);
}

// Serves both templates of KL_SaveObjectDlg. Whether the library list exists tells them apart, and
// that test decides the set-up, the checks and what OK reads.
struct SaveDialog {
  HWND window;
  ObjDlgContext& context;

  SaveObjectResult& result() const { return *static_cast<SaveObjectResult*>(context.result); }
  // Null in a template without the control, so callers test it before they use it.
  HWND libraries() const { return GetDlgItem(window, IDC_LIBRARY_LIST); }
  std::string typeFilter() const { return std::string(FieldText(context.typeFilter)); }

  UINT HelpTopic() const { return kHelpSave; }

  bool OnInit() {
    sys_CenterWindow(nullptr, window);
    if (context.environment->IsEdition(kEditionReduced))
      SetControlText(window, IDC_LIBRARY_LABEL, LoadText(IDS_LABEL_LIBRARY));
    SendDlgItemMessageA(window, IDC_NAME, EM_LIMITTEXT, kMaxObjectNameLength, 0);
    SendDlgItemMessageA(window, IDC_COMMENTS, EM_LIMITTEXT, kLongestComment, 0);

    const DialogKind& kind = SaveKindOf(context.kind);
    // Comes before the comment and the lists, which are looked up with the extension and type
    // filter of the context.
    UseDialogKind(context, kind);
    std::optional<std::string> applicationLibrary;
    if (context.kind == ObjectKind::Application && libraries()) {
      applicationLibrary = ChooseNewApplicationLibrary();
      // The cancel is posted, so it is handled after the initialisation has returned.
      if (!applicationLibrary) return PostMessageA(window, WM_COMMAND, IDCANCEL, 0), true;
    }
    SetWindowTextA(window, SaveTitle(kind).c_str());
    SetControlText(window, IDC_ENTRY_LABEL, LoadText(kind.labelId));
    PresetComment(context, window);
    if (libraries()) ListLibraries(applicationLibrary);
    // Comes after the lists are filled, so the caller's name is what the field shows in the end.
    PresetName(window, context.presetName);
    return true;
  }

  std::optional<std::string> ChooseNewApplicationLibrary() {
    const auto chosen = AskFileToSave({.owner = window,
                                       .title = LoadText(IDS_TITLE_NEW_APPLICATION_LIBRARY),
                                       .filter = LoadText(IDS_FILTER_LIBRARIES),
                                       .extension = LoadText(IDS_DEFAULT_LIBRARY_EXTENSION),
                                       .hook = KL_SaveDlgGetOtherLibProc,
                                       .hookData = &context});
    UpdateWindow(window);
    // The path is only put into lower case here. Whether it can take the save is left to
    // CheckSaveLibrary on OK.
    return chosen ? std::optional(ToLower(*chosen)) : std::nullopt;
  }

  // For an application the box holds just the path that was chosen. Otherwise the caller's library
  // is preferred, then the current one, and either must be on the library list and in the box. If
  // it is not, the first library offered takes its place: with a preset `a.kwl` and `b.kwl` and
  // `c.kwl` on offer, `b.kwl` is selected.
  void ListLibraries(const std::optional<std::string>& applicationLibrary) {
    std::string shown = applicationLibrary.value_or(std::string(TextOf(context.presetLibrary)));
    if (applicationLibrary) {
      FillListBox(libraries(), std::vector{shown});
    } else {
      if (shown.empty()) shown = CurrentLibrary(context.environment);
      const auto offered = WritableLibraries(*context.environment);
      FillListBox(libraries(), offered);
      const bool isShown = Lib_IsInLibraryList(*context.environment, shown) &&
                           SendPointer(libraries(), LB_FINDSTRINGEXACT, -1, shown.c_str()) != LB_ERR;
      // With nothing on offer the name becomes empty, and the entry list below is then not filled.
      if (!isShown) shown = offered.empty() ? "" : offered.front();
    }
    // Selecting by message sends no LBN_SELCHANGE, so the entries are filled directly afterwards.
    SendPointer(libraries(), LB_SELECTSTRING, -1, shown.c_str());
    if (!shown.empty())
      ObjDlg_FillEntryList(context, window, shown, {.typeFilter = typeFilter(), .selectsFirst = false});
  }

  void OnCommand(int id, int code, HWND control) {
    switch (id) {
      case IDOK: return OnOk();
      // Status 1 tells the caller that nothing is to be saved.
      case IDCANCEL: result().status = 1; return void(EndDialog(window, IDCANCEL));
      case IDC_LIST:
        return ObjDlg_OnSelect(context, window, control, code, typeFilter(), ListedFrom::SelectedLibrary);
      case IDC_LIBRARY_LIST:
        if (code == LBN_SELCHANGE) ObjDlg_RefillEntryList(context, window, typeFilter(), false);
        return;
    }
  }

  void OnOk() {
    OkRequest request{*context.environment,
                      window,
                      context.kind,
                      NameFieldText(window),
                      libraries() ? ObjDlg_GetDialogLibrary(*context.environment, window) : std::nullopt,
                      typeFilter()};
    // A refusal keeps the dialog open with the result untouched, so the user can correct the entry
    // and press OK again.
    const auto refusal = libraries() ? RunOkSteps(kSaveSteps, request) : RunOkSteps(kSaveProxySteps, request);
    if (refusal) return ShowRefusal(*context.environment, window, *refusal);
    Accept(result(), window, request);
    // The current library moves only after the save was accepted, and not at all for a proxy.
    if (request.library) dev_SetCurrentLibrary(context.environment, request.library->c_str());
    RepaintFrame(*context.environment);
  }
};

/// Without a dialog the caller has named the object and the library already.
bool SaveWithoutDialog(IUB_Environment& environment, ObjectKind kind, HWND owner, const char* name,
                       const char* library, SaveObjectResult& result) {
  // Applies the limits that the dialog would have enforced through its controls. Each early return
  // leaves status 1, and the result's name and library are filled in only after all the tests have
  // passed.
  const std::string caption = SaveTitle(SaveKindOf(kind));
  result.status = 1;
  // Only a null library falls back to the current one; an empty string is used as it was given.
  const std::string destination = library ? library : CurrentLibrary(&environment);
  // The path needs room for its terminator, so with a MAX_PATH of 260 at most 259 characters pass.
  // These failures show no message.
  if (TextOf(name).empty() || TextOf(name).size() > kMaxObjectNameLength || destination.size() >= MAX_PATH)
    return false;
  // An application may go to a library outside the list, because a new one brings its own library.
  if (kind != ObjectKind::Application && !Lib_IsInLibraryList(environment, destination)) {
    ShowMessage(&environment, owner, caption, kWarning, IDS_DESTINATION_NOT_LISTED);
    return false;
  }
  GuardCode code = GuardCode::None;
  KL_IsEntryCheckedOut(&environment, owner, destination.c_str(), name, static_cast<int>(kind), &code,
                       nullptr);
  // Only these two codes stop the save. With any other, None included, it goes on.
  if (code == GuardCode::CheckedOutByOther || code == GuardCode::NotCheckedOut) {
    const UINT text =
        code == GuardCode::CheckedOutByOther ? IDS_CHECKED_OUT_BY_OTHER : IDS_NOT_CHECKED_OUT_OVERWRITE;
    ShowMessage(&environment, owner, caption, kWarning, text, name);
    return false;
  }
  result.status = 0;
  CopyText(result.name, name);
  CopyText(result.library, destination);
  dev_SetCurrentLibrary(&environment, destination.c_str());
  return true;
}

/// Saves into the environment's current library, which it has no list of its own for.
struct CurrentLibrarySaveDialog {
  HWND window;
  ObjDlgContext& context;

  // Holds as long as the context that is passed to KL_SaveObjectDlgRaroProc points at a
  // SaveObjectResult.
  SaveObjectResult& result() const { return *static_cast<SaveObjectResult*>(context.result); }

  UINT HelpTopic() const { return kHelpSaveInCurrentLibrary; }

  bool OnInit() {
    sys_CenterWindow(nullptr, window);
    SendDlgItemMessageA(window, IDC_NAME, EM_LIMITTEXT, kMaxShortObjectName, 0);
    SendDlgItemMessageA(window, IDC_COMMENTS, EM_LIMITTEXT, kLongestComment, 0);
    // A kind outside the list borrows the title, label and filter of a form.
    const bool isKnown = std::ranges::count(kCurrentLibraryKinds, context.kind) != 0;
    const DialogKind& kind = SaveKindOf(isKnown ? context.kind : ObjectKind::Form);
    UseDialogKind(context, kind);
    SetWindowTextA(window, SaveTitle(kind).c_str());
    SetControlText(window, IDC_ENTRY_LABEL, LoadText(kind.labelId));
    // There is no library list to react to, so the entries of the current library are listed once,
    // here.
    ObjDlg_FillEntryList(context, window, CurrentLibrary(context.environment),
                         {.typeFilter = std::string(FieldText(context.typeFilter))});
    PresetName(window, context.presetName);
    return true;
  }

  void OnCommand(int id, int code, HWND control) {
    switch (id) {
      // The frame is repainted after a refusal too, not just after a save.
      case IDOK: OnOk(); return RepaintFrame(*context.environment);
      case IDCANCEL:
        result().status = 1;
        EndDialog(window, IDCANCEL);
        return RepaintFrame(*context.environment);
      case IDC_LIST:
        return ObjDlg_OnSelect(context, window, control, code, FieldText(context.typeFilter),
                               ListedFrom::CurrentLibrary);
    }
  }

  void OnOk() {
    // Blanks around the name are dropped before it is checked, so they neither fail the check nor
    // end up in the result.
    std::string name(TrimBlanks(NameFieldText(window)));
    OkRequest request{*context.environment,
                      window,
                      context.kind,
                      name,
                      CurrentLibrary(context.environment),
                      std::string(FieldText(context.typeFilter))};
    if (!KL_ValidateObjectName(context.environment, name.data(), FALSE))
      return ShowRefusal(*context.environment, window, {IDS_INVALID_NAME, request.name, IDC_NAME});
    // CheckReplace works on the request's open file. The step list that the other dialog runs is
    // not used here, so the library is opened by hand.
    request.file.emplace(context.pool, *request.library);
    // An entry is overwritten here on the terms of every other save: the check-out guard, then the question.
    const auto refusal = *request.file ? CheckReplace(request) : std::optional(Refusal{0, "", IDC_NAME});
    if (refusal) {
      // Repaints what a question box may have covered before the refusal is shown.
      UpdateWindow(window);
      return ShowRefusal(*context.environment, window, *refusal);
    }
    Accept(result(), window, request);
  }
};

}  // namespace

SaveObjectResult WINAPI KL_SaveObjectDlg(IUB_Environment* environment, ObjectKind kind, HWND owner,
                                         const char* name, const char* library, BOOL withoutDialog) {
  SaveObjectResult result{};
  Guarded([&] {
    if (withoutDialog) {
      // Returning here skips the notification at the end, so the environment hears of accepted
      // saves only.
      if (!SaveWithoutDialog(*environment, kind, owner, name, library, result)) return;
    } else {
      ObjDlgContext context{.result = &result,
                            .presetLibrary = library,
                            .presetName = name,
                            .kind = kind,
                            .environment = environment,
                            .pool = environment->pool};
      // The proxy template is the one without a library list, which SaveDialog finds out from the
      // missing control.
      const UINT templateId = kind == ObjectKind::Proxy ? IDD_SAVE_PROXY : IDD_SAVE_OBJECT;
      // Only an accepted OK says that the object may be saved.
      result.status = 1;
      // Both signs are needed: the dialog must end with IDOK, and Accept must have set the status
      // to 0.
      if (ObjDlg_Run(&context, owner, templateId, KL_SaveObjectDlgZavadProc) != IDOK || result.status != 0)
        return;
    }
    // Reached with and without the dialog, once name and library are in the result. The notice is
    // one object shared by all calls.
    NotifyEntryChange(*environment, kEntrySaved, saveNotice, FieldText(result.name),
                      FieldText(result.library), kind);
  });
  return result;
}

INT_PTR CALLBACK KL_SaveObjectDlgZavadProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunObjectDialog<SaveDialog>(dialog, message, wParam, lParam);
}

// Runs the dialog for the current library on the same frame as the one above; the two differ in
// the handler type alone.
INT_PTR CALLBACK KL_SaveObjectDlgRaroProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunObjectDialog<CurrentLibrarySaveDialog>(dialog, message, wParam, lParam);
}
