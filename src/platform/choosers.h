#pragma once

// VIDUV90.dll: the environment's dialogs that ask for files, a folder, a target or a button, and the change
// of workspace. A filter is written "Text Files (*.txt),*.txt,All Files (*.*),*.*".

#include "platform/environment.h"
#include "platform/workspace.h"

/// The room that `sys_ChooseOpenFiles` needs for several names; for one it is MAX_PATH.
inline constexpr std::size_t kChosenFilesSize = 32768;

enum class TargetChoice : int { AmongLibraryTargets = 1, AmongCandidates = 3 };

/// Fills an owner-drawn combo box with the targets of a workspace and tells which one is chosen. It has no
/// interface id: `sys_Ord899` hands it out.
struct IUB_TargetPicker : IUnknown {
  /// Lists the targets, the default one selected.
  virtual HRESULT WINAPI Init(HWND dialog, HWND comboBox, BOOL withDefault) = 0;
  virtual HRESULT WINAPI MeasureItem(MEASUREITEMSTRUCT* measure) = 0;
  virtual HRESULT WINAPI DrawItem(const DRAWITEMSTRUCT* draw) = 0;
  /// S_FALSE and null without a selection.
  virtual HRESULT WINAPI GetSelectedTarget(IUB_WorkspaceTarget** target) = 0;
};

extern "C" {

/// `names` receives one full path, and then `fileTitle` (MAX_PATH bytes) its name. For several files it
/// receives the folder, each name and an empty name, and `fileTitle` is empty. The caller keeps `filterIndex`
/// from one call to the next. The dialog opens in the current directory and changes it.
BOOL WINAPI sys_ChooseOpenFiles(IUB_Environment* environment, HWND owner, const char* title,
                                DWORD* filterIndex, const char* filter, char* names, char* fileTitle,
                                BOOL several);
/// `path` (MAX_PATH bytes) holds the name to offer, and receives the choice. It does not ask before a file
/// that exists is chosen.
BOOL WINAPI sys_ChooseSaveFile(IUB_Environment* environment, HWND owner, const char* defaultExtension,
                               const char* filter, char* path);

/// A message box with the buttons that `buttons` lists, one a line. `style` gives the icon and the default
/// button. Returns the button's number, from 1; closing the box counts as the last.
int WINAPI sys_MessageBoxButtons(IUB_Environment* environment, HWND owner, const char* text,
                                 const char* caption, const char* buttons, UINT style);

/// The workspace becomes the open one; the environment tells the user when it cannot be read.
HRESULT WINAPI sys_OpenWorkspace(IUB_StringObject* file, IUB_ServiceContainer* services,
                                 IUB_Workspace** workspace);

void WINAPI sys_Ord845(IUB_Environment* environment, IUB_StringObject* name);
void WINAPI sys_Ord895(IUB_Environment* environment, const char* file);
/// A picker of the targets of the workspace whose container it is.
HRESULT WINAPI sys_Ord899(IUB_ServiceContainer* workspace, IUB_TargetPicker** picker);
HRESULT WINAPI sys_Ord905(IUB_ServiceContainer* services, const char* caption, const char* prompt,
                          IUB_Collection* candidates, TargetChoice choice, IUB_WorkspaceTarget** target);
HRESULT WINAPI sys_Ord914(IUB_ServiceContainer* services, IUB_StringObject** filter);
BOOL WINAPI sys_Ord917(HWND owner, char* folder);
BOOL WINAPI sys_Ord923(IUB_StringObject* file, IUB_ServiceContainer* services);
}

inline HRESULT MakeTargetPicker(IUB_ServiceContainer* workspace, IUB_TargetPicker** picker) {
  return sys_Ord899(workspace, picker);
}

/// S_OK when the user chose one of the candidates, which are targets; it becomes the current one. `caption`
/// may be null.
inline HRESULT ChooseTarget(IUB_ServiceContainer* services, const char* caption, const char* prompt,
                            IUB_Collection* candidates, IUB_WorkspaceTarget** target) {
  return sys_Ord905(services, caption, prompt, candidates, TargetChoice::AmongCandidates, target);
}

/// The same among all targets that have libraries.
inline HRESULT ChooseLibraryTarget(IUB_ServiceContainer* services, const char* prompt,
                                   IUB_WorkspaceTarget** target) {
  return sys_Ord905(services, nullptr, prompt, nullptr, TargetChoice::AmongLibraryTargets, target);
}

/// The filter of the files that a target can hold, ending in its comma.
inline HRESULT GetTargetFileFilter(IUB_ServiceContainer* services, IUB_StringObject** filter) {
  return sys_Ord914(services, filter);
}

/// `folder` has room for MAX_PATH bytes.
inline bool ChooseFolder(HWND owner, char* folder) { return sys_Ord917(owner, folder); }

/// Is asked before the open workspace is closed for the one in the file. The user has been told of a refusal.
inline bool MayChangeWorkspace(IUB_StringObject* file, IUB_ServiceContainer* services) {
  return !sys_Ord923(file, services);
}

/// Puts the name of the workspace that was opened into the frame's title.
inline void ShowWorkspaceName(IUB_Environment* environment, IUB_StringObject* name) {
  sys_Ord845(environment, name);
}

/// Notes the file as that of the last workspace.
inline void RememberWorkspace(IUB_Environment* environment, const char* file) {
  sys_Ord895(environment, file);
}
