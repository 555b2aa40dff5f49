// The dialog that picks a function or a structure inside an object, for a painter to open, or deletes one.

#include <algorithm>

#include "base/controls.h"
#include "base/dialog_object.h"
#include "base/messages.h"
#include "base/runtime_block.h"
#include "base/string_table.h"
#include "base/text.h"
#include "library/dialogs/object_list.h"
#include "library/dialogs/objects/object_dialog_frame.h"
#include "library/function_prototype.h"
#include "platform/vm_classes.h"
#include "resources/library/object_dialog_ids.h"

namespace {

constexpr UINT kHelpObjectItem = 86;

// Ties the number of a kind to what is listed and to the title. `isFunction` also decides the
// template, the label, the source of the items and how the choice is read.
struct ItemKind {
  int kind;
  bool isFunction;
  UINT titleId;
};

// The order matters: `ItemKindOf` falls back on index 4, the row for functions in a window, so a
// row put in before it would change the fallback.
constexpr ItemKind kItemKinds[] = {
    {3, true, IDS_TITLE_SELECT_FUNCTION_IN_APPLICATION},
    {24, true, IDS_TITLE_SELECT_FUNCTION_IN_FORM},
    {4, true, IDS_TITLE_SELECT_FUNCTION_IN_MENU},
    {5, true, IDS_TITLE_SELECT_FUNCTION_IN_USER_OBJECT},
    {6, true, IDS_TITLE_SELECT_FUNCTION_IN_WINDOW},
    {10, false, IDS_TITLE_SELECT_STRUCTURE_IN_APPLICATION},
    {11, false, IDS_TITLE_SELECT_STRUCTURE_IN_FUNCTION},
    {12, false, IDS_TITLE_SELECT_STRUCTURE_IN_MENU},
    {13, false, IDS_TITLE_SELECT_STRUCTURE_IN_USER_OBJECT},
    {14, false, IDS_TITLE_SELECT_STRUCTURE_IN_WINDOW},
};

/// A kind that the table does not know is taken for the functions of a window.
const ItemKind& ItemKindOf(ObjectKind kind) {
  // Kind 12 finds the row for structures in a menu; a number without a row, such as 99, gets the
  // row at index 4.
  const auto* row = std::ranges::find(kItemKinds, static_cast<int>(kind), &ItemKind::kind);
  return row != std::end(kItemKinds) ? *row : kItemKinds[4];
}

/// One function or structure of the class, as its line reads and as the result names it.
struct Item {
  // For a function this is the formatted prototype, while `name` is the bare name; for a structure
  // both are the same.
  std::string line;
  std::string name;
  // Only the id that fits the listed sort is filled in; the other stays 0.
  FunctionId function = 0;
  TypeId structure = 0;
};

// The text of a line is the link between the list box and the class: `OnInit` fills the list from
// `Items`, and `OnOk` reads the items again and finds the chosen one by its line. What must last
// between messages is in the context and the result, as the object itself is made anew each time.
struct ObjectItemDialog {
  HWND window;
  ObjDlgContext& context;

  ObjItemResult& result() const { return *static_cast<ObjItemResult*>(context.result); }
  Runtime* runtime() const { return context.environment->runtime; }
  bool listsFunctions() const { return context.spare1[1] != 0; }

  UINT HelpTopic() const { return kHelpObjectItem; }

  /// What the class holds now; read anew for each OK, since the class may have changed meanwhile.
  std::vector<Item> Items() const {
    std::vector<Item> items;
    // Without a run time the list is empty, and `OnInit` then makes Cancel the default.
    if (!runtime()) return items;
    int count = 0;
    if (listsFunctions()) {
      const auto ids =
          OwnRuntimeBlock(runtime(), vm_ClassListFunctions(runtime(), context.classId, 0, 0, &count));
      // The block is tested before the count, so a listing that gave no block yields no items.
      for (int i = 0; ids && i < count; ++i) {
        const FunctionPrototype prototype(runtime(), context.classId, ids.get()[i]);
        items.push_back(
            {FormatFunction(prototype), std::string(TextOf(prototype.facts().name)), ids.get()[i]});
      }
    } else {
      // Only the low 16 bits of the class id are passed here, so 0x00050012 would go in as 0x0012;
      // the function listing takes the id whole.
      const auto elements = OwnRuntimeBlock(
          runtime(), vm_ClassListByKind(runtime(), context.classId & 0xFFFF, kObjectKindStructure, &count));
      for (int i = 0; elements && i < count; ++i) {
        const std::string name(TextOf(elements.get()[i].name));
        items.push_back({name, name, 0, elements.get()[i].type});
      }
    }
    return items;
  }

