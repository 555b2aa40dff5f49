#pragma once

// What the open, save, inherit and delete dialogs share: one procedure over their `ObjDlgContext`, and OK
// as a list of checks that each dialog names.
//
// `Dialog` is an aggregate made anew for every message:
//   struct MyDialog { HWND window; ObjDlgContext& context; bool OnInit(); UINT HelpTopic();
//                     void OnCommand(int id, int code, HWND control); };
// and may have `void OnActivate()`, called when the dialog becomes active, `void OnDestroy()`, and
// `kSharesContext` when the context is its opener's, which frees it.

#include <optional>
#include <span>
#include <string>

#include "api/events.h"
#include "api/open_request.h"
#include "base/kinds.h"
#include "base/library_file.h"
#include "base/result.h"
#include "library/dialogs/object_dialog_context.h"
#include "library/dialogs/object_dialog_drawing.h"
#include "platform/system_services.h"
#include "platform/vm_dialogs.h"
#include "resources/library/library_ids.h"

/// How a dialog names a kind of object, and what the names of the entries it lists end with.
struct DialogKind {
  ObjectKind kind;
  UINT labelId;  ///< Above the list, as in "&Windows:".
  UINT nameId;   ///< In the title, as in "Window".
  std::string_view extension;
  std::string_view typeFilter;
};

/// The kinds as the save and delete dialogs know them.
extern const std::span<const DialogKind> kSavedKinds;
/// What they take any other kind for.
extern const DialogKind kWindowKind;

/// The row of the kind, or `other` where the table has none.
const DialogKind& FindDialogKind(std::span<const DialogKind> table, ObjectKind kind, const DialogKind& other);

/// Copies the row's extension and filter into the context.
void UseDialogKind(ObjDlgContext& context, const DialogKind& kind);

/// The height of a line of the library list, which is drawn by the dialog.
void MeasureLibraryItem(HWND dialog, MEASUREITEMSTRUCT& item);

template <class Dialog>
bool DispatchObjectDialog(Dialog dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return dialog.OnInit();
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      (item.CtlID == IDC_OBJECT_TYPE ? ObjDlg_DrawTypeItem : ObjDlg_DrawLibraryItem)(dialog.context, item);
      return true;
    }
    case WM_DESTROY:
      if constexpr (requires { dialog.OnDestroy(); }) dialog.OnDestroy();
      if constexpr (!requires { Dialog::kSharesContext; }) ObjDlg_FreeContext(dialog.context);
      return true;
    case WM_ACTIVATE:
      if constexpr (requires { dialog.OnActivate(); })
        if (LOWORD(wParam) != WA_INACTIVE) dialog.OnActivate();
      return false;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_HELP_BUTTON)
        sys_ShowHelpTopic(dialog.context.environment, dialog.HelpTopic());
      else
        dialog.OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return true;
    default: return false;
  }
}

/// The procedure of a dialog whose data is an `ObjDlgContext`. WM_INITDIALOG answers what `OnInit` does:
/// false when it has placed the focus itself.
template <class Dialog>
INT_PTR RunObjectDialog(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) vm_DlgSetData(window, reinterpret_cast<void*>(lParam));
  if (message == WM_MEASUREITEM) {
    auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    (item.CtlID == IDC_OBJECT_TYPE ? ObjDlg_MeasureTypeItem : MeasureLibraryItem)(window, item);
    vm_DlgMessageHook(window, message);
    return TRUE;
  }
  auto* context = static_cast<ObjDlgContext*>(vm_DlgGetData(window));
  const bool answer = context && Guarded(false, [&] {
                        return DispatchObjectDialog(Dialog{window, *context}, message, wParam, lParam);
                      });
  vm_DlgMessageHook(window, message);
  return answer;
}

/// What a dialog's OK has read, and what its checks find out on the way.
struct OkRequest {
  IUB_Environment& environment;
  HWND dialog;
  ObjectKind kind;
  std::string name;
  std::optional<std::string> library;  ///< None when no library is chosen.
  std::string typeFilter;              ///< What the listed entries end with.
  std::optional<LibraryFile> file;     ///< Open once a check has opened it.
  ObjDlgAction action = ObjDlgAction::Open;
};

/// Why OK did not end the dialog.
struct Refusal {
  UINT textId;  ///< 0 when the user has been told already.
  std::string argument;
  int focus;  ///< The control that gets the focus.
};

using OkStep = std::optional<Refusal> (*)(OkRequest&);

/// The first refusal of the steps, in their order. The library that a step opened is closed again.
std::optional<Refusal> RunOkSteps(std::span<const OkStep> steps, OkRequest& request);

/// Tells the user under the dialog's title, and puts the focus on the control that is to be mended.
void ShowRefusal(IUB_Environment& environment, HWND dialog, const Refusal& refusal);

// The steps.
std::optional<Refusal> CheckNameAllowingAt(OkRequest& request);
std::optional<Refusal> CheckName(OkRequest& request);
/// A new object may not take the name of a class that the run time has built in.
std::optional<Refusal> CheckNameIsNoSystemClass(OkRequest& request);
std::optional<Refusal> CheckLibraryChosen(OkRequest& request);
std::optional<Refusal> CheckLibraryOpens(OkRequest& request);
std::optional<Refusal> CheckLibraryIsWritable(OkRequest& request);
/// Asks whether to open an object that the user may not change.
std::optional<Refusal> CheckOutToOpen(OkRequest& request);
/// Refuses to overwrite an object that the user may not change, and asks before any other is replaced.
std::optional<Refusal> CheckReplace(OkRequest& request);

/// The source entry, such as "w_main.srw", of the object that the request names.
std::string SourceEntryOf(const OkRequest& request);
/// An object is there when its source or its compiled entry is.
bool HasEntry(const LibraryFile& file, const OkRequest& request);

/// The dialogs that save into the current library, and the delete dialog, take shorter names.
inline constexpr std::size_t kMaxShortObjectName = 32;

/// Names the object in the record, and tells the environment and its frame of the change unless the kind
/// has no library type code; the environment record then points to the record.
void NotifyEntryChange(IUB_Environment& environment, EntryNotice change, PainterOpenRequest& notice,
                       std::string_view name, std::string_view library, ObjectKind kind);

/// The text of an edit control as it stands. A list may put a name into it that is longer than a name may be;
/// cut, it would name another object.
std::string NameFieldText(HWND dialog, int id = IDC_NAME);
/// Refuses a name longer than a name may be.
std::optional<Refusal> RefuseLongName(const std::string& name);

/// Repaints the environment's frame, as a dialog that ends or hides leaves it.
void RepaintFrame(const IUB_Environment& environment);

/// Set while a dialog of the module runs the inherit dialog or the class browser over itself, which it then
/// hides.
bool& InheritDialogFlag();
