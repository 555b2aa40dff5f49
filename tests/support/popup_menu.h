#pragma once

#include <string>
#include <vector>

#include "platform/linkage.h"

namespace support {

/// A menu as the user sees it. Labels are written with their "&"; one that the menu lacks throws.
class PopupMenu {
 public:
  explicit PopupMenu(HMENU menu) : menu_(menu) {}

  HMENU handle() const { return menu_; }
  /// A separator is "-".
  std::vector<std::string> Labels() const;
  bool IsEnabled(const std::string& label) const;

  /// Throws for a line that is grayed. Without a choice the menu is dismissed.
  void Choose(const std::string& label);
  UINT chosenId() const { return chosenId_; }

 private:
  int PositionOf(const std::string& label) const;

  HMENU menu_;
  UINT chosenId_ = 0;
};

}  // namespace support
