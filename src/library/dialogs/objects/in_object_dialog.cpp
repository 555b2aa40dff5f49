// The dialog in which the environment picks an object of one kind, which it may name, and takes the
// choice as it stands.

#include "base/controls.h"
#include "base/dialog_object.h"
#include "library/dialogs/library_selection.h"
#include "library/dialogs/object_list.h"
#include "library/dialogs/objects/browse_on_open_dialog.h"
#include "library/dialogs/objects/open_dialog.h"
#include "resources/library/object_dialog_ids.h"

namespace {

constexpr UINT kHelpOpenInObject = 359;

/// The kinds that the environment's editions name differently.
ObjectKind KindOfEdition(const IUB_Environment& environment, ObjectKind kind) {
  // The result depends on both the number and the edition: 30 always changes, to 27 in the
  // workspace edition and 29 elsewhere, while 32 becomes 22 in the workspace edition and otherwise
  // stays 32.
  const bool isFull = environment.IsEdition(kEditionWorkspace);
  switch (static_cast<int>(kind)) {
    case 30: return ObjectKind{isFull ? 27 : 29};
    case 31: return isFull ? kind : ObjectKind{28};
    case 32: return isFull ? ObjectKind{22} : kind;
    default: return kind;
  }
}

struct InObjectDialog {
  HWND window;
  ObjDlgContext& context;

  // Needs `context.result` to point at an `ObjDlgResult`; `KL_OpenObjectInObjectDlg` stores the
  // address of its own local there, which outlives the modal run.
  ObjDlgResult& result() const { return *static_cast<ObjDlgResult*>(context.result); }
  std::string typeFilter() const { return std::string(FieldText(context.typeFilter)); }

  UINT HelpTopic() const { return kHelpOpenInObject; }

  bool OnInit() {
    ObjDlg_InitOpenDialog(window, context, true);
    return false;
  }

  void OnCommand(int id, int code, HWND control) {
    switch (id) {
      case IDOK: {
        // The choice is taken as it stands, as long as the result can hold it.
        const std::string name = NameFieldText(window);
        // A refused name leaves the dialog open and the result untouched, so the user can correct
        // it and press OK again.
        if (const auto refusal = RefuseLongName(name))
          return ShowRefusal(*context.environment, window, *refusal);
        // When no library is given, the result carries an empty library name but still counts as
        // `Open`.
        const auto library = ObjDlg_GetDialogLibrary(*context.environment, window, context.kind);
        result().action = ObjDlgAction::Open;
        CopyText(result().name, name);
        CopyText(result().library, library.value_or(""));
        return void(EndDialog(window, IDOK));
      }
      case IDCANCEL: result().action = ObjDlgAction::Cancelled; return void(EndDialog(window, IDCANCEL));
      case IDC_BROWSE: return OnBrowse();
      case IDC_NAME: {
        // Kinds 19 and 20 leave the OK button alone however the name changes; for the others it is
        // enabled only while the name has text. The kind compared here is the one `KindOfEdition`
        // gave.
        const bool isFixed = context.kind == ObjectKind{19} || context.kind == ObjectKind{20};
        if (code == EN_CHANGE && !isFixed)
          EnableControl(window, IDOK, !ControlText(window, IDC_NAME).empty());
        return;
      }
      case IDC_LIST:
        return ObjDlg_OnSelect(context, window, control, code, typeFilter(), ListedFrom::SelectedLibrary,
                               context.item);
      case IDC_LIBRARY_LIST:
        if (code == LBN_SELCHANGE) ObjDlg_RefillEntryList(context, window, typeFilter(), true);
        return;
    }
  }

  void OnBrowse() {
    // The search works in this dialog's context but returns a result of its own, so an abandoned
    // search changes nothing here and the dialog stays open.
    const ObjDlgResult found = BrowseOnOpenDialog(context, window);
    if (found.action != ObjDlgAction::Open) return;
    result().action = ObjDlgAction::Open;
    CopyText(result().name, FieldText(found.name));
    CopyText(result().library, FieldText(found.library));
    EndDialog(window, IDOK);
    // `EndDialog` only marks the dialog to close, so `window` is still valid here and its owner
    // can be repainted at once.
    UpdateWindow(GetParent(window));
  }
};

}  // namespace

ObjDlgResult WINAPI KL_OpenObjectInObjectDlg(IUB_Environment* environment, ObjectKind kind, HWND owner,
                                             const char* name, BOOL withoutSearch, LPARAM openerValue) {
  // Starting as `Cancelled` means that a run which ends before a handler records a choice reports
  // no object. It is declared outside the guarded block so that it can still be returned
  // afterwards.
  ObjDlgResult result{.action = ObjDlgAction::Cancelled};
  Guarded([&] {
    // The do-not-search flag travels in the word of the preset library, which this dialog has no use for.
    ObjDlgContext context{.openerValue = openerValue,
                          .result = &result,
                          .presetLibrary = withoutSearch ? "" : nullptr,
                          .presetName = name,
                          .kind = KindOfEdition(*environment, kind),
                          .environment = environment,
                          .pool = environment->pool};
    // The dialog's return code is not used: the outcome travels through `result`, which the
    // handlers fill before they end the dialog.
    ObjDlg_Run(&context, owner, IDD_OPEN_IN_OBJECT, KL_OpenObjectInObjectDlgProc);
    UpdateWindow(owner);
  });
  return result;
}

INT_PTR CALLBACK KL_OpenObjectInObjectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunObjectDialog<InObjectDialog>(dialog, message, wParam, lParam);
}
