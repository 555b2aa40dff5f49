#pragma once

// Items: everything that a browser can show. Each is named by a location.

#include "platform/service_container.h"
#include "platform/vm_objects.h"

struct IUB_Item : IUnknown {
  static constexpr GUID kIid = MakeGuid("C025C045-9402-11D1-9847-0060B01AC697");

  /// Each element answers `IUB_Item`.
  virtual HRESULT WINAPI GetChildren(IEnumUnknown** children) = 0;
  /// The context menu; each element answers `IUB_Action`.
  virtual HRESULT WINAPI GetActions(IEnumUnknown** actions) = 0;
  virtual HRESULT WINAPI HasChildren(BOOL* hasChildren) = 0;
};

/// The named properties of an item, an action or a browser. An unknown name gives E_FAIL.
struct IUB_Properties : IUnknown {
  static constexpr GUID kIid = MakeGuid("C025C04B-9402-11D1-9847-0060B01AC697");

  virtual HRESULT WINAPI GetProperty(IUB_StringObject* name, IUB_StringObject** value) = 0;
  virtual HRESULT WINAPI SetProperty(IUB_StringObject* name, IUB_StringObject* value) = 0;
  virtual HRESULT WINAPI Reserved1(void*) { return E_NOTIMPL; }
  virtual HRESULT WINAPI Reserved2(void*) { return E_NOTIMPL; }
  virtual HRESULT WINAPI GetIntProperty(IUB_StringObject* name, int* value) = 0;
  virtual HRESULT WINAPI SetIntProperty(IUB_StringObject* name, int value) = 0;
  virtual HRESULT WINAPI Reserved3(void*, void*) { return E_NOTIMPL; }
  virtual HRESULT WINAPI Reserved4(void*, void*) { return E_NOTIMPL; }
};

/// A line of a context menu; it also answers `IUB_Properties`.
struct IUB_Action : IUnknown {
  static constexpr GUID kIid = MakeGuid("7B1E0B01-52C4-4D6E-9A30-4B574C494239");

  virtual HRESULT WINAPI Execute() = 0;
  virtual HRESULT WINAPI CanExecute(BOOL* canExecute) = 0;
};

/// Turns the locations of one service into items.
struct IUB_Provider : IUnknown {
  static constexpr GUID kIid = MakeGuid("C025C047-9402-11D1-9847-0060B01AC697");

  virtual HRESULT WINAPI Reserved(void*) { return E_NOTIMPL; }
  virtual HRESULT WINAPI CreateItem(IUB_StringObject* url, IUB_Item** item) = 0;
};

/// Turns any location into its item, through the provider of the location's service.
struct IUB_ProviderManager : IUnknown {
  static constexpr GUID kIid = MakeGuid("C025C048-9402-11D1-9847-0060B01AC697");

  virtual HRESULT WINAPI Reserved(void*) { return E_NOTIMPL; }
  virtual HRESULT WINAPI CreateItem(IUB_StringObject* url, IUB_Item** item) = 0;
};

inline constexpr GUID SID_UBFileProvider = MakeGuid("00E541B8-AF00-11D1-BB3E-000086095DDA");
inline constexpr GUID SID_UBLibraryProvider = MakeGuid("1A2A6035-D948-11D1-988E-0060B01AC697");

namespace property {

inline constexpr char kUrl[] = "URL";
inline constexpr char kType[] = "Type";
inline constexpr char kLabel[] = "Label";
inline constexpr char kComment[] = "Comment";
inline constexpr char kSize[] = "Size";
inline constexpr char kModificationDate[] = "Modification Date";
inline constexpr char kCompilationDate[] = "CompilationDate";
inline constexpr char kAttributes[] = "Attributes";
inline constexpr char kVersion[] = "Version";
inline constexpr char kSortOn[] = "SortOn";
inline constexpr char kImageIndex[] = "ImageIndex";
inline constexpr char kSelectedImageIndex[] = "SelectedImageIndex";
inline constexpr char kExpandedImageIndex[] = "ExpandedImageIndex";
inline constexpr char kStateImageIndex[] = "StateImageIndex";
inline constexpr char kIsDefaultParents[] = "IsDefaultParents";

// Of actions.
inline constexpr char kIsEnabled[] = "IsEnabled";
inline constexpr char kInsertSeparatorAfter[] = "InsertSeparatorAfter";

// Of browsers.
inline constexpr char kBrowserType[] = "BrowserType";
inline constexpr char kDisplayContextMenu[] = "DisplayContextMenu";
inline constexpr char kEnableNotifications[] = "EnableNotifications";
inline constexpr char kColumnLayout[] = "ColumnLayout";
inline constexpr char kColumnWidths[] = "ColumnWidths";
inline constexpr char kColumnSortingInfo[] = "ColumnSortingInfo";
inline constexpr char kAutoFitColumnWidth[] = "AutoFitColumnWidth";

}  // namespace property

/// The parts of a location.
namespace part {

inline constexpr char kService[] = "service";
inline constexpr char kHost[] = "host";
inline constexpr char kPath[] = "path";
inline constexpr char kObject[] = "object";
inline constexpr char kType[] = "type";
inline constexpr char kTarget[] = "target";
inline constexpr char kParentType[] = "parentType";

// These name what an item stands for inside an object.
inline constexpr char kBrowse[] = "browse";  ///< The category of members, by its letter.
inline constexpr char kSubitem[] = "subitem";
inline constexpr char kClassId[] = "classid";
inline constexpr char kClassHandle[] = "classhnd";
inline constexpr char kRecordpaneType[] = "rptype";
inline constexpr char kFunctionId[] = "vtableid";
inline constexpr char kText[] = "text";
/// The entry name of an object in the environment's list of recent objects.
inline constexpr char kEntry[] = "entry";

}  // namespace part

inline constexpr char kFileService[] = "file";
inline constexpr char kLibraryService[] = "kwl";
inline constexpr char kComputerUrl[] = "file://";
