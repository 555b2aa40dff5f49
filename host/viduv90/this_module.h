#pragma once

#include "host/viduv90/resource_ids.h"
#include "platform/linkage.h"

namespace host {

inline HINSTANCE ThisModule() { return GetModuleHandleA("VIDUV90.dll"); }

/// Windows keeps it. The library's icon stands in for one that does not exist.
inline HICON SmallIcon(HINSTANCE instance, UINT id) {
  const HANDLE icon = LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                 GetSystemMetrics(SM_CYSMICON), LR_SHARED);
  return icon || id == IDI_LIBRARY ? static_cast<HICON>(icon) : SmallIcon(ThisModule(), IDI_LIBRARY);
}

}  // namespace host
