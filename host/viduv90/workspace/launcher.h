#pragma once

#include "base/counted_object.h"
#include "platform/painter_windows.h"

namespace host {

/// Knows one wizard, the one that gives an application a target file beside its library, and shows an object
/// in a window of the caller's.
class Launcher final : public CountedObject<IUB_PainterLauncher> {
 public:
  HRESULT WINAPI Launch(IUB_StringObject* text, BOOL* done) override;
  HRESULT WINAPI CreateChildView(IUB_StringObject* object, HWND parent, HWND* view) override;
};

}  // namespace host
