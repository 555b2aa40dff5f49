// The dialog that deletes forms, reports, queries, pipelines and projects of the current library, and the
// deletion of one object that other callers use too.

#include <algorithm>
#include <optional>

#include "base/controls.h"
#include "base/dialog_object.h"
#include "base/messages.h"
#include "base/scope_guards.h"
#include "library/dialogs/library_selection.h"
#include "library/dialogs/object_list.h"
#include "library/dialogs/objects/delete_dialog.h"
#include "library/object_deletion.h"
#include "platform/vm_runtime.h"
#include "resources/library/object_dialog_ids.h"

namespace {

constexpr UINT kHelpDelete = 82;

/// What the dialog deletes; it takes any other kind for forms.
constexpr ObjectKind kDeletedKinds[] = {ObjectKind::Form, ObjectKind::Report, ObjectKind::Query,
                                        ObjectKind::Pipeline, ObjectKind::Project};

const DialogKind& DeleteKindOf(ObjectKind kind) {
  const bool isDeleted = std::ranges::count(kDeletedKinds, kind) != 0;
  return FindDialogKind(kSavedKinds, isDeleted ? kind : ObjectKind::Form, kWindowKind);
}

/// Names the object that was deleted last, while the environment hears of it.
PainterOpenRequest deletedObject;

/// The kinds whose classes the run time removes with everything that belongs to them.
bool IsRemovedAsClass(ObjectKind kind) {
  using enum ObjectKind;
  constexpr ObjectKind kClassKinds[] = {Function, Menu, UserObject, Window, Form};
  return std::ranges::count(kClassKinds, kind) != 0;
}

/// Whether the library holds the object's source or compiled entry, or nothing when it cannot be looked at.
std::optional<bool> HoldsObject(IUB_Environment& environment, const std::string& library,
                                const std::string& name, const KindInfo& kind) {
  const LibraryFile file(environment.pool, library);
  if (!file) return std::nullopt;
  const std::string source = name + "." + std::string(kind.sourceExtension);
  const std::string object = name + "." + std::string(kind.typeCode);
  if (file.Lacks(source) && file.Lacks(object)) return false;
  if (file.Has(source) || file.Has(object)) return true;
  return std::nullopt;
}

std::string PartName(const std::string& form, int part) { return Format("%s@%d", form, part); }

/// How many numbered parts the form has, up to the first number that it lacks; nothing when they cannot be
/// looked at. They are stored as reports.
std::optional<int> CountParts(IUB_Environment& environment, const std::string& library,
                              const std::string& form) {
  const KindInfo& recordpane = *FindKind(ObjectKind::Recordpane);
  for (int part = 1;; ++part) {
    const std::optional<bool> exists = HoldsObject(environment, library, PartName(form, part), recordpane);
    if (!exists) return std::nullopt;
    if (!*exists) return part - 1;
  }
}

/// A form's numbered parts go after its class, so that a form that stays keeps them. One whose class went
/// while a part stayed is finished by deleting the parts that are left.
DeleteResult RemoveClass(IUB_Environment& environment, HWND owner, const std::string& library,
                         const std::string& name, ObjectKind requested, const KindInfo& kind) {
  if (!LibraryFile(environment.pool, library, LibraryAccess::ReadWrite)) return DeleteResult::Failed;
  const bool isForm = requested == ObjectKind::Form;
  const bool finishes = isForm && HoldsObject(environment, library, name, kind) == false;
  const std::string entry = name + "." + std::string(kind.typeCode);
  if (!finishes && vm_ClassRemove(environment.runtime, library.c_str(), entry.c_str(), kind.classKind) != 1)
    return DeleteResult::Failed;
  if (!isForm) return DeleteResult::Deleted;

  const std::optional<int> parts = CountParts(environment, library, name);
  // A form without its class and without parts is not there to be deleted.
  if (finishes && parts.value_or(0) == 0) return DeleteResult::Failed;
  if (!parts) return DeleteResult::Unfinished;
  // The last part goes first, so that the parts that a failure leaves are numbered from 1 as before.
  for (int part = *parts; part > 0; --part)
    if (Lib_DeleteEntry(environment, owner, library, PartName(name, part), false, false,
                        ObjectKind::Recordpane) != DeleteResult::Deleted)
      return DeleteResult::Unfinished;
  return DeleteResult::Deleted;
}

struct DeleteDialog {
  HWND window;
  ObjDlgContext& context;

