#pragma once

// VIZI90.dll: dialogs with the environment's common behaviour, and its control classes.

#include "platform/environment.h"

#include <commdlg.h>

inline constexpr char kTreeViewClass[] = "KWTreeView32_90";
inline constexpr char kListViewClass[] = "KWListView32_90";
inline constexpr char kTabControlClass[] = "KWTabControl32_90";
/// A list box with a check mark on each line. Its parent passes WM_DRAWITEM back to it.
inline constexpr char kCheckListClass[] = "KWCheckList32_90";

/// wParam is the line. A click on the mark or the space bar changes it, and the parent hears LBN_SELCHANGE.
enum CheckListMessage : UINT {
  CLM_SETCHECK = 0x1400,  ///< lParam: 1 or 0.
  CLM_GETCHECK = 0x1401,
};

enum class ChosenFile : int { Library = 6, Resource = 7 };

/// The flags of `vm_ChooseFile`.
enum ChooseFileFlags : UINT {
  kChooseDestination = 0x01,  ///< For objects that are copied, or with `kChooseForMove` moved.
  kChooseForMove = 0x02,
  kChooseExisting = 0x04,
  kChooseKeepDirectory = 0x40,  ///< The current directory stays as it is.
};

extern "C" {

INT_PTR WINAPI vm_DialogBoxParam(HINSTANCE instance, UINT templateId, HWND owner, DLGPROC procedure,
                                 LPARAM parameter);
INT_PTR WINAPI vm_PropertySheet(const PROPSHEETHEADERA* sheet);

/// Places a dialog over its owner; called at WM_INITDIALOG.
void WINAPI vm_DlgPlace(HWND dialog);
void WINAPI vm_DlgSetData(HWND dialog, void* data);
void* WINAPI vm_DlgGetData(HWND dialog);
void WINAPI vm_DlgMessageHook(HWND dialog, UINT message);
/// On a property page, an edit of a control marks the page as changed.
void WINAPI vm_DlgCommandHook(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

BOOL WINAPI vm_GetOpenFileName(OPENFILENAMEA* request);
BOOL WINAPI vm_GetSaveFileName(OPENFILENAMEA* request);
/// `path` holds the file to start at, and receives the choice.
BOOL WINAPI vm_ChooseFile(IUB_Environment* environment, HWND owner, ChosenFile kind, char* path, int size,
                          UINT flags);

void WINAPI vm_Ord5813(HWND control, char* path);
}

/// Shortens the path, in place, until the control has room for it.
inline void FitPathToControl(HWND control, char* path) { vm_Ord5813(control, path); }
