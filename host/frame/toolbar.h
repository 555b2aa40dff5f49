#pragma once

#include <vector>

#include "base/handles.h"
#include "host/viduv90/controls.h"

namespace host {

/// The environment's buttons, followed by those of the active painter.
class Toolbar {
 public:
  explicit Toolbar(HWND frame);

  HWND hwnd() const { return window_; }

  void Update();

 private:
  using ImageList = UniqueHandle<HIMAGELIST, ImageList_Destroy>;

  void Rebuild(const std::vector<ToolbarCommand>& commands);
  int AddPicture(UINT command);

  const HWND window_;
  const ImageList pictures_;
  const ImageList fadedPictures_;
  std::vector<UINT> ids_;
};

}  // namespace host