  UINT HelpTopic() const { return kHelpDelete; }

  bool OnInit() {
    sys_CenterWindow(nullptr, window);
    SendDlgItemMessageA(window, IDC_NAME, EM_LIMITTEXT, kMaxObjectNameLength, 0);
    const DialogKind& kind = DeleteKindOf(context.kind);
    context.kind = kind.kind;
    UseDialogKind(context, kind);
    SetWindowTextA(window, (LoadText(IDS_TITLE_DELETE) + LoadText(kind.nameId)).c_str());
    SetControlText(window, IDC_ENTRY_LABEL, LoadText(kind.labelId));
    const HWND comments = GetDlgItem(window, IDC_COMMENTS);
    LockEditControl(comments);
    SetWindowLongA(comments, GWL_STYLE, GetWindowLongA(comments, GWL_STYLE) & ~WS_TABSTOP);
    Fill();
    return true;
  }

  void Fill() {
    const HWND list = GetDlgItem(window, IDC_LIST);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    SetControlText(window, IDC_COMMENTS, "");
    SetControlText(window, IDC_NAME, "");
    ObjDlg_FillEntryList(context, window, CurrentLibrary(context.environment),
                         {.typeFilter = std::string(FieldText(context.typeFilter)), .selectsFirst = true});
    if (SendMessageA(list, LB_GETCURSEL, 0, 0) != LB_ERR)
      PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  }

  void OnCommand(int id, int code, HWND control) {
    switch (id) {
      case IDOK: {
        const std::string name = NameFieldText(window);
        if (const auto refusal = RefuseLongName(name))
          return ShowRefusal(*context.environment, window, *refusal);
        const std::string library = CurrentLibrary(context.environment);
        const DeleteResult result =
            Lib_DeleteEntry(*context.environment, window, library, name, true, true, context.kind);
        if (result == DeleteResult::Deleted || result == DeleteResult::Unfinished) {
          const RedrawLock lockList(GetDlgItem(window, IDC_LIST));
          const RedrawLock lockComments(GetDlgItem(window, IDC_COMMENTS));
          Fill();
        }
        return;
      }
      case IDCANCEL: EndDialog(window, IDCANCEL); return RepaintFrame(*context.environment);
      case IDC_LIST:
        return ObjDlg_OnSelect(context, window, control, code, FieldText(context.typeFilter),
                               ListedFrom::CurrentLibrary);
    }
  }
};

}  // namespace

DeleteResult Lib_DeleteEntry(IUB_Environment& environment, HWND owner, const std::string& library,
                             const std::string& name, bool asks, bool reports, ObjectKind kind) {
  if (name.empty()) return DeleteResult::Deleted;
  const std::string caption = WindowText(owner);
  if (asks && ShowMessage(&environment, owner, caption, kQuestion, IDS_DELETE_OBJECT_QUESTION, name) != IDYES)
    return DeleteResult::Declined;

  const KindInfo* row = FindKind(kind);
  DeleteResult result = DeleteResult::Failed;
  if (row && IsRemovedAsClass(kind))
    result = RemoveClass(environment, owner, library, name, kind, *row);
  else if (row && DeleteObjectEntries(environment.pool, library, name, *row))
    result = DeleteResult::Deleted;
  // Whatever went is announced, also where a part stayed.
  if (result != DeleteResult::Failed)
    NotifyEntryChange(environment, kEntryDeleted, deletedObject, name, library, kind);
  if (result != DeleteResult::Deleted && reports)
    ShowMessage(&environment, owner, caption, kWarning, IDS_DELETE_LIBRARY_FAILED);
  return result;
}

INT_PTR WINAPI KL_DeleteObjectDlg(IUB_Environment* environment, ObjectKind kind, HWND owner) {
  return Guarded(INT_PTR{0}, [&] {
    ObjDlgContext context{.kind = kind, .environment = environment, .pool = environment->pool};
    return ObjDlg_Run(&context, owner, IDD_DELETE_OBJECT, KL_DeleteObjectDlgRaroProc);
  });
}

INT_PTR CALLBACK KL_DeleteObjectDlgRaroProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunObjectDialog<DeleteDialog>(dialog, message, wParam, lParam);
}
