#pragma once

#include <vector>

#include "host/viduv90/controls.h"
#include "host/windows/window.h"

namespace host {

/// The output window: the lines of one tab, above the row of tabs.
class OutputView final : public Window {
 public:
  /// It starts hidden.
  void CreateIn(HWND frame);

  /// Takes up the tab's new lines; true when the tab itself is new.
  bool Update(const std::string& tab);
  void Select(const std::string& tab);
  /// What takes the focus when the user moves to the output.
  HWND lines() const { return list_; }
  bool hasLines() const { return SendMessageA(list_, LB_GETCOUNT, 0, 0) > 0; }

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PlaceControls();
  void AppendNewLines();
  /// A list that takes the keys with no line selected selects the newest, so that it shows where they are.
  void ShowWhereTheKeysAre();
  void FollowSelectedLine();

  HWND tabControl_ = nullptr;
  HWND list_ = nullptr;
  std::vector<std::string> tabs_;
  std::string selected_;
  std::vector<OutputLine> lines_;
  int widestLine_ = 0;
};

}  // namespace host
