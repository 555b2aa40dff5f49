#pragma once

// A painter, opened through the module's export:
//
//     OpenTarget({"main.kwl"});
//     PainterDriver painter(PainterRoot::Workspace);
//     painter.tree().Select("app/main.kwl");
//     painter.list().SelectRows({"w_main", "m_main"});
//     painter.Command(ID_EXPORT);

#include "api/command_ids.h"
#include "api/painter.h"
#include "tests/support/frame.h"
#include "tests/support/pane_driver.h"

namespace support {

enum class PainterRoot {
  Sandbox,    ///< Both panes start at the sandbox's folder.
  Workspace,  ///< Both start at the open workspace.
  AsSaved,    ///< As the last painter was closed, or with the built-in layout.
};

class PainterDriver {
 public:
  explicit PainterDriver(PainterRoot root = PainterRoot::Sandbox, UINT mode = 0);
  PainterDriver(const PainterDriver&) = delete;
  PainterDriver& operator=(const PainterDriver&) = delete;
  ~PainterDriver() { Close(); }

  /// Null once it is closed.
  HWND window() const { return window_; }
  PainterStateBlock& state() const;
  std::string Title() const;

  /// Each throws when the painter shows no such pane.
  PaneDriver tree() const;
  PaneDriver list() const;

  /// Selects the container in the tree, and then the rows in the list, which is left the active pane.
  void SelectRows(const std::string& container, const Texts& labels) const;

  /// As from the menu or the toolbar, also when the command is grayed there.
  void Command(UINT id) const;
  /// In the menu.
  bool IsEnabled(UINT id) const;
  std::string MenuText(UINT id) const;

  /// Brings the painter in front of the frame's other windows.
  void Activate() const;
  void Close();

 private:
  HWND window_;
};

/// The layout that the next painter opens with.
std::string SavedLayout();
void SetSavedLayout(const std::string& layout);

}  // namespace support