  bool OnInit() {
    sys_CenterWindow(nullptr, window);
    const ItemKind& kind = ItemKindOf(context.kind);
    // Must be set before `Items` is called, which reads it through `listsFunctions()`.
    context.spare1[1] = kind.isFunction ? 1 : 0;
    SetWindowTextA(window, LoadText(kind.titleId).c_str());
    SetControlText(window, IDC_ENTRY_LABEL,
                   LoadText(kind.isFunction ? IDS_LABEL_FUNCTIONS : IDS_LABEL_STRUCTURES));
    // One less than the field size leaves room for the ending null.
    if (!kind.isFunction) SendDlgItemMessageA(window, IDC_NAME, EM_LIMITTEXT, kObjectNameField - 1, 0);

    std::vector<std::string> lines;
    for (Item& item : Items()) lines.push_back(std::move(item.line));
    const HWND list = GetDlgItem(window, IDC_LIST);
    if (lines.empty()) {
      // The button styles change which button is drawn as the default, and `DM_SETDEFID` changes
      // which one Enter presses, so both are needed.
      SendDlgItemMessageA(window, IDOK, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      SendDlgItemMessageA(window, IDCANCEL, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      SendMessageA(window, DM_SETDEFID, IDCANCEL, 0);
      for (const int id : {IDC_NAME, IDC_LIST, IDOK, IDC_DELETE_ITEM}) EnableControl(window, id, false);
      SetFocus(GetDlgItem(window, IDCANCEL));
      return false;
    }
    FillListBox(list, lines);
    SendMessageA(list, LB_SETCURSEL, 0, 0);
    if (!kind.isFunction) SetControlText(window, IDC_NAME, lines.front());
    SetFocus(list);
    // False keeps the dialog manager from moving the focus that was just set.
    return false;
  }

  /// The selected line, or for structures the name typed or chosen.
  std::string ChosenText() const {
    // A structure can be typed, so the edit control counts and not the selection in the list.
    if (!listsFunctions()) return NameFieldText(window);
    const HWND list = GetDlgItem(window, IDC_LIST);
    return ListBoxText(list, static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0)));
  }

