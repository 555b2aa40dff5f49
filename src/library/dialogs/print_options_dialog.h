#pragma once

#include <optional>

#include "api/painter_state.h"

/// What a printed report of objects contains.
struct PrintOptions {
  BOOL applicationExplosion;
  BOOL applicationScripts;
  BOOL menuAttributes;
  BOOL menuScripts;
  BOOL windowAttributes;
  BOOL windowObjects;
  BOOL windowObjectsAttributes;
  BOOL windowObjectsScripts;
  BOOL windowPicture;
  BOOL windowScripts;
  std::uint32_t copies;
};
static_assert(sizeof(PrintOptions) == 44);

/// Nothing when the user cancels.
std::optional<PrintOptions> AskPrintOptions(PainterStateBlock& state, HWND owner);

/// `IDD_PRINT_OPTIONS`, for a `PainterStateBlock`. After OK its `printOptions` are the caller's to free.
extern "C" INT_PTR CALLBACK KL_UtilPrtBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
