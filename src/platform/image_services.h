#pragma once

#include "platform/vm_objects.h"

/// The 16 x 16 image list that all browsers share.
struct IUB_ImageList : IUnknown {
  static constexpr GUID kIid = MakeGuid("C025C04A-9402-11D1-9847-0060B01AC697");

  /// The list stays the environment's.
  virtual HRESULT WINAPI GetHandle(HIMAGELIST* list) = 0;
  virtual HRESULT WINAPI AddIcon(HICON icon, int* index) = 0;
  /// Adds a strip of images.
  virtual HRESULT WINAPI AddBitmap(HBITMAP bitmap, int x, int y, COLORREF mask, int* firstIndex) = 0;
  /// Fails when nothing is registered under the key.
  virtual HRESULT WINAPI LookupImage(REFGUID key, int* index) = 0;
  virtual HRESULT WINAPI RegisterImage(REFGUID key, int index) = 0;
  /// The same pictures at 32 x 32, under the same indexes.
  virtual HRESULT WINAPI GetLargeHandle(HIMAGELIST* list) = 0;
};

/// The environment's pictures of the kinds of object, in the shared image list.
struct IUB_ObjectTypeImages : IUnknown {
  static constexpr GUID kIid = MakeGuid("7B1E0A0A-52C4-4D6E-9A30-4B574C494239");

  /// Fails when the kind has no picture.
  virtual HRESULT WINAPI GetImageIndex(int kind, int* index) = 0;
};

/// Icons of other modules, in the shared image list.
struct IUB_IconCache : IUnknown {
  static constexpr GUID kIid = MakeGuid("7B1E0A0B-52C4-4D6E-9A30-4B574C494239");

  virtual HRESULT WINAPI GetImageIndex(IUB_StringObject* module, int icon, int* index) = 0;
};
