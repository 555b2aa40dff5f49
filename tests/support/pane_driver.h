#pragma once

#include <string>
#include <vector>

#include "platform/linkage.h"

namespace support {

using Texts = std::vector<std::string>;

struct MenuLine {
  /// "-" for a separator, "(label)" for a grayed line, "+label" for a checked one and "S&how/label" for a
  /// line of a sub-menu.
  std::string text;
  UINT command;
};
std::vector<MenuLine> LinesOfMenu(HMENU menu);

/// Works the tree or the list of a browser as a user would. Whatever is done gives it the focus first, and
/// dispatches what follows.
///
/// A row is named by its label. A node is named by the labels below the root, as in "app/main.kwl/w_main",
/// and is opened up to; the root's name is empty. A label matches whatever its case, and without a closing
/// " (folder)". A name that is not there throws.
class PaneDriver {
 public:
  explicit PaneDriver(HWND control);

  HWND control() const { return control_; }
  /// The caption of a painter's pane.
  std::string Title() const;

  /// The texts of a list's column.
  Texts Rows(int column = 0) const;
  Texts Columns() const;
  /// The arrow in each column's header: "^" for ascending, "v" for descending, or "".
  Texts SortArrows() const;
  /// The labels below a tree's node.
  Texts Children(const std::string& name = {}) const;
  Texts Selection() const;
  /// The source-control mark; 0 for none.
  int StateImage(const std::string& name) const;
  /// A place on the screen that lies on the item, which is scrolled into view.
  POINT PointOn(const std::string& name) const;
  /// One that lies on none.
  POINT PointBeside() const;

  void Focus() const;
  /// Makes the item the only selected one.
  void Select(const std::string& name) const;
  void SelectRows(const Texts& labels) const;
  void ClearSelection() const;
  void DoubleClick(const std::string& name) const;
  void ClickColumn(int column) const;
  /// Drags the right edge of the column's header by `distance` pixels, as the user widens it.
  void DragColumnEdge(int column, int distance) const;
  int ColumnWidth(int column) const;
  /// What the column's header label takes, or its widest text.
  int HeaderTextWidth(int column) const;
  int WidestText(int column) const;

  /// The `MenuLine` texts of the item's context menu. A row that is selected keeps the others selected.
  Texts ContextMenu(const std::string& name) const;
  /// `line` is written in the same way, so a grayed one throws.
  void Choose(const std::string& name, const std::string& line) const;
  /// The same in the menu beside the items.
  void ChooseBeside(const std::string& line) const;

  /// Drags the node, or the row with the selected ones, to the point. `keys` are as for `QueueDrop`.
  void Drag(const std::string& name, POINT to, WPARAM keys = MK_LBUTTON) const;

 private:
  HTREEITEM Node(const std::string& name) const;
  int Row(const std::string& label) const;
  void IncludeInSelection(const std::string& name) const;
  void SetRowState(int row, UINT state) const;
  void Notify(NMHDR& header, UINT code) const;
  Texts UseMenuAt(POINT point, const std::string& choice) const;

  HWND control_;
  bool isTree_;
};

}  // namespace support
