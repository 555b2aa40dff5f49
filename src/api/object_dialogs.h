#pragma once

// The dialogs through which the environment's painters open, save, inherit and delete objects.

#include <cstdint>

#include "api/object_kinds.h"
#include "platform/environment.h"
#include "platform/vm_classes.h"

inline constexpr std::size_t kObjectNameField = 41;  ///< 40 characters and the terminator.

enum class ObjDlgAction : std::uint32_t {
  Open = 0,
  Cancelled = 1,
  Inherit = 3,
  Migrate = 4,
  ChosenForHost = 8
};

struct ObjDlgItem;
struct PainterStateBlock;

/// The parameter record of the object dialogs. The opener clears it and sets its inputs; the environment
/// does so itself for the dialogs that it runs over templates of its own.
struct ObjDlgContext {
  LPARAM openerValue;
  std::uint32_t spare1[3];  ///< Flags of single dialogs; the class hierarchy dialog chooses an ancestor while
                            ///< the first is set.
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

#pragma pack(push, 1)

/// What the open and inherit dialogs chose, and what a save or delete notice names.
struct ObjDlgResult {
  char name[kObjectNameField];
  char library[MAX_PATH];
  ObjDlgAction action;
  ObjectKind kind;  ///< A notice has the library type code in the upper 16 bits.
};

struct SaveObjectResult {
  char comments[255];
  char name[kObjectNameField];
  char library[MAX_PATH];
  std::uint32_t status;  ///< 0 when the object may be saved there.
};

struct SaveItemResult {
  char name[kObjectNameField];
  std::uint32_t status;
};

struct ObjItemResult {
  char name[kObjectNameField];
  std::uint32_t cancelled;
  std::uint32_t structureValue;
  std::uint32_t functionId;
  std::uint16_t functionId16;
  std::uint32_t deleted;  ///< A function or structure was deleted in the dialog.
};

#pragma pack(pop)

static_assert(sizeof(ObjDlgResult) == 309 && offsetof(ObjDlgResult, action) == 301);
static_assert(sizeof(SaveObjectResult) == 560 && offsetof(SaveObjectResult, status) == 556);
static_assert(sizeof(SaveItemResult) == 45);
static_assert(sizeof(ObjItemResult) == 59 && offsetof(ObjItemResult, functionId16) == 53 &&
              offsetof(ObjItemResult, deleted) == 55);

/// Kinds that only the object dialogs know.
inline constexpr ObjectKind kAnyObject{38};
inline constexpr ObjectKind kRunnableObjects{40};

extern "C" {

ObjDlgResult WINAPI KL_OpenObjectDlg(IUB_Environment* environment, ObjectKind kind, HWND owner);
INT_PTR CALLBACK KL_OpenObjectDlgZavadProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void WINAPI KL_OpenObjectError(IUB_Environment* environment, ObjectKind kind, HWND owner, const char* name,
                               const char* library);

SaveObjectResult WINAPI KL_SaveObjectDlg(IUB_Environment* environment, ObjectKind kind, HWND owner,
                                         const char* name, const char* library, BOOL withoutDialog);
INT_PTR CALLBACK KL_SaveObjectDlgZavadProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
}

extern "C" {
ObjDlgResult WINAPI KL_OpenObjectInObjectDlg(IUB_Environment* environment, ObjectKind kind, HWND owner,
                                             const char* name, BOOL withoutSearch, LPARAM openerValue);
INT_PTR CALLBACK KL_OpenObjectInObjectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK KL_SaveObjectDlgRaroProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

ObjDlgResult* WINAPI KL_InheritObjectDlg(ObjDlgResult* result, IUB_Environment* environment, ObjectKind kind,
                                         HWND owner);
INT_PTR CALLBACK KL_InheritDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
/// Tells that several kinds of object have the name.
void WINAPI KL_InheritTypeError(IUB_Environment* environment, ObjectKind kind, HWND owner, const char* name);
/// The class hierarchy. At WM_INITDIALOG lParam is the `ObjDlgContext`; a template of the environment's own
/// may add the radio buttons of the kinds to show (every class first), Print and an Open for the kinds.
INT_PTR CALLBACK KL_BrowseClassDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

/// Names a function or structure inside the object whose class `type` names; the fourth value is not read.
SaveItemResult WINAPI KL_SaveObjectItemDlg(IUB_Environment* environment, ObjectKind kind, HWND owner, LPARAM,
                                           const TypeId* type);
INT_PTR CALLBACK KL_SaveObjectItemDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

/// Picks a function or structure of the object whose class `type` names, for its painter to open.
ObjItemResult WINAPI KL_OpenObjectItemDlg(IUB_Environment* environment, ObjectKind kind, HWND owner,
                                          const TypeId* type);
INT_PTR CALLBACK KL_OpenObjectItemDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

/// "f ( ref integer a, string b )  returns integer" into a buffer of 4,000 bytes, which it returns. The
/// bounds of the arguments are freed.
char* WINAPI KL_UtilFormatFunction(IUB_Environment* environment, char* buffer, const char* name, int count,
                                   FunctionArgument* arguments, const char* returnType);
/// The exceptions that the function declares, as "A,B", into a buffer of 4,000 bytes, and their number.
void WINAPI KL_UtilGetThrowsInfo(IUB_Environment* environment, TypeId type, FunctionId function, int* count,
                                 char* text);

/// Deletes forms, reports, queries, pipelines or projects of the current library, one after the other.
INT_PTR WINAPI KL_DeleteObjectDlg(IUB_Environment* environment, ObjectKind kind, HWND owner);
INT_PTR CALLBACK KL_DeleteObjectDlgRaroProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
}
