#include "host/frame/toolbar.h"

#include "base/controls.h"
#include "host/viduv90/resource_ids.h"
#include "host/windows/window.h"

namespace host {
namespace {

constexpr int kPictureSize = 16;

HIMAGELIST CreateImageList() {
  return ImageList_Create(kPictureSize, kPictureSize, ILC_COLOR32 | ILC_MASK, 0, 1);
}

/// In pale grays, for a command that cannot be given.
IconHandle Faded(HICON icon) {
  ICONINFO parts{};
  if (!GetIconInfo(icon, &parts)) return {};
  const GdiObject<HBITMAP> mask(parts.hbmMask);
  const GdiObject<HBITMAP> colors(parts.hbmColor);
  std::array<RGBQUAD, kPictureSize * kPictureSize> pixels{};
  GetBitmapBits(colors.get(), sizeof pixels, pixels.data());
  for (RGBQUAD& pixel : pixels) {
    const int sum = pixel.rgbRed + pixel.rgbGreen + pixel.rgbBlue;
    // What is transparent is black, and must stay so.
    const BYTE gray = sum ? 160 + sum / 9 : 0;
    pixel = {gray, gray, gray};
  }
  SetBitmapBits(colors.get(), sizeof pixels, pixels.data());
  return IconHandle(CreateIconIndirect(&parts));
}

}  // namespace

Toolbar::Toolbar(HWND frame)
    : window_(CreateControl(TOOLBARCLASSNAMEA, frame, TBSTYLE_FLAT | TBSTYLE_TOOLTIPS)),
      pictures_(CreateImageList()),
      fadedPictures_(CreateImageList()) {
  SendMessageA(window_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendPointer(window_, TB_SETIMAGELIST, 0, pictures_.get());
  SendPointer(window_, TB_SETDISABLEDIMAGELIST, 0, fadedPictures_.get());
  // A button that does not show its text has it as its tooltip.
  SendMessageA(window_, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_MIXEDBUTTONS);
  SendMessageA(window_, TB_SETMAXTEXTROWS, 0, 0);
}

void Toolbar::Update() {
  std::vector<ToolbarCommand> commands = {{ID_FRAME_OPEN_WORKSPACE, "Open Workspace", true},
                                          {ID_FRAME_NEW_PAINTER, "New Library Painter", true},
                                          {}};
  std::ranges::copy(ActiveToolbar(), std::back_inserter(commands));
  if (!std::ranges::equal(commands, ids_, {}, &ToolbarCommand::id)) Rebuild(commands);
  for (const ToolbarCommand& command : commands)
    if (command.id) SendMessageA(window_, TB_ENABLEBUTTON, command.id, command.enabled);
}

void Toolbar::Rebuild(const std::vector<ToolbarCommand>& commands) {
  for (; !ids_.empty(); ids_.pop_back()) SendMessageA(window_, TB_DELETEBUTTON, 0, 0);
  ImageList_RemoveAll(pictures_.get());
  ImageList_RemoveAll(fadedPictures_.get());

  for (const ToolbarCommand& command : commands) {
    TBBUTTON button{.fsStyle = BTNS_SEP};
    if (command.id)
      button = {.iBitmap = AddPicture(command.id),
                .idCommand = static_cast<int>(command.id),
                .iString = reinterpret_cast<INT_PTR>(command.tooltip.c_str())};
    SendPointer(window_, TB_ADDBUTTONSA, 1, &button);
    ids_.push_back(command.id);
  }
  SendMessageA(window_, TB_AUTOSIZE, 0, 0);
}

int Toolbar::AddPicture(UINT command) {
  const IconHandle icon(static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(command),
                                                      IMAGE_ICON, kPictureSize, kPictureSize, 0)));
  if (!icon) return I_IMAGENONE;
  ImageList_AddIcon(fadedPictures_.get(), Faded(icon.get()).get());
  return ImageList_AddIcon(pictures_.get(), icon.get());
}

}  // namespace host
