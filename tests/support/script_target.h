#pragma once

// Where a script is written: it takes what is dragged onto it from the environment, and keeps the text to
// paste.

#include <string>
#include <vector>

#include "api/drag.h"
#include "base/counted_object.h"
#include "base/host_string.h"
#include "platform/painter_site.h"

namespace support {

class ScriptTarget final : public CountedObject<IUB_DropTarget> {
 public:
  HRESULT WINAPI DragEnter(UINT, void*, DWORD, int, int, DWORD, DWORD* effect) override {
    return Accept(effect);
  }
  HRESULT WINAPI DragOver(UINT, void*, DWORD, int, int, DWORD, DWORD* effect) override {
    return Accept(effect);
  }
  HRESULT WINAPI DragLeave(UINT, void*, DWORD, int, int, DWORD, DWORD*) override { return S_OK; }
  HRESULT WINAPI Drop(UINT format, void* data, DWORD, int, int, DWORD, DWORD* effect) override {
    if (format == UB_HostDragFormat && data)
      pasted.emplace_back(UB_StringText(static_cast<UB_DragRecord*>(data)->paste));
    return Accept(effect);
  }

  std::vector<std::string> pasted;

 private:
  static HRESULT Accept(DWORD* effect) {
    *effect = DROPEFFECT_COPY;
    return S_OK;
  }
};

}  // namespace support
