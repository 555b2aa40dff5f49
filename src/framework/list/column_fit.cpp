#include "framework/list/column_fit.h"

#include "base/scope_guards.h"

namespace {

int ColumnWidth(HWND list, int column) {
  return static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
}

HFONT FontOf(HWND window) { return reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)); }

}  // namespace

std::optional<CharacterWidths> CharacterWidths::Of(HWND window) {
  CPINFO codePage{};
  if (!GetCPInfo(CP_ACP, &codePage) || codePage.MaxCharSize != 1) return std::nullopt;
  if (!FontOf(window)) return std::nullopt;
  const WindowDc dc(window);
  CharacterWidths widths;
  if (!GetCharWidth32A(dc.get(), 0, static_cast<UINT>(widths.widths_.size() - 1), widths.widths_.data()))
    return std::nullopt;
  return widths;
}

int CharacterWidths::Of(std::string_view text) const {
  int width = 0;
  for (const char character : text) width += widths_[static_cast<unsigned char>(character)];
  return width;
}

ColumnFit::ColumnFit(CharacterWidths widths, HFONT font) : widths_(widths), font_(font) {}

std::optional<ColumnFit> ColumnFit::Start(HWND list, const std::vector<bool>& fitted) {
  if (SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) != 0) return std::nullopt;
  auto widths = CharacterWidths::Of(list);
  if (!widths) return std::nullopt;
  ColumnFit fit(*widths, FontOf(list));
  fit.columns_.resize(fitted.size());
  for (int column = 0; column < std::ssize(fitted); ++column) {
    if (!fitted[column]) continue;
    // With no rows, fitting leaves what the control adds to a text.
    SendMessageA(list, LVM_SETCOLUMNWIDTH, column, LVSCW_AUTOSIZE);
    fit.columns_[column].padding = ColumnWidth(list, column);
  }
  return fit;
}

std::optional<ColumnFit> ColumnFit::Again(HWND list) const {
  if (FontOf(list) != font_) return std::nullopt;
  ColumnFit fit(widths_, font_);
  fit.columns_.reserve(columns_.size());
  for (const Column& column : columns_) fit.columns_.push_back({.padding = column.padding});
  return fit;
}

void ColumnFit::Note(int column, std::string_view text) {
  if (!IsFitted(column)) return;
  Column& noted = columns_[column];
  if (const int width = widths_.Of(text); width > noted.widest) {
    noted.widest = width;
    noted.text = text;
  }
}

std::optional<int> ColumnFit::Width(HWND list, int column) const {
  if (!IsFitted(column)) return std::nullopt;
  const Column& noted = columns_[column];
  const LRESULT measured =
      SendMessageA(list, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(noted.text.c_str()));
  return static_cast<int>(measured) + *noted.padding;
}
