#pragma once

#include <vector>

#include "base/handles.h"
#include "platform/environment.h"

namespace host {

/// The frame of an environment whose program brings none.
class HiddenFrame {
 public:
  void Create();
  void Destroy() { window_.reset(); }

  HWND window() const { return window_.get(); }
  HWND mdiClient() const;

 private:
  WindowHandle window_;
};

std::vector<HWND> PaintersOf(const IUB_Environment& environment);

}  // namespace host
