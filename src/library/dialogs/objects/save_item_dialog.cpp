// The dialog that names a function or a structure that a painter saves inside an object.

#include <algorithm>

#include "base/controls.h"
#include "base/dialog_object.h"
#include "base/runtime_block.h"
#include "base/string_table.h"
#include "library/dialogs/objects/object_dialog_frame.h"
#include "library/function_prototype.h"
#include "library/object_names.h"
#include "platform/vm_classes.h"
#include "resources/library/object_dialog_ids.h"

namespace {

constexpr UINT kHelpSaveItem = 88;
/// A function of this name is allowed although the name rules refuse it.
constexpr std::string_view kUpdateFunction = "update";

// One row of the table that turns the caller's kind number into wording: whether a function or a
// structure is being named, and which string names the place it is saved in.
struct ItemKind {
  int kind;
  bool isFunction;
  UINT ownerId;
};

constexpr ItemKind kItemKinds[] = {
    {3, true, IDS_NAME_APPLICATION}, {24, true, IDS_NAME_FORM},  {4, true, IDS_NAME_MENU},
    {5, true, IDS_NAME_USER_OBJECT}, {6, true, IDS_NAME_WINDOW}, {10, false, IDS_NAME_APPLICATION},
    {11, false, IDS_NAME_FUNCTION},  {12, false, IDS_NAME_MENU}, {13, false, IDS_NAME_USER_OBJECT},
    {14, false, IDS_NAME_WINDOW},
};

// A kind without a row gives null, and the two callers read that differently: OnInit words the
// dialog for a function in a window, while IsNameAllowed grants no exception for "update".
const ItemKind* ItemKindOf(ObjectKind kind) {
  const auto* row = std::ranges::find(kItemKinds, static_cast<int>(kind), &ItemKind::kind);
  return row != std::end(kItemKinds) ? row : nullptr;
}

/// The classes whose own name a function or structure inside them may not take.
constexpr std::uint16_t kNamedClassKinds[] = {kObjectKindWindow, kObjectKindUserObject, 0x4063};

// Works on the context that KL_SaveObjectItemDlg fills and keeps no answer of its own; what the
// user decides is written through result().
struct SaveItemDialog {
  HWND window;
  ObjDlgContext& context;

  // The cast is unchecked, so context.result must point to a SaveItemResult before the dialog
  // runs.
  SaveItemResult& result() const { return *static_cast<SaveItemResult*>(context.result); }
  Runtime* runtime() const { return context.environment->runtime; }
  TypeId type() const { return context.classId; }

  UINT HelpTopic() const { return kHelpSaveItem; }

  bool OnInit() {
    sys_CenterWindow(nullptr, window);
    SendDlgItemMessageA(window, IDC_NAME, EM_LIMITTEXT, kMaxObjectNameLength, 0);
    const ItemKind* kind = ItemKindOf(context.kind);
    const bool isFunction = !kind || kind->isFunction;
    const UINT itemId = isFunction ? IDS_NAME_FUNCTION : IDS_NAME_STRUCTURE;
    // Four strings make the title: for kind 13 they are IDS_TITLE_SAVE, IDS_NAME_STRUCTURE,
    // IDS_TITLE_IN and IDS_NAME_USER_OBJECT.
    const std::string title = LoadText(IDS_TITLE_SAVE) + LoadText(itemId) + LoadText(IDS_TITLE_IN) +
                              LoadText(kind ? kind->ownerId : IDS_NAME_WINDOW);
    SetWindowTextA(window, title.c_str());
    SetControlText(window, IDC_ENTRY_LABEL,
                   LoadText(isFunction ? IDS_LABEL_FUNCTIONS : IDS_LABEL_STRUCTURES));
    FillListBox(GetDlgItem(window, IDC_LIST), isFunction ? Prototypes() : Structures());
    // OK stays off until an EN_CHANGE finds text in the name field.
    EnableControl(window, IDOK, false);
    return true;
  }

