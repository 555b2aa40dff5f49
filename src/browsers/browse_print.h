#pragma once

// The browser's document in the environment's rich-text control, with Copy RTF, Export RTF and Print.

#include "platform/environment.h"

/// The parameter of the document dialog: what it reads of the browser, and what it keeps while it is open.
struct BrowsePrintState {
  Pool* pool;
  IUB_Environment* environment;
  BOOL isNewShell;  ///< The size grip is shown only under the newer shell.
  HWND tabs;
  HWND twoPaneTree;
  // Written by the dialog.
  HWND richText;
  HMODULE richTextLibrary;  ///< Loaded from the module's own folder, until the dialog is destroyed.
  SIZE minimumTrack;
};

/// Runs the document dialog over the browser's dialog.
INT_PTR ShowBrowseDocument(HWND browser, BrowsePrintState& state);

extern "C" {
INT_PTR CALLBACK KL_BrowsePrintProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
}
