#pragma once

// VIDUV90.dll: the windows of the painters, with their toolbars and settings.

#include "platform/environment.h"
#include "platform/vm_objects.h"

struct PainterStateBlock;

#pragma pack(push, 1)

/// The menu, the accelerators, the icon and the toolbar's texts are resources of `instance`.
struct PainterWindowRequest {
  const char* title;
  UINT menuId;
  std::uint32_t reserved1;
  UINT acceleratorsId;
  std::uint32_t style;
  std::uint32_t stateBlockSize;
  WNDPROC procedure;
  HINSTANCE instance;
  std::uint16_t helpTopic;
  std::uint32_t reserved2;
  UINT iconId;
};

#pragma pack(pop)

static_assert(!kIs32Bit ||
              (sizeof(PainterWindowRequest) == 42 && offsetof(PainterWindowRequest, procedure) == 24 &&
               offsetof(PainterWindowRequest, iconId) == 38));

/// The offset of the word of a painter's document window that is not 0 for one that shows no object, such as
/// the library painter.
inline constexpr int kNotAnObjectWord = 4;

/// The `style` of a painter that is made of panes.
inline constexpr std::uint32_t kPainterWithPanes = 5;

/// wParam of the message that asks a painter for its toolbar. lParam points to room for
/// `kMaxToolbarCommands` 16-bit command ids, and the answer is their number. A command's description is the
/// string of its id, and the string after it is "button text" or "button text,tooltip".
enum class ToolbarList : WPARAM { Shown = 0, Available = 16 };
inline constexpr std::size_t kMaxToolbarCommands = 64;
inline constexpr std::uint16_t kToolbarSeparator = 0xFFFF;

enum class CommandState : UINT { Enabled = 0, Grayed = 2 };

/// The launcher's text that, followed by a library's path, a backslash and an application's name, makes a
/// target of that application.
inline constexpr char kExistingApplicationWizard[] = "k00_existingapplication/";

/// A service of the environment.
struct IUB_PainterLauncher : IUnknown {
  static constexpr GUID kIid = MakeGuid("7B1E0A37-52C4-4D6E-9A30-4B574C494239");

  /// `done` tells whether the wizard that the text names has done its work.
  virtual HRESULT WINAPI Launch(IUB_StringObject* text, BOOL* done) = 0;
  /// Opens an object by its location.
  KW_UNUSED_SLOT(4)
  /// Makes a child window of `parent` that shows the object of that name, and gives it in `view`; the
  /// parent's owner destroys it, at the latest with the parent.
  virtual HRESULT WINAPI CreateChildView(IUB_StringObject* object, HWND parent, HWND* view) = 0;
};

extern "C" {

/// Makes a child of the frame's MDI client, which carries the title, and in it the window that is returned.
/// The request's procedure sees that window's messages from WM_NCCREATE on; those that it answers with 0 get
/// their default processing. Closing sends it WM_CLOSE and then destroys it.
HWND WINAPI sys_CreatePainterWindow(IUB_Environment* environment, const PainterWindowRequest* request);
HWND WINAPI sys_Ord455(IUB_Environment* environment, const PainterWindowRequest* request);

/// Is there from the window's first message to its last. `environment` may be null.
PainterStateBlock* WINAPI sys_GetPainterStateBlock(IUB_Environment* environment, HWND painter);

/// For a toolbar command that the painter's menu lacks; the others follow their menu items.
void WINAPI sys_EnableCommand(IUB_Environment* environment, HWND painter, UINT command, CommandState state);

/// Returns the length of the text that was copied.
int WINAPI sys_SettingGetString(IUB_Environment* environment, const char* section, const char* key,
                                const char* fallback, char* buffer, int size);
/// A null text removes the setting.
BOOL WINAPI sys_SettingSetString(IUB_Environment* environment, const char* section, const char* key,
                                 const char* text);

/// Opens an object in the painter of its kind, and takes over the request, a block of the environment's pool.
BOOL WINAPI sys_OpenPainter(IUB_Environment* environment, UINT painter, UINT action,
                            PainterOpenRequest* request);

/// True while a painter shows an object of the record's application; the request code says which painters
/// count.
BOOL WINAPI sys_TargetHasOpenPainters(IUB_Environment* environment, UINT requestCode, WPARAM, LPARAM);

void WINAPI sys_Ord830(IUB_Environment* environment, HWND dialog);
void WINAPI sys_Ord831(IUB_Environment* environment, HWND dialog);

/// KWDEV90.dll: makes the library the one that new objects go to.
void WINAPI dev_SetWorkingLibrary(IUB_Environment* environment, void*, const char* path, void*, void*, void*);
}

/// Like `sys_CreatePainterWindow`, for a painter that is a single tree.
inline HWND CreateSinglePaneWindow(IUB_Environment* environment, const PainterWindowRequest& request) {
  return sys_Ord455(environment, &request);
}

/// From now on the environment's message loop gives the modeless dialog its keyboard interface.
inline void AddModelessDialog(IUB_Environment* environment, HWND dialog) { sys_Ord830(environment, dialog); }
inline void RemoveModelessDialog(IUB_Environment* environment, HWND dialog) {
  sys_Ord831(environment, dialog);
}

inline void SetWorkingLibrary(IUB_Environment* environment, const char* path) {
  dev_SetWorkingLibrary(environment, nullptr, path, nullptr, nullptr, nullptr);
}
