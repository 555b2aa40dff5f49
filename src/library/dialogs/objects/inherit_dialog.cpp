/*
 * Runs the modal dialog in which the user picks an ancestor, either by name and library or through
 * the class browser. The entry function clears the caller's result, marks it as cancelled and
 * passes it on in an `ObjDlgContext`. An `InheritDialog` is made over that context for each
 * message, so what must last is kept in the context, the result or `InheritDialogFlag()`. OK and a
 * successful browse turn the result into an inherit action and end the dialog. While the flag is
 * set, the dialog may also hide its opener on activation, and cancelling shows the opener again.
 */
#include "library/dialogs/objects/inherit_dialog.h"

#include <algorithm>

#include "base/controls.h"
#include "base/dialog_object.h"
#include "base/library_list.h"
#include "base/messages.h"
#include "base/scope_guards.h"
#include "library/dialogs/library_selection.h"
#include "library/dialogs/object_list.h"
#include "library/dialogs/object_type_box.h"
#include "library/dialogs/objects/class_hierarchy_dialog.h"
#include "resources/library/object_dialog_ids.h"

namespace {

constexpr UINT kHelpInherit = 67;

constexpr DialogKind kAnyInheritedKind{kAnyObject, IDS_LABEL_OBJECT, IDS_NAME_OBJECT, "", ""};

/// Menus, user objects, any of the three, and otherwise windows.
const DialogKind& InheritKindOf(ObjectKind kind) {
  if (kind == kAnyObject) return kAnyInheritedKind;
  // `kSavedKinds` has a row for forms too, so the lookup is kept to menus and user objects:
  // `ObjectKind::Form` gets `kWindowKind`, whose kind is `Window`.
  const bool isOwn = kind == ObjectKind::Menu || kind == ObjectKind::UserObject;
  return isOwn ? FindDialogKind(kSavedKinds, kind, kWindowKind) : kWindowKind;
}

struct InheritDialog {
  HWND window;
  ObjDlgContext& context;

  ObjDlgResult& result() const { return *static_cast<ObjDlgResult*>(context.result); }
  std::string typeFilter() const { return std::string(FieldText(context.typeFilter)); }
  // The slot holds the flag as it stood when the dialog was opened or when Browse was last chosen.
  bool wasOpenedOverADialog() const { return context.spare1[2] != 0; }

  UINT HelpTopic() const { return kHelpInherit; }

  bool OnInit() {
    sys_CenterWindow(nullptr, window);
    ObjDlg_InitContext(context, window);
    SendDlgItemMessageA(window, IDC_NAME, EM_LIMITTEXT, kMaxObjectNameLength, 0);
    context.requestedKind = context.kind;
    const DialogKind& kind = InheritKindOf(context.kind);
    UseDialogKind(context, kind);
    SetWindowTextA(window, (LoadText(IDS_TITLE_INHERIT) + LoadText(kind.nameId)).c_str());
    SetControlText(window, IDC_ENTRY_LABEL, LoadText(kind.labelId));

    ObjDlg_FillLibraryListBox(*context.environment, window, IDC_LIBRARY_LIST);
    ObjDlg_RestoreLibrarySelection(context, window);
    const HWND comments = GetDlgItem(window, IDC_COMMENTS);
    LockEditControl(comments);
    // Clears the one style bit and keeps the rest, so that the Tab key passes over the comments.
    SetWindowLongA(comments, GWL_STYLE, GetWindowLongA(comments, GWL_STYLE) & ~WS_TABSTOP);

    if (context.kind == kAnyObject) {
      ObjDlg_FillTypeCombo(context, window, true);
    } else {
      // Takes the kind of the row, not of the context, so a form is shown as a window.
      ObjDlg_ShowFixedType(context, window, kind.kind, true);
      ObjDlg_RefillEntryList(context, window, typeFilter(), true);
    }
    Lib_KindToTypeCode(context, window);
    EnableControl(window, IDOK, !ControlText(window, IDC_NAME).empty());
    return true;
  }

  void OnActivate() {
    const HWND opener = GetParent(window);
    // The opener's visibility is tested last, so later activations do nothing once it is hidden.
    if (InheritDialogFlag() && wasOpenedOverADialog() && IsWindowVisible(opener)) {
      ShowWindow(opener, SW_HIDE);
      RepaintFrame(*context.environment);
    }
  }

