#pragma once

#include "platform/notifications.h"

struct IUB_Item;

/// The codes that travel through the notifiers, with what their arguments `a` and `b` are.
enum class Event : std::uint32_t {
  // From the painter to its panes; b points to a result word.
  PaneActivateSite = 1,
  PaneBecomeActive = 2,
  PaneRegisterAgain = 3,
  PaneRemoveItem = 4,  ///< a: the item.
  PaneRefresh = 5,     ///< a: a `PaneSet`.
  PaneCommand = 256,   ///< a: a `PainterCommandBlock`.

  // From a tree browser; a is an `IUB_EventContext`.
  TreeSelectionChanged = 0x70000000,
  TreeClick = 0x70000001,
  TreeDoubleClick = 0x70000002,
  TreeEnter = 0x70000003,
  TreeRootShown = 0x70000004,
  TreeRootRemoved = 0x70000005,
  TreeFocused = 0x70000006,
  TreeBeginDrag = 0x70000007,
  TreeBeginRightDrag = 0x70000008,
  TreeSetRootRequested = 0x70000009,
  TreeSelectionContext = 0x70000010,  ///< a: null, or points to the target's `IUB_Environment*`.
  TreeRefreshKey = 0x70000011,

  // From a list browser; a is an `IUB_EventContext`.
  ListSelectionChanged = 0x70000030,
  ListClick = 0x70000031,
  ListDoubleClick = 0x70000032,
  ListEnter = 0x70000033,
  ListRootShown = 0x70000034,
  ListRootRemoved = 0x70000035,
  ListFocused = 0x70000036,
  ListBeginDrag = 0x70000037,
  ListBeginRightDrag = 0x70000038,
  ListSetRootRequested = 0x70000039,
  ListRefreshKey = 0x70000040,

  // From the environment, afterwards.
  WorkspaceOpened = 0x70000050,
  WorkspaceClosed = 0x70000051,

  // To every browser.
  WorkspaceChanged = 0x70000052,      ///< b: points to a BOOL that a listener sets to refuse the change.
  WorkspaceFileChanged = 0x70000053,  ///< a: points to an `IUB_Workspace*` or to null.
  RefreshAllViews = 0x70000057,
  RerootForItem = 0x70000059,   ///< a: the item.
  BrowserClosing = 0x70000062,  ///< a: the `IUB_Browser`.
  Refresh = 0x70000064,
  ClassBrowserClosed = 0x70000065,
  DragEnded = 0x70000066,

  // Questions to the browsers; a points to a BOOL that the asker has cleared.
  IsRootedAtWorkspace = 0x70000054,
  IsRootedAtTarget = 0x70000055,
  HasCurrentTarget = 0x70000060,
  AreSeveralLibrariesSelected = 0x70000063,
  FindRootOfItem = 0x70000061,  ///< a: a `RootQuery`; b: points to the BOOL.
};

enum class PaneSet : UINT_PTR { All = 1, Trees = 2, Lists = 3 };

struct RootQuery {
  IUB_Item* item;
  IUB_Item** root;  ///< Receives no reference.
};

struct PainterCommandBlock {
  BOOL handled;
  UINT id;
  HWND control;
  UINT code;
};
static_assert(!kIs32Bit || sizeof(PainterCommandBlock) == 16);

/// Who fired a browser event, and about what.
struct IUB_EventContext : IUnknown {
  static constexpr GUID kIid = MakeGuid("98194881-F652-11D1-98AE-0060B01AC697");

  /// The browser.
  virtual HRESULT WINAPI GetFirst(IUnknown** first) = 0;
  /// The item; E_FAIL when the event is about none.
  virtual HRESULT WINAPI GetSecond(IUnknown** second) = 0;
};

/// The window messages between the module and the environment's windows.
enum HostMessage : UINT {
  /// To the frame: open the object that lParam names, a `PainterOpenRequest` of the environment's pool that
  /// the frame takes over, in the painter of the library type code in wParam.
  kMessageOpenObject = 1031,
  kMessageEntryChanged = 1033,  ///< `IUB_Environment::request` names the entry.
  kMessageGetToolbar = 1054,
  kMessageSourceControlChanged = 1073,
  kMessageGetShownObject = 1079,  ///< A painter that shows an object fills in a `PainterOpenRequest`.
  /// An object's painter writes its environment record to the `IUB_Environment*` that lParam points to.
  kMessageGetPainterEnvironment = 1096,
  kMessageStatusRefreshed = 1099,
  kMessageRestoreFocus = 1124,
};

/// wParam of `kMessageEntryChanged`.
enum EntryNotice : WPARAM {
  kEntrySaved = 2,
  kEntryDeleted = 3,
};

/// wParam of `kMessageSourceControlChanged`: whether the painters list their items anew, or only retitle.
enum SourceControlChange : WPARAM {
  kSourceControlRelist = 0,
  kSourceControlTitleOnly = 1,
};
