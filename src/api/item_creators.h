#pragma once

// The creators of items and providers that the environment and the layers below the items call.

#include "api/item.h"

class Location;
struct KindInfo;
template <class T>
class UB_InterfacePtr;

extern "C" {

HRESULT WINAPI KL_CreateFileProvider(IUB_ServiceContainer* services, REFIID iid, void** provider);
HRESULT WINAPI KL_CreateLibraryProvider(IUB_ServiceContainer* services, REFIID iid, void** provider);

HRESULT WINAPI KL_CreateComputerItem(IUB_ServiceContainer* services, IUB_StringObject* url, REFIID iid,
                                     void** item);
HRESULT WINAPI FP_CreateDriveItem(IUB_ServiceContainer* services, IUB_StringObject* url, REFIID iid,
                                  void** item);
HRESULT WINAPI FP_CreateFolderItem(IUB_ServiceContainer* services, IUB_StringObject* url, REFIID iid,
                                   void** item);
/// The category whose first child is the item at `url`.
HRESULT WINAPI KL_CreateParentExpansions(IUB_ServiceContainer* services, IUB_StringObject* url, REFIID iid,
                                         void** item);
}

/// A workspace item for a browser.
HRESULT UB_CreateWorkspaceItem(IUB_ServiceContainer* services, IUB_StringObject* url, REFIID iid,
                               void** item);

// The creators below throw when they fail.

/// A detached item is a plain line of a list: it hears no events and has no children but its parent.
enum class ItemPlacement { InBrowser, Detached };

enum class LibraryLabel {
  Plain,
  WithFolder,  ///< As in "orders.kwl (C:\apps)".
};

UB_InterfacePtr<IUB_Item> UB_CreateWorkspaceItem(IUB_ServiceContainer* services, const Location& location,
                                                 ItemPlacement placement);
UB_InterfacePtr<IUB_Item> UB_CreateTargetItem(IUB_ServiceContainer* services, const Location& location,
                                              ItemPlacement placement);
UB_InterfacePtr<IUB_Item> UB_CreateLibraryRootItem(IUB_ServiceContainer* services, const Location& location,
                                                   LibraryLabel label = LibraryLabel::Plain);
UB_InterfacePtr<IUB_Item> UB_CreateFileItem(IUB_ServiceContainer* services, const Location& location);

/// A detached workspace or target, a library or a file, as the extension of the location's path says.
UB_InterfacePtr<IUB_Item> CreateDetachedFileItem(IUB_ServiceContainer* services, const Location& location);

/// The entry "object" of the library "path". The library is not read, so size, dates and comment are blank.
UB_InterfacePtr<IUB_Item> UB_CreateEntryItem(IUB_ServiceContainer* services, const Location& location,
                                             const KindInfo& kind);
