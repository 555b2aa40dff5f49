#pragma once

// The class browser: a modeless dialog, one per environment, that shows the objects of the application by
// kind in the left pane and the members of the selected object in the right pane.

#include "api/class_browser.h"
#include "browsers/browser_record.h"
#include "browsers/uses_pane.h"
#include "platform/choosers.h"

/// What one opening of the browser keeps, from `KL_Browser` to the end of its window.
struct BrowserRun {
  BrowserRecord record;
  BrowseDlgState state;
  /// The environment given to `KL_Browser`, whose slot holds the window; the record's may change.
  IUB_Environment* owner = nullptr;
  UB_InterfacePtr<IUB_Workspace> workspace;
  UB_InterfacePtr<IUB_TargetPicker> picker;
  /// The "Uses" tab's, for the record's environment; made with the content.
  std::unique_ptr<UsesPaneState> uses;
};

/// The record's environment, or the one of the browser's own when the record has none.
inline IUB_Environment& BrowseEnvironment(const BrowserRun& run) {
  return run.record.environment ? *run.record.environment : *run.owner;
}

/// Null once the window is gone.
BrowserRun* BrowserRunOf(HWND dialog);

// The tabs, the panes and the commands.
void BrowseOnTabChange(BrowserRun& run);
/// Lets the run time release the OLE view that the panes show, if they do.
void BrowseReleaseOleView(BrowserRun& run);
void BrowseOnNotify(BrowserRun& run, const NMHDR& header);
void BrowseOnCommand(BrowserRun& run, UINT command);
/// A pane lost the focus to `to`.
void BrowseOnPaneFocusLost(BrowserRun& run, HWND from);
void BrowseEnableCopyPaste(BrowserRun& run, bool enable);
/// Whether the environment's script editor would take a paste now.
bool BrowseCanPaste(const BrowserRun& run);

HWND BrowseLeftPane(const BrowserRun& run);
HWND BrowseRightPane(const BrowserRun& run);

extern "C" {
INT_PTR CALLBACK KL_BrowseDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
}
