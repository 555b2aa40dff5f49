#pragma once

// The list of objects in an object dialog, with the name and the comment of the one that is selected.

#include <string>

#include "library/dialogs/object_dialog_context.h"
#include "platform/vm_library.h"

struct BrowseObjectListContext {
  BOOL skipDuplicates;
  HWND listBox;
  const char* library;
  ObjectKind kind;
  IUB_Environment* environment;
  ObjDlgItem* item;  ///< May be null.
};

/// A callback for `vm_LibDirEnum`: adds the entry, without its extension, to a `BrowseObjectListContext`.
extern "C" int WINAPI KL_BrowseObjectList(LibDirRecord* entry, void* context);

struct ObjectListRequest {
  std::string typeFilter;
  std::string nameToFind;  ///< The first object whose name begins with it is selected.
  bool selectsFirst;       ///< When none is found.
  bool skipsDuplicates;
  ObjDlgItem* item;
};

/// Adds a library's objects of the context's kind. True when the name was found.
bool ObjDlg_FillEntryList(const ObjDlgContext& context, HWND dialog, const std::string& library,
                          const ObjectListRequest& request);

/// Lists the objects of the selected libraries, each name once.
void ObjDlg_RefillEntryList(const ObjDlgContext& context, HWND dialog, const std::string& typeFilter,
                            bool selectsFirst);

/// Where a listed object is when no `ObjDlgItem` tells.
enum class ListedFrom { SelectedLibrary, CurrentLibrary };

/// Handles a notification of the list. Without a type filter no comment is shown.
void ObjDlg_OnSelect(const ObjDlgContext& context, HWND dialog, HWND list, UINT code,
                     std::string_view typeFilter, ListedFrom from, const ObjDlgItem* item = nullptr);

/// Selects the object of the context's kind that the environment remembers.
void Lib_KindToTypeCode(const ObjDlgContext& context, HWND dialog);
