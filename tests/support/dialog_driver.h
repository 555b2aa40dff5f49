#pragma once

#include <string>
#include <vector>

#include "platform/linkage.h"

namespace support {

/// Works a dialog or a property sheet as a user would. A control is looked for by id on the page in front,
/// then in the dialog and what it contains; a missing one, or acting on a disabled one, throws.
class DialogDriver {
 public:
  /// Takes the dialog's picture.
  explicit DialogDriver(HWND dialog);
  /// The modeless dialog of this thread with that title.
  static DialogDriver Find(const std::string& title);

  HWND hwnd() const { return dialog_; }
  HWND Control(int id) const;
  std::string Title() const;

  std::string Text(int id) const;
  bool IsEnabled(int id) const;
  bool IsVisible(int id) const;
  bool IsChecked(int id) const;
  /// Of a list box, a check list or a combo box.
  std::vector<std::string> Lines(int id) const;

  void SetText(int id, const std::string& text);
  /// Returns when the dialog has handled the click.
  void Click(int id);
  /// Clicks the check box or radio button unless it is as wanted.
  void Check(int id, bool checked = true);
  /// Selects the line of a list box or a combo box.
  void Select(int id, const std::string& line);
  /// Brings a sheet's page to the front, and takes its picture.
  void ShowPage(int index);

  /// Saves "<title> <number>.png" in the folder that KW_SCREENSHOTS names; without one it does nothing.
  void Screenshot() const;

 private:
  HWND UsableControl(int id) const;

  HWND dialog_;
};

}  // namespace support
