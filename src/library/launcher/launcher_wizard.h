#pragma once

// The Create Executable wizard: three pages that name the executable, choose the objects of the
// application's library and set their toolbar buttons, and Finish, which generates the launcher.

#include <optional>
#include <string>

#include "library/launcher/launcher_project.h"
#include "library/launcher/launcher_sources.h"
#include "platform/environment.h"

/// One run of the wizard. The rows of the objects page hold their `LaunchItem`s as item data.
struct LauncherWizardRecord {
  Pool* pool;
  IUB_Environment* environment;
  std::optional<std::string> title;
  std::optional<std::string> executable;
  std::optional<std::string> productVersionText;
  std::optional<std::string> productVersion;
  std::optional<std::string> fileVersionText;
  std::optional<std::string> fileVersion;
  BOOL visualStyle = TRUE;
  HWND executablePage = nullptr;
  HWND toolbarPage = nullptr;
  BOOL reuse = FALSE;
  HWND objects = nullptr;  ///< The list view of the objects page.
};

/// Runs the whole wizard, modally.
void RunLauncherWizard(IUB_Environment* environment);

/// False, after telling the user, while a painter has an object of the application open.
bool LibCheckNoPainterOpen(IUB_Environment* environment, UINT verbId);

/// With an argument the text's "%s" is the argument, or with no text id the argument is the text.
int Lib_MessageBoxEx(HWND owner, UINT captionId, UINT textId, const char* argument, UINT style);

/// The rows of the objects page.
int LauncherRowCount(HWND list);
bool IsLauncherRowChecked(HWND list, int row);
LaunchItem* LauncherRowItem(HWND list, int row);
/// Of the checked rows, in their order.
std::vector<const LaunchItem*> CheckedLauncherItems(HWND list);
void SetLauncherRowChecked(HWND list, int row, bool checked);

/// The project entry's text in the current library; none when it cannot be read.
std::optional<std::string> ReadLauncherProjectEntry(IUB_Environment* environment);

extern "C" {
INT_PTR WINAPI KL_RunCreateLauncherDlg(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR WINAPI KL_SelectItemsDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR WINAPI KL_RunLaunchItemDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
}
