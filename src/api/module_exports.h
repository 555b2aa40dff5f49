#pragma once

// The exports that belong to no subsystem.

#include "platform/linkage.h"

/// What `KL_SetName` writes for a kind letter.
enum class NamePart : int {
  TypeCode = 1,         ///< "win" for w; empty for an unknown letter.
  PrintExtension = 2,   ///< "prw" for w.
  SourceExtension = 3,  ///< "srw" for w.
  BinaryExtension = 4,  ///< "bin".
};

extern "C" {

LRESULT CALLBACK KW_WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK KL_DialogBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK KL_PropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

/// Overwrites the start of `text`, which has room for four bytes, and returns it.
char* WINAPI KL_SetName(char* text, int letter, NamePart part);

void WINAPI WEP(int);
}