  /// Asks, takes the item out of the class, and leaves the dialog open on what remains.
  void Delete(const Item& item, const std::string& text) {
    if (ShowMessage(context.environment, window, WindowText(window), kQuestionDefaultNo,
                    listsFunctions() ? IDS_DELETE_FUNCTION_QUESTION : IDS_DELETE_STRUCTURE_QUESTION,
                    text) != IDYES)
      return;
    const bool isRemoved = listsFunctions() ? RemoveClassFunction(runtime(), context.classId, item.function)
                                            : RemoveClassStructure(runtime(), item.structure);
    if (!isRemoved) return;
    // Stays set however the dialog ends. A caller can get `deleted` and `cancelled` both as 1 and
    // must look at each.
    result().deleted = 1;
    // The deletion is already done and closing does not take it back, so the button no longer
    // reads as Cancel.
    SetControlText(window, IDCANCEL, LoadText(IDS_BUTTON_CLOSE));
    // Emptying the field raises `EN_CHANGE`, on which `OnCommand` disables OK and Delete until
    // there is a name again.
    if (!listsFunctions()) SetControlText(window, IDC_NAME, "");
    const HWND list = GetDlgItem(window, IDC_LIST);
    // Starting at -1 searches the whole list from the top. The item's own line is looked up, not
    // the text as typed.
    const LRESULT line = SendPointer(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), item.line.c_str());
    if (line != LB_ERR) SendMessageA(list, LB_DELETESTRING, line, 0);
    if (SendMessageA(list, LB_GETCOUNT, 0, 0) > 0) {
      SendMessageA(list, LB_SETCURSEL, 0, 0);
      return;
    }
    // Nothing is left to choose: Close is all that remains.
    for (const int id : {IDOK, IDC_DELETE_ITEM}) EnableControl(window, id, false);
    SendDlgItemMessageA(window, IDOK, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    SendDlgItemMessageA(window, IDCANCEL, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    SendMessageA(window, DM_SETDEFID, IDCANCEL, 0);
    // The button that had the focus may just have been disabled, and a disabled control takes no
    // keys.
    SetFocus(GetDlgItem(window, IDCANCEL));
  }

  void OnOk(bool deletes) {
    const std::string text = ChosenText();
    const std::vector<Item> items = Items();
    // Matches whole lines regardless of case. This serves typed structure names too, since the
    // line of a structure is its name.
    const auto found =
        std::ranges::find_if(items, [&](const Item& item) { return EqualsNoCase(item.line, text); });
    if (found == items.end()) {
      ShowMessage(context.environment, window, WindowText(window), kWarning,
                  listsFunctions() ? IDS_FUNCTION_NOT_FOUND : IDS_STRUCTURE_NOT_FOUND, text);
      if (!listsFunctions()) {
        const HWND edit = GetDlgItem(window, IDC_NAME);
        SendMessageA(edit, EM_SCROLLCARET, 0, 0);
        SetFocus(edit);
      }
      return;
    }
    if (deletes) return Delete(*found, text);
    ObjItemResult& chosen = result();
    // A structure is returned as typed: S_ITEM finds s_item and comes back as S_ITEM. A function
    // comes back by its bare name, not by its prototype.
    CopyText(chosen.name, listsFunctions() ? found->name : text);
    if (listsFunctions()) {
      chosen.functionId = found->function;
      chosen.functionId16 = found->function;
    } else {
      chosen.structureValue = found->structure;
    }
    // The result starts as cancelled, and this is the only place that clears it.
    chosen.cancelled = 0;
    EndDialog(window, IDOK);
  }

  void OnCommand(int id, int code, HWND control) {
    switch (id) {
      case IDOK: return OnOk(false);
      case IDC_DELETE_ITEM: return OnOk(true);
      case IDCANCEL: result().cancelled = 1; return void(EndDialog(window, IDCANCEL));
      case IDC_NAME:
        // Also raised when a selection in the list puts its text into the field, so the buttons
        // follow both ways of choosing.
        if (code == EN_CHANGE)
          for (const int button : {IDOK, IDC_DELETE_ITEM})
            EnableControl(window, button, !ControlText(window, IDC_NAME).empty());
        return;
      case IDC_LIST:
        if (code == LBN_DBLCLK) return OnOk(false);
        // Function lines are not copied to the name field, because `ChosenText` reads them from
        // the list.
        if (code == LBN_SELCHANGE && !listsFunctions())
          SetControlText(window, IDC_NAME,
                         ListBoxText(control, static_cast<int>(SendMessageA(control, LB_GETCURSEL, 0, 0))));
        return;
    }
  }
};

}  // namespace

// Returns the result by value; the context points to the local one while the dialog runs. A null
// `type` gives class id 0.
ObjItemResult WINAPI KL_OpenObjectItemDlg(IUB_Environment* environment, ObjectKind kind, HWND owner,
                                          const TypeId* type) {
  ObjItemResult result{};
  result.cancelled = 1;
  Guarded([&] {
    ObjDlgContext context{.result = &result,
                          .classId = type ? *type : 0,
                          .kind = kind,
                          .environment = environment,
                          .pool = environment->pool};
    // Uses the same lookup as `OnInit`, so the template and the listed sort agree, also for a kind
    // without a row.
    const UINT templateId = ItemKindOf(kind).isFunction ? IDD_OPEN_FUNCTION_ITEM : IDD_OPEN_STRUCTURE_ITEM;
    ObjDlg_Run(&context, owner, templateId, KL_OpenObjectItemDlgProc);
  });
  return result;
}

INT_PTR CALLBACK KL_OpenObjectItemDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunObjectDialog<ObjectItemDialog>(dialog, message, wParam, lParam);
}
