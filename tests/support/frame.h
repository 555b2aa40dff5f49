#pragma once

// What the user sees in the frame window, and does there with the keyboard and the mouse.

#include <string>
#include <vector>

#include "api/open_request.h"

namespace support {

/// Sends the command to the frame, which passes it to the active painter, and dispatches what follows.
void GiveCommand(UINT id);
/// Has the frame bring its menu up to date, as before it is opened.
HMENU FrameMenu();
bool IsCommandEnabled(UINT id);

/// Presses a key in the window and takes the messages through the frame's loop, with its accelerators.
/// `modifier` is VK_CONTROL, VK_SHIFT or 0.
void PressKey(HWND window, UINT key, UINT modifier = 0);

struct ShownSource {
  std::string name;  ///< Empty for a file.
  std::string path;  ///< Of the library or the file.
  OpenMode mode;
  std::string text;
  HWND window;  ///< Closes on WM_CLOSE.
};

/// The objects and files that are open, the one in front first.
std::vector<ShownSource> ShownSources();

/// The next drag that the painter site runs is dropped at the screen point. `keys` holds MK_LBUTTON or
/// MK_RBUTTON, and may hold MK_SHIFT and MK_CONTROL. No message may be dispatched before the drag starts.
void QueueDrop(POINT point, WPARAM keys = MK_LBUTTON);
/// Drags with the left button from one screen point to the other as a person does, in input that the system
/// queues: press, a few small moves out of the rectangle in which a press is still a click, a move to the
/// point, and the release, at a hand's pace from another thread. The frame is shown in front first, so that
/// the input reaches it. Returns once the button is up and the messages that came of it are dispatched.
void DragWithMouse(POINT from, POINT to);
/// Brings the data to the screen point of a window that takes OLE's drags, drops it, and gives the effect.
DWORD DropData(HWND window, IDataObject* data, POINT point, DWORD keys = MK_LBUTTON);
/// The same with files, whose names may be relative to the sandbox.
DWORD DropFiles(HWND window, const std::vector<std::string>& files, POINT point, DWORD keys = MK_LBUTTON);
/// Brings the files there and takes them away again: the effect that the pointer would show.
DWORD OfferFiles(HWND window, const std::vector<std::string>& files, POINT point, DWORD keys = MK_LBUTTON);

}  // namespace support
