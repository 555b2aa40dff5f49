#pragma once

// The application that the class browser's tests look through, and what they read of its panes.

#include "browsers/multi_tree.h"
#include "tests/support/environment_test.h"

namespace support {

inline std::string Object(std::string_view name, std::string_view ancestor, std::string_view inner = {}) {
  std::string source =
      "global type " + std::string(name) + " from " + std::string(ancestor) + "\r\nend type\r\n";
  return source.append(inner);
}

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
    for (HTREEITEM up = TreeView_GetParent(tree, item); up; up = TreeView_GetParent(tree, up)) ++depth;
    TVITEMA data{.mask = TVIF_CHILDREN, .hItem = item};
    TreeView_GetItem(tree, &data);
    lines.push_back(std::string(2 * depth, ' ') + BrowseGetItemText(tree, item) +
                    (data.cChildren ? " +" : ""));
  }
  return lines;
}

}  // namespace support