  // Without a runtime the list is empty. The ids sit in a block that is released on return, so the
  // lines are built as strings of their own first.
  std::vector<std::string> Prototypes() const {
    int count = 0;
    const auto ids = runtime()
                         ? OwnRuntimeBlock(runtime(), vm_ClassListFunctions(runtime(), type(), 0, 0, &count))
                         : RuntimeBlock<FunctionId>(nullptr, {nullptr});
    std::vector<std::string> lines;
    for (int i = 0; ids && i < count; ++i)
      lines.push_back(FormatFunction(FunctionPrototype(runtime(), type(), ids.get()[i])));
    return lines;
  }

  std::vector<std::string> Structures() const {
    int count = 0;
    const auto elements =
        runtime()
            ? OwnRuntimeBlock(runtime(), vm_ClassListByKind(runtime(), type(), kObjectKindStructure, &count))
            : RuntimeBlock<ClassListElement>(nullptr, {nullptr});
    std::vector<std::string> names;
    // Copies each name, since the block that holds the elements is released on return.
    for (int i = 0; elements && i < count; ++i) names.emplace_back(TextOf(elements.get()[i].name));
    return names;
  }

  void OnCommand(int id, int code, HWND control) {
    switch (id) {
      case IDOK: return OnOk();
      case IDCANCEL: result().status = 1; return void(EndDialog(window, IDCANCEL));
      case IDC_NAME:
        if (code == EN_CHANGE) EnableControl(window, IDOK, !ControlText(window, IDC_NAME).empty());
        return;
      case IDC_LIST:
        // A double click goes the same way as the OK button, so OnOk still checks the name.
        if (code == LBN_DBLCLK) return void(SendMessageA(window, WM_COMMAND, IDOK, 0));
        if (code == LBN_SELCHANGE) {
          const std::string line =
              ListBoxText(control, static_cast<int>(SendMessageA(control, LB_GETCURSEL, 0, 0)));
          // Keeps what stands before the first space, so a function's line must begin with its
          // name: "f_sum (x)" gives "f_sum". A line without a space is kept whole, because find
          // then returns npos.
          SetControlText(window, IDC_NAME, line.substr(0, line.find(' ')));
        }
        return;
    }
  }

  bool IsNameAllowed(const std::string& name) const {
    const ItemKind* kind = ItemKindOf(context.kind);
    // Kind 24 is a function kind but is left out of the exception: if the name rules refuse
    // "Update", it still gets past them for kind 6 and is turned down for kind 24.
    const bool isFunction = kind && kind->isFunction && kind->kind != 24;
    if (!Lib_ValidateNameAscii(*context.environment, name, false) &&
        !(isFunction && EqualsNoCase(name, kUpdateFunction)))
      return false;
    // The class's kind can only be asked of a runtime. Without one, or for a class outside
    // kNamedClassKinds, there is no reserved name to compare with.
    if (!runtime() || std::ranges::count(kNamedClassKinds, vm_ClassGetKind(runtime(), type())) == 0)
      return true;
    return !EqualsNoCase(name, TextOf(ReservedMemberName(runtime(), type())));
  }

  // A refused name leaves the dialog open and the result untouched, so the user can correct it and
  // press OK again.
  void OnOk() {
    const std::string name = NameFieldText(window);
    if (!IsNameAllowed(name))
      return ShowRefusal(*context.environment, window, {IDS_INVALID_NAME, name, IDC_NAME});
    result().status = 0;
    CopyText(result().name, name);
    EndDialog(window, IDOK);
  }
};

}  // namespace

SaveItemResult WINAPI KL_SaveObjectItemDlg(IUB_Environment* environment, ObjectKind kind, HWND owner, LPARAM,
                                           const TypeId* type) {
  // Status 1 stands for a cancel and is set up front, so a dialog that fails to run, or an
  // exception that Guarded stops, looks like a cancel to the caller.
  SaveItemResult result{.status = 1};
  Guarded([&] {
    // A null type becomes class id 0, but environment is dereferenced for its pool and must not be
    // null.
    ObjDlgContext context{.result = &result,
                          .classId = type ? *type : 0,
                          .kind = kind,
                          .environment = environment,
                          .pool = environment->pool};
    ObjDlg_Run(&context, owner, IDD_SAVE_ITEM, KL_SaveObjectItemDlgProc);
  });
  return result;
}

INT_PTR CALLBACK KL_SaveObjectItemDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunObjectDialog<SaveItemDialog>(dialog, message, wParam, lParam);
}
