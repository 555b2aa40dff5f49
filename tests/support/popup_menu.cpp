#include "tests/support/popup_menu.h"

#include <algorithm>
#include <stdexcept>

namespace support {

std::vector<std::string> PopupMenu::Labels() const {
  std::vector<std::string> labels;
  for (int position = 0; position < GetMenuItemCount(menu_); ++position) {
    std::string label(GetMenuStringA(menu_, position, nullptr, 0, MF_BYPOSITION), '\0');
    GetMenuStringA(menu_, position, label.data(), label.size() + 1, MF_BYPOSITION);
    labels.push_back(label.empty() ? "-" : label);
  }
  return labels;
}

bool PopupMenu::IsEnabled(const std::string& label) const {
  return !(GetMenuState(menu_, PositionOf(label), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED));
}

void PopupMenu::Choose(const std::string& label) {
  if (!IsEnabled(label)) throw std::runtime_error("The menu line " + label + " is grayed");
  chosenId_ = GetMenuItemID(menu_, PositionOf(label));
}

int PopupMenu::PositionOf(const std::string& label) const {
  const std::vector<std::string> labels = Labels();
  const auto found = std::ranges::find(labels, label);
  if (found == labels.end()) throw std::runtime_error("The menu has no line " + label);
  return static_cast<int>(found - labels.begin());
}

}  // namespace support
