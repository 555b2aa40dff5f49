#pragma once

// The creators of items and providers that the environment and the browser framework call.

#include "api/item.h"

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

HRESULT UB_CreateWorkspaceItem(IUB_ServiceContainer* services, IUB_StringObject* url, REFIID iid,
                               void** item);
