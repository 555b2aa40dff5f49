#pragma once

// The object list of a library or a web target: a ".kwg" file beside it, itself under source control, that
// records which files belong to it there. The paths in it are relative to the local root.

#include "api/item.h"
#include "api/source_control.h"

/// For `OpenTargetList`: the list of a library. Without it, that of a web target.
inline constexpr UINT kSccLibraryList = 0x4;

/// What `Open` answers when the list was open enough already.
inline constexpr HRESULT kSccListWasOpen = S_FALSE;

struct IObjectListEntry : IUnknown {
  static constexpr GUID kIid = MakeGuid("9E6FF670-80A5-11D3-9D88-00104BA05EBE");

  /// The path as it is recorded.
  virtual HRESULT WINAPI GetName(IUB_StringObject** name) = 0;
  virtual HRESULT WINAPI GetFullPath(IUB_StringObject** path) = 0;
};

/// Also answered by an entry that is recorded with its library.
struct IDirectoryListEntry : IUnknown {
  static constexpr GUID kIid = MakeGuid("CD856A50-81AF-11D3-9D8A-00104BA05EBE");

  /// As in "w_main.srw".
  virtual HRESULT WINAPI GetLeafName(IUB_StringObject** name) = 0;
  virtual HRESULT WINAPI GetContainer(IUB_StringObject** library) = 0;
  virtual HRESULT WINAPI GetContainerPath(IUB_StringObject** library) = 0;
};

/// For the user-interface thread. A list that is released while open for writing discards its changes.
struct IObjectList : IUnknown {
  static constexpr GUID kIid = MakeGuid("6C21A0D0-80A4-11D3-9D88-00104BA05EBE");

  virtual HRESULT WINAPI IsLibraryList(BOOL* isLibraryList) = 0;
  virtual HRESULT WINAPI IsOutOfDate(BOOL* isOutOfDate) = 0;
  virtual HRESULT WINAPI GetLocalRoot(IUB_StringObject** folder) = 0;
  /// Gets the latest version of the file and, to write, checks it out. `services` may be null.
  virtual HRESULT WINAPI Open(IUB_ServiceContainer* services, BOOL write) = 0;
  /// Checks the changes in, or discards them. The list is closed also when that fails.
  virtual HRESULT WINAPI Close(BOOL commit) = 0;
  /// Null for a list that was made from a path.
  virtual HRESULT WINAPI GetTarget(IUnknown** target) = 0;

  // These fail unless the list is open for writing.
  virtual HRESULT WINAPI AddItem(IUB_Item* item, IUB_ServiceContainer* services) = 0;
  /// `container` is the file's library, or null.
  virtual HRESULT WINAPI AddFile(IUB_StringObject* path, IUB_StringObject* container) = 0;
  virtual HRESULT WINAPI RemoveItem(IUB_Item* item, IUB_ServiceContainer* services) = 0;
  virtual HRESULT WINAPI RemoveFile(IUB_StringObject* path) = 0;

  /// `container` is null unless the list is open and records the file.
  virtual HRESULT WINAPI FindFile(IUB_StringObject* path, IUB_StringObject** name,
                                  IUB_StringObject** container) = 0;

  // These open a closed list for a moment, and leave out what lies outside the local root.
  /// Of `IObjectListEntry`.
  virtual HRESULT WINAPI GetEntries(IEnumUnknown** entries) = 0;
  /// Of string objects; null when the file has no such section. E_NOTIMPL for a web target's list.
  virtual HRESULT WINAPI GetLibraries(IEnumUnknown** libraries) = 0;
};