  void OnCommand(int id, int code, HWND control) {
    switch (id) {
      case IDOK: return OnOk();
      case IDCANCEL: return OnCancel();
      case IDC_BROWSE: return OnBrowse();
      case IDC_NAME:
        if (code == EN_CHANGE) EnableControl(window, IDOK, !ControlText(window, IDC_NAME).empty());
        return;
      case IDC_LIST:
        return ObjDlg_OnSelect(context, window, control, code, typeFilter(), ListedFrom::SelectedLibrary);
      case IDC_LIBRARY_LIST:
        if (code == LBN_SELCHANGE) ObjDlg_RefillEntryList(context, window, typeFilter(), true);
        return;
      case IDC_OBJECT_TYPE:
        if (code == CBN_SELCHANGE) ObjDlg_OnTypeChange(context, window, true);
        return;
    }
  }

  void OnOk() {
    const std::string name = NameFieldText(window);
    if (const auto refusal = RefuseLongName(name)) return ShowRefusal(*context.environment, window, *refusal);
    const auto library = ObjDlg_GetDialogLibrary(*context.environment, window);
    if (!library) return ShowRefusal(*context.environment, window, {IDS_LIBRARY_ERROR, "", IDC_LIBRARY_LIST});
    // The result is written only after both checks have passed; a refusal leaves it as cancelled
    // and the dialog open.
    result().action = ObjDlgAction::Inherit;
    result().kind = context.kind;
    CopyText(result().library, *library);
    CopyText(result().name, name);
    ObjDlg_SaveLibrarySelection(context, window);
    EndDialog(window, IDOK);
    RepaintFrame(*context.environment);
  }

  void OnBrowse() {
    // Must come before the scope below, inside which the flag would read true whatever it was.
    context.spare1[2] = InheritDialogFlag();
    ObjDlgResult chosen{};
    {
      const ScopedValue<bool> over(InheritDialogFlag(), true);
      // A form or any other kind that the dialog shows as a window is browsed among the windows.
      BrowseClassDialog(&chosen, *context.environment, InheritKindOf(context.kind).kind, window);
    }
    // Without a choice in the browser this dialog stays open with its result untouched.
    if (chosen.action != ObjDlgAction::Open) return;
    result() = chosen;
    // The browser reports `Open` and was given the mapped kind, so both are set again: a form
    // browsed among the windows still comes back as a form.
    result().action = ObjDlgAction::Inherit;
    result().kind = context.kind;
    EndDialog(window, IDOK);
    RepaintFrame(*context.environment);
  }

  void OnCancel() {
    result().action = ObjDlgAction::Cancelled;
    EndDialog(window, IDCANCEL);
    // With the flag clear the opener was not hidden by `OnActivate`, so it is left alone.
    if (!InheritDialogFlag()) return;
    const HWND opener = GetParent(window);
    ShowWindow(opener, SW_SHOWNORMAL);
    UpdateWindow(opener);
  }
};

}  // namespace

ObjDlgResult* WINAPI KL_InheritObjectDlg(ObjDlgResult* result, IUB_Environment* environment, ObjectKind kind,
                                         HWND owner) {
  *result = {};
  Guarded([&] {
    ObjDlgContext context{
        .result = result, .kind = kind, .environment = environment, .pool = environment->pool};
    context.spare1[2] = InheritDialogFlag();
    // Set before the dialog runs, so that a run that ends without a choice reads as cancelled.
    result->action = ObjDlgAction::Cancelled;
    ObjDlg_Run(&context, owner, IDD_INHERIT_OBJECT, KL_InheritDlgProc);
  });
  return result;
}

INT_PTR CALLBACK KL_InheritDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunObjectDialog<InheritDialog>(dialog, message, wParam, lParam);
}

void WINAPI KL_InheritTypeError(IUB_Environment* environment, ObjectKind kind, HWND owner, const char* name) {
  if (!environment || !name) return;
  Guarded([&] {
    // Every kind but menus and user objects gets the window caption, as in `InheritKindOf` for
    // forms.
    const UINT caption = kind == ObjectKind::Menu         ? IDS_TITLE_INHERIT_MENU
                         : kind == ObjectKind::UserObject ? IDS_TITLE_INHERIT_USER_OBJECT
                                                          : IDS_TITLE_INHERIT_WINDOW;
    ShowMessage(environment, owner, LoadText(caption), kWarning, IDS_INHERIT_AMBIGUOUS, name);
  });
}
