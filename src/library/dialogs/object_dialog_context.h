#pragma once

// What the dialogs that open, save, inherit and delete objects have in common.

#include "api/object_dialogs.h"
#include "api/painter_state.h"
#include "library/object_names.h"

/// Remembers which library each listed object came from.
struct ObjDlgItem {
  IUB_Environment* environment;
  Pool* pool;
  VmList* names;  ///< Of `NamePair`; may be null.
};

/// The opener clears the record and sets its inputs; the environment does so itself for some dialogs.
struct ObjDlgContext {
  LPARAM openerValue;
  std::uint32_t spare1[3];
  BOOL isHostMode;
  char extension[6];
  char typeFilter[6];  ///< What the names of the listed entries end with.
  HBITMAP selectedLibraryBitmap;
  HBITMAP addedLibraryBitmap;
  HBITMAP libraryBitmap;
  HBRUSH highlightBrush;
  HBRUSH windowBrush;
  int charHeight;
  int charWidth;
  std::uint32_t spare2;
  int bitmapHeight;
  int bitmapWidth;
  std::uint32_t spare3;
  int borderWidth;
  int borderHeight;
  void* result;
  std::uint32_t spare4[2];
  const char* presetLibrary;
  const char* presetName;
  char* addedLibrary;  ///< Listed, though not in the library list; a text of `pool`.
  char** libraries;    ///< From `vm_AppGetLibraryList`, or null.
  std::uint32_t classId;
  ObjectKind kind;
  IUB_Environment* environment;
  ObjDlgItem* item;
  Pool* pool;
  int libraryCount;
  EntryKind searchKind;
  PainterStateBlock* painterState;
  void* searchResult;
  std::uint32_t spare5;
  WNDPROC fileDialogProcedure;  ///< Of a file dialog, while it is subclassed.
  UINT fileDialogHelpTopic;
  ObjectKind requestedKind;
  std::uint32_t spare6;
};
static_assert(!kIs32Bit || (sizeof(ObjDlgContext) == 168 && offsetof(ObjDlgContext, environment) == 120));

/// At WM_INITDIALOG: makes what the owner-drawn lists need.
void ObjDlg_InitContext(ObjDlgContext& context, HWND dialog);
/// At WM_DESTROY.
void ObjDlg_FreeContext(ObjDlgContext& context);
/// `item` may be null.
void ObjDlg_FreeItem(ObjDlgItem* item);

/// Keeps the user from changing, and from clicking into, an edit control.
void LockEditControl(HWND edit);

extern "C" LRESULT CALLBACK KL_UtilEditSubClass(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
