#pragma once

// The user's part in a test, told before the action that needs it. Expectations of one sort are met in their
// order. Whatever the module shows without one is cancelled and fails the test, as does one that is left
// over.

#include <functional>
#include <string>
#include <vector>

#include "tests/support/dialog_driver.h"
#include "tests/support/popup_menu.h"

namespace support {

/// The next message box contains the text, and the user presses the button.
void ExpectMessage(const std::string& text, int button = IDOK);
/// The same, with the answer given by a call made while the box is up.
void ExpectMessage(const std::string& text, std::function<int()> answer);
/// From now on the button answers every box that is not expected by its text.
void AnswerEveryMessage(int button);

struct ShownMessage {
  std::string text;
  std::string caption;
  UINT style;
  HWND owner;
};

/// The boxes since the last call.
std::vector<ShownMessage> TakeMessages();

/// The user picks the files in the next open or save dialog, which is not really shown; none for Cancel.
/// Names may be relative to the sandbox. To drive the real dialog with its hook, use `ExpectDialog` instead.
void ExpectFileChooser(const std::vector<std::string>& files);

struct ShownFileChooser {
  std::string title;
  std::string filter;  ///< Its texts separated by "|".
  std::string fileName;
  std::string folder;  ///< The one that it opened in.
  DWORD flags;
};

ShownFileChooser LastFileChooser();
/// Every open or save dialog shown since the last call, in their order.
std::vector<ShownFileChooser> TakeFileChoosers();

/// The user picks the folder in the next folder chooser; an empty name for Cancel.
void ExpectFolderChooser(const std::string& folder);

/// The script runs once the next modal dialog or property sheet is up. One that it leaves open is cancelled.
/// A dialog that this one opens takes the next expectation, which the script may give itself.
void ExpectDialog(std::function<void(DialogDriver&)> script);

/// Takes back the dialogs expected and not shown yet, for an action that shows one only when it succeeds.
void ForgetExpectedDialogs();

/// The next dialog is the target chooser. It offers the targets of these names, and the user picks `chosen`,
/// or cancels when that is empty.
void ExpectTargetChooser(const std::vector<std::string>& offered, const std::string& chosen);
/// The next dialog is a `sys_MessageBoxButtons` that contains the text, and the user presses the button with
/// that label, as in "Yes to &All".
void ExpectButtonBox(const std::string& text, const std::string& button);

/// The script stands in for the next TrackPopupMenu.
void ExpectMenu(std::function<void(PopupMenu&)> script);

}  // namespace support
