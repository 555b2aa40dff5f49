#pragma once

// The class browser's two-pane tree control: two trees side by side, with a splitter between them that the
// user drags. Each pane has its own context menu, whose commands it passes to the dialog as notifications.

#include <string>
#include <string_view>

#include "platform/linkage.h"

struct BrowserRecord;

inline constexpr char kMultiTreeClass[] = "KWMultiTree90";
inline constexpr char kTreePaneClass[] = "KWTreeBrowSub90";

/// Messages of the control.
enum MultiTreeMessage : UINT {
  MTM_SETPANES = 0x501,  ///< wParam 2 shows the right pane, 1 hides it.
  MTM_GETPANE = 0x502,   ///< wParam 1 gives the left pane, 2 the right one.
};

/// Messages of a pane, about the command `wParam` of its menu.
enum TreePaneMessage : UINT {
  PNM_SETMENUTEXT = 0x503,     ///< lParam: the new text.
  PNM_CHECKMENUITEM = 0x504,   ///< lParam: MF_CHECKED or MF_UNCHECKED.
  PNM_GETMENUSTATE = 0x505,    ///< lParam: a mask of the state.
  PNM_ENABLEMENUITEM = 0x506,  ///< lParam: MF_GRAYED or MF_ENABLED.
};

/// Notification codes that a pane sends to its dialog; the header's sender is the pane.
inline constexpr int PNN_COMMAND = -420;  ///< The header's id is the command that the user chose.
inline constexpr int PNN_CLICK = -421;    ///< Posted.

/// Registers both classes; registering again changes nothing.
void MultiTree_RegisterClasses(HINSTANCE instance);
/// Unregisters the control's class; the panes' class stays.
void MultiTree_UnregisterClass(HINSTANCE instance);

/// The pane that the last press of a mouse button landed in was the left one, or the Tab key moved the
/// focus to it.
bool IsBrowserLeftFocus();
void SetBrowserLeftFocus(bool isLeft);

// Plain functions on a tree. "Selected" is the tree's caret item.
LPARAM BrowseGetItemParam(HWND tree, HTREEITEM item);
LPARAM BrowseGetSelectedParam(HWND tree);
int BrowseGetItemImage(HWND tree, HTREEITEM item);
std::string BrowseGetItemText(HWND tree, HTREEITEM item);
std::string BrowseGetSelectedText(HWND tree);
/// In pre-order; null after the last.
HTREEITEM BrowseNextItem(HWND tree, HTREEITEM item);
/// The first item, in pre-order, whose text is that one, compared exactly in its first 40 characters.
HTREEITEM BrowseFindItemByText(HWND tree, std::string_view text);
/// A member category of the right pane: its image is 1 to 9.
bool BrowseIsCategoryItem(HWND tree, HTREEITEM item);
/// The image of the selected category item or of the category that holds the selected item; -1 for none.
int BrowseGetSelectedCategory(HWND tree);
HTREEITEM BrowseFindTopItemByImage(HWND tree, int image);

extern "C" {
LRESULT WINAPI KWMultiTree_MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI KWTree_SubProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void WINAPI KL_SetBrowserLeftFocus(HWND pane);
}
