#pragma once

// Fitting the columns of a list as the control fits them, without its way of measuring: a display context
// of its own for each text, which takes long for many rows.

#include <commctrl.h>
#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"

/// The widths of texts in a window's font, told from the widths of its characters. That holds where every
/// character is a byte.
class CharacterWidths {
 public:
  /// Nothing under a code page of double-byte characters, or for a window without a font.
  static std::optional<CharacterWidths> Of(HWND window);

  int Of(std::string_view text) const;

 private:
  CharacterWidths() = default;

  std::array<int, kByteValues> widths_{};
};

/// The widest text that a fill of the list shows in each column, and what the control adds to it when it
/// fits a column, which it tells while the list is empty. The state pictures, which a fill may bring, do
/// not count.
class ColumnFit {
 public:
  /// What the control reads of a text that it asks for when it fits a column.
  static constexpr std::size_t kAskedTextLength = 259;

  /// Nothing unless the list is empty and its texts can be measured. `fitted` tells for each column whether
  /// it is to be fitted.
  static std::optional<ColumnFit> Start(HWND list, const std::vector<bool>& fitted);

  /// The same measure, with nothing noted, for the rows that the list holds. What the control adds to a text
  /// depends on the column's place, the font and the image list, which stays: nothing once the font has
  /// changed.
  std::optional<ColumnFit> Again(HWND list) const;

  bool IsFitted(int column) const { return column < std::ssize(columns_) && columns_[column].padding; }
  void Note(int column, std::string_view text);
  /// What the control's own fitting would give the column now: its measure of the widest text and what it
  /// adds. Nothing for a column that is not fitted.
  std::optional<int> Width(HWND list, int column) const;

 private:
  struct Column {
    std::optional<int> padding;
    int widest = 0;
    std::string text;  ///< One that is that wide.
  };

  ColumnFit(CharacterWidths widths, HFONT font);

  CharacterWidths widths_;
  HFONT font_;  ///< That the widths are of.
  std::vector<Column> columns_;
};
