/*
 * Builds a two-library application out of source text, opens it as a test's target and creates the
 * two-pane tree control on it under a plain parent window. The source builders feed the library
 * lists, the lists feed OpenTarget in a member initialiser, and the constructor body then fills
 * the record that the control and the Browse functions share. A test fills the left pane, finds
 * items by their text and reads a tree back as lines. Window classes are registered before the
 * windows are created, and go only after the parent has been destroyed and has taken the control
 * with it.
 */
#pragma once

// The application that the class browser's tests look through, and what they read of its panes.

#include "base/handles.h"
#include "base/library_list.h"
#include "base/module.h"
#include "browsers/multi_tree.h"
#include "browsers/object_lists.h"
#include "items/members/object_browser.h"
#include "tests/support/environment_test.h"

namespace support {

// inner is appended after the closing "end type", so nested types follow their holder as blocks of
// their own instead of sitting inside it.
inline std::string Object(std::string_view name, std::string_view ancestor, std::string_view inner = {}) {
  std::string source =
      "global type " + std::string(name) + " from " + std::string(ancestor) + "\r\nend type\r\n";
  return source.append(inner);
}

// The "within" clause alone tells the nesting, so a holder can be a nested type itself: tp_a names
// tab_1, which names w_dialog.
inline std::string Within(std::string_view name, std::string_view ancestor, std::string_view holder) {
  return "type " + std::string(name) + " from " + std::string(ancestor) + " within " + std::string(holder) +
         "\r\nend type\r\n";
}

/// The objects of a small application, in two libraries; "w_base" is in both.
inline std::vector<TestEntry> FirstLibrary() {
  return {
      {"app.sra", Object("app", "application")},
      {"app.apl"},
      {"w_base.srw", Object("w_base", "window")},
      {"w_base.win"},
      {"w_dialog.srw",
       Object("w_dialog", "w_base",
              Within("cb_ok", "commandbutton", "w_dialog") + Within("tab_1", "tab", "w_dialog") +
                  Within("tp_a", "userobject", "tab_1"))},
      {"w_dialog.win"},
      {"w_Zeta.srw", Object("w_Zeta", "window")},
      {"w_Zeta.win"},
      {"m_base.srm", Object("m_base", "menu", Within("m_file", "menu", "m_base"))},
      {"m_base.men"},
      {"m_orders.srm", Object("m_orders", "m_base")},
      {"m_orders.men"},
      {"f_calc.srf", Object("f_calc", "function_object")},
      {"f_calc.fun"},
      {"s_point.srs", Object("s_point", "structure")},
      {"s_point.str"},
  };
}

inline std::vector<TestEntry> SecondLibrary() {
  return {{"w_base.srw", Object("w_base", "window")},
          {"w_base.win"},
          {"w_alpha.srw", Object("w_alpha", "window")},
          {"w_alpha.win"}};
}

/// Each item as "NAME", indented by two blanks a level, with " +" when it shows an expand button.
inline std::vector<std::string> Outline(HWND tree) {
  std::vector<std::string> lines;
  for (HTREEITEM item = TreeView_GetRoot(tree); item; item = BrowseNextItem(tree, item)) {
    int depth = 0;
    // The depth is the number of ancestors: a root item has none and gets no indent, a grandchild
    // has two and gets four blanks.
    for (HTREEITEM up = TreeView_GetParent(tree, item); up; up = TreeView_GetParent(tree, up)) ++depth;
    // cChildren can be set on an item whose children are not inserted yet, so " +" does not
    // promise deeper lines below it.
    TVITEMA data{.mask = TVIF_CHILDREN, .hItem = item};
    TreeView_GetItem(tree, &data);
    lines.push_back(std::string(2 * depth, ' ') + BrowseGetItemText(tree, item) +
                    (data.cChildren ? " +" : ""));
  }
  return lines;
}

/// Stands for the browser's dialog: the record of a run on the application, and the two panes.
class BrowserPanesTest : public EnvironmentTest {
 protected:
  BrowserPanesTest() {
    record_.environment = &app_;
    record_.pool = app_.pool;
    record_.libraries = ApplicationLibraries(app_);
    record_.applicationType =
        FindClassType(app_.runtime, app_.currentApplication->library, "app", kObjectKindApplication);
    state_.record = &record_;
    MultiTree_RegisterClasses(ModuleInstance());
    const WNDCLASSA dialogClass{
        .lpfnWndProc = DialogProc, .hInstance = ModuleInstance(), .lpszClassName = "KwObjectListsStandIn"};
    RegisterClassA(&dialogClass);
    parent_ = WindowHandle(CreateWindowExA(0, dialogClass.lpszClassName, "", WS_POPUP, 0, 0, 600, 400,
                                           nullptr, nullptr, ModuleInstance(), nullptr));
    // The control gets the address of record_ as its creation parameter, so the record must be
    // filled before this call and outlive the window.
    multiTree_ = CreateWindowExA(0, kMultiTreeClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, parent_.get(),
                                 nullptr, ModuleInstance(), &record_);
  }

  ~BrowserPanesTest() override {
    // A window class cannot be unregistered while a window of it exists, so the parent goes first.
    parent_.reset();
    MultiTree_UnregisterClass(ModuleInstance());
    UnregisterClassA("KwObjectListsStandIn", ModuleInstance());
  }

  /// Lists one member under a category that opens, as the dialog lists its members.
  static LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The cast is made for every message, but view is read only once the WM_NOTIFY test has
    // passed, so that test must stay first.
    const auto* view = reinterpret_cast<const NMTREEVIEWA*>(lParam);
    if (message == WM_NOTIFY && view->hdr.code == TVN_ITEMEXPANDINGA && view->action == TVE_EXPAND &&
        !TreeView_GetChild(view->hdr.hwndFrom, view->itemNew.hItem))
      BrowseInsertItem(view->hdr.hwndFrom, view->itemNew.hItem, 10, "member", 0, false);
    // The default result for the notification is zero, which lets the tree go on and expand the
    // item.
    return DefWindowProcA(window, message, wParam, lParam);
  }

  HWND Left() const { return reinterpret_cast<HWND>(SendMessageA(multiTree_, MTM_GETPANE, 1, 0)); }
  HWND Right() const { return reinterpret_cast<HWND>(SendMessageA(multiTree_, MTM_GETPANE, 2, 0)); }

  void Fill(BrowsePage page, bool hierarchy = false) {
    BrowseFillObjectPane(state_, multiTree_, page, hierarchy);
  }

  // A missing text fails the test without ending it: the null item is still returned and the
  // caller goes on with it.
  HTREEITEM Item(HWND tree, std::string_view text) const {
    const HTREEITEM item = BrowseFindItemByText(tree, text);
    EXPECT_NE(item, nullptr) << text;
    return item;
  }

  void Expand(std::string_view text) { BrowseExpandObject(record_, Left(), Item(Left(), text)); }

  TypeId TypeOf(const char* object, const char* name, std::uint16_t kind) const {
    return vm_ClassGetDescriptor(app_.runtime, vm_ClassFind(app_.runtime, nullptr, object, kind), name);
  }

  // Declared first, so the application is open before the constructor body reads its pool, runtime
  // and libraries.
  IUB_Environment& app_ =
      OpenTarget({MakeLibrary("first.kwl", FirstLibrary()), MakeLibrary("second.kwl", SecondLibrary())});
  BrowserRecord record_;
  BrowseDlgState state_;
  WindowHandle parent_;
  // Not owned: it is a child of parent_ and is destroyed with it.
  HWND multiTree_ = nullptr;
};

}  // namespace support
