/*
 * Gives the object dialogs their shared checks, tables and notices. OK is a list of steps over one
 * `OkRequest`: a step passes or returns a `Refusal`, which `ShowRefusal` turns into a message and
 * a focus change. The steps hand data on through the request, so their order counts: the library
 * must be known to be chosen before a step opens it, and `CheckReplace` looks into the file that
 * an earlier step left open. `InheritDialogFlag` is state shared by all callers, not by one
 * dialog.
 */
#include "library/dialogs/objects/object_dialog_frame.h"

#include "api/events.h"
#include "base/controls.h"
#include "base/messages.h"
#include "base/scope_guards.h"
#include "library/checkout_guard.h"
#include "library/dialogs/object_type_box.h"
#include "library/object_names.h"
#include "platform/vm_runtime.h"
#include "resources/library/object_dialog_ids.h"

namespace {

std::optional<Refusal> RefuseName(const OkRequest& request) {
  return Refusal{IDS_INVALID_NAME, request.name, IDC_NAME};
}

/// The kinds whose objects are classes of the run time.
bool IsClassKind(ObjectKind kind) {
  using enum ObjectKind;
  // Recordpanes, reports, queries, pipelines and projects are not in the list, so
  // `CheckNameIsNoSystemClass` lets their names pass without asking the run time.
  constexpr ObjectKind kClassKinds[] = {Application, Function, Menu, Structure,
                                        UserObject,  Window,   Form, Proxy};
  return std::ranges::count(kClassKinds, kind) != 0;
}

}  // namespace

bool HasEntry(const LibraryFile& file, const OkRequest& request) {
  // May be null for a kind without a row; then the source entry alone decides. The compiled entry
  // is looked up only when the source is reported as lacking.
  const KindInfo* kind = FindKind(request.kind);
  // A library that cannot tell is taken to hold the object, so that nothing is replaced unasked.
  return !file.Lacks(SourceEntryOf(request)) ||
         (kind && kind->isCompiled && !file.Lacks(request.name + "." + std::string(kind->typeCode)));
}

// The caller must keep `notice` alive after the call, because the environment goes on pointing to
// it.
void NotifyEntryChange(IUB_Environment& environment, EntryNotice change, PainterOpenRequest& notice,
                       std::string_view name, std::string_view library, ObjectKind kind) {
  notice = {};
  CopyText(notice.entryName, name);
  CopyText(notice.libraryPath, library);
  const int code = PictureTypeOf(kind);
  // The record is already filled here, but no message goes out and `environment.request` keeps its
  // former value.
  if (code == kNoLibraryType) return;
  notice.requestCode = static_cast<std::uint16_t>(code);
  // A posted message is read later, so the record keeps naming the object.
  environment.request = &notice;
  sys_PostHostMessage(&environment, kMessageEntryChanged, change);
  // Unlike the posted message, this one returns only when the frame has handled it.
  SendMessageA(environment.frameWindow, kMessageEntryChanged, change, 0);
}

namespace {

// clang-format off
constexpr DialogKind kSavedKindRows[] = {
    {ObjectKind::Application, IDS_LABEL_APPLICATIONS, IDS_NAME_APPLICATION, "sra", "apl"},
    {ObjectKind::Recordpane,  IDS_LABEL_RECORDPANES,  IDS_NAME_RECORDPANE,  "srd", "srd"},
    {ObjectKind::Function,    IDS_LABEL_FUNCTIONS,    IDS_NAME_FUNCTION,    "srf", "fun"},
    {ObjectKind::Menu,        IDS_LABEL_MENUS,        IDS_NAME_MENU,        "srm", "men"},
    {ObjectKind::Structure,   IDS_LABEL_STRUCTURES,   IDS_NAME_STRUCTURE,   "srs", "str"},
    {ObjectKind::UserObject,  IDS_LABEL_USER_OBJECTS, IDS_NAME_USER_OBJECT, "sru", "udo"},
    {ObjectKind::Form,        IDS_LABEL_FORMS,        IDS_NAME_FORM,        "srw", "win"},
    {ObjectKind::Report,      IDS_LABEL_REPORTS,      IDS_NAME_REPORT,      "srd", "srd"},
    {ObjectKind::Query,       IDS_LABEL_QUERIES,      IDS_NAME_QUERY,       "srq", "srq"},
    {ObjectKind::Pipeline,    IDS_LABEL_PIPELINES,    IDS_NAME_PIPELINE,    "srp", "srp"},
    {ObjectKind::Project,     IDS_LABEL_PROJECTS,     IDS_NAME_PROJECT,     "srj", "srj"},
    {ObjectKind::Proxy,       IDS_LABEL_PROXY,        IDS_NAME_PROXY,       "srx", "srx"},
};
// clang-format on

}  // namespace

// There is no row for windows, so a lookup of `ObjectKind::Window` ends at the caller's fallback.
const std::span<const DialogKind> kSavedKinds = kSavedKindRows;
const DialogKind kWindowKind{ObjectKind::Window, IDS_LABEL_WINDOWS, IDS_NAME_WINDOW, "srw", "win"};

// Returns a reference into the table or to `other` itself, so `other` must outlive the use of the
// answer; a temporary would not do.
const DialogKind& FindDialogKind(std::span<const DialogKind> table, ObjectKind kind,
                                 const DialogKind& other) {
  const auto row = std::ranges::find(table, kind, &DialogKind::kind);
  return row != table.end() ? *row : other;
}

void UseDialogKind(ObjDlgContext& context, const DialogKind& kind) {
  CopyText(context.extension, kind.extension);
  CopyText(context.typeFilter, kind.typeFilter);
}

