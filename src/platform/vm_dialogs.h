#pragma once

// VIZI90.dll: dialogs with the environment's common behaviour, and its control classes.

#include "platform/linkage.h"

#include <commdlg.h>

inline constexpr char kTreeViewClass[] = "KWTreeView32_90";
inline constexpr char kListViewClass[] = "KWListView32_90";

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
}