void MeasureLibraryItem(HWND dialog, MEASUREITEMSTRUCT& item) {
  // Room for the text and a border above and below: a font 16 pixels high with borders of 1 pixel
  // gives 16 + 2 * 1 = 18.
  item.itemHeight = WindowDc(dialog).Metrics().tmHeight + 2 * GetSystemMetrics(SM_CYBORDER);
}

std::optional<Refusal> RunOkSteps(std::span<const OkStep> steps, OkRequest& request) {
  // Runs on success as well as on refusal, so the file is open for the steps only; a caller that
  // needs it afterwards must open it again.
  const ScopeExit close([&] { request.file.reset(); });
  for (const OkStep step : steps)
    if (auto refusal = step(request)) return refusal;
  return std::nullopt;
}

void ShowRefusal(IUB_Environment& environment, HWND dialog, const Refusal& refusal) {
  if (!IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
  // With no text, only the focus moves, since the user has already had an answer or a question.
  if (refusal.textId) {
    ShowMessage(&environment, dialog, WindowText(dialog), kWarning, refusal.textId, refusal.argument);
    UpdateWindow(dialog);
  }
  const HWND control = GetDlgItem(dialog, refusal.focus);
  if (refusal.focus == IDC_NAME) {
    // The limit holds back further typing but does not cut a text that is already longer.
    SendMessageA(control, EM_LIMITTEXT, kMaxObjectNameLength, 0);
    SendMessageA(control, EM_SCROLLCARET, 0, 0);
  }
  SetFocus(control);
}

std::optional<Refusal> CheckNameAllowingAt(OkRequest& request) {
  if (Lib_ValidateNameAscii(request.environment, request.name, true)) return std::nullopt;
  return RefuseName(request);
}

std::optional<Refusal> CheckName(OkRequest& request) {
  if (Lib_ValidateNameAscii(request.environment, request.name, false)) return std::nullopt;
  return RefuseName(request);
}

std::optional<Refusal> CheckNameIsNoSystemClass(OkRequest& request) {
  Runtime* runtime = request.environment.runtime;
  // The run time is tested for null before it is asked; without one, the name passes.
  if (!IsClassKind(request.kind) || !runtime || !vm_IsSystemClassName(runtime, request.name.c_str()))
    return std::nullopt;
  return RefuseName(request);
}

std::optional<Refusal> CheckLibraryChosen(OkRequest& request) {
  // The steps that open or look into the library dereference this optional, so they must run after
  // this one.
  if (request.library) return std::nullopt;
  return Refusal{IDS_LIBRARY_ERROR, "", IDC_LIBRARY_LIST};
}

std::optional<Refusal> CheckLibraryOpens(OkRequest& request) {
  // Replaces any file that an earlier step opened. The optional holds a value even when opening
  // fails, which is why `CheckReplace` tests both the optional and the file in it.
  request.file.emplace(request.environment.pool, *request.library);
  if (*request.file) return std::nullopt;
  return Refusal{IDS_INVALID_LIBRARY_NAME, *request.library, IDC_LIBRARY_LIST};
}

std::optional<Refusal> CheckLibraryIsWritable(OkRequest& request) {
  request.file.emplace(request.environment.pool, *request.library, LibraryAccess::ReadWrite);
  if (*request.file) return std::nullopt;
  return Refusal{IDS_INVALID_LIBRARY_NAME, *request.library, IDC_LIBRARY_LIST};
}

std::optional<Refusal> CheckOutToOpen(OkRequest& request) {
  if (Scc_EntryStatus(request.environment, request.dialog, *request.library, SourceEntryOf(request),
                      WhenLocked::AskToOpen))
    return std::nullopt;
  // The status call is told to ask the user itself, so the refusal carries no text and no second
  // message appears.
  return Refusal{0, "", IDC_NAME};
}

std::optional<Refusal> CheckReplace(OkRequest& request) {
  // With no open library, or no such entry in it, there is nothing to replace and no question to
  // ask.
  if (!request.file || !*request.file || !HasEntry(*request.file, request)) return std::nullopt;
  GuardCode code = GuardCode::None;
  KL_IsEntryCheckedOut(&request.environment, request.dialog, request.library->c_str(), request.name.c_str(),
                       static_cast<int>(request.kind), &code, nullptr);
  // These two states refuse outright; any other code, `None` included, goes on to the question.
  if (code == GuardCode::CheckedOutByOther) return Refusal{IDS_CHECKED_OUT_BY_OTHER, request.name, IDC_NAME};
  if (code == GuardCode::NotCheckedOut) return Refusal{IDS_NOT_CHECKED_OUT_OVERWRITE, request.name, IDC_NAME};
  if (ShowMessage(&request.environment, request.dialog, WindowText(request.dialog), kQuestionDefaultNo,
                  IDS_REPLACE_EXISTING_OBJECT, request.name) == IDYES)
    return std::nullopt;
  // The user has just answered No, so only the focus goes back to the name.
  return Refusal{0, "", IDC_NAME};
}

std::string SourceEntryOf(const OkRequest& request) {
  return request.name + "." + std::string(SourceExtensionOf(request.kind));
}

std::string NameFieldText(HWND dialog, int id) { return ControlText(dialog, id); }

std::optional<Refusal> RefuseLongName(const std::string& name) {
  // A name of exactly the maximum length still passes.
  if (name.size() <= kMaxObjectNameLength) return std::nullopt;
  return Refusal{IDS_INVALID_NAME, name, IDC_NAME};
}

// Paints at once instead of when the message queue runs empty; a frame with nothing to update gets
// no paint message.
void RepaintFrame(const IUB_Environment& environment) { UpdateWindow(environment.frameWindow); }

// Returned by reference so that a `ScopedValue` can set it and put the former value back.
bool& InheritDialogFlag() {
  static bool isSet = false;
  return isSet;
}
