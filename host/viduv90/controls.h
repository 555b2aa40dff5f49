#pragma once

// How a frame program or a test starts the environment, works it and sees what it shows. There is one
// environment at a time, and unless it is said otherwise these are for its user-interface thread.

#include <optional>
#include <string>
#include <vector>

#include "api/open_request.h"
#include "platform/environment.h"
#include "platform/provider_registry.h"
#include "platform/workspace.h"

/// Stands before the definition of a function that is declared here.
#define KW_HOST_EXPORT __declspec(dllexport)

namespace host {

inline constexpr char kProductName[] = "Kestrelworks";

/// What a frame program hears of. The status line and the output may change on any thread.
class FrameObserver {
 public:
  virtual void OnStatusText(const std::string&) {}
  virtual void OnOutputChanged(const std::string& /*tab*/) {}
  virtual void OnShowOutput(const std::string& /*tab*/) {}
  virtual void OnWorkspaceChanged() {}
  virtual void OnCommandEnded(HWND /*painter*/) {}
  /// `ActiveToolbar` may have another answer.
  virtual void OnCommandsChanged() {}

 protected:
  ~FrameObserver() = default;
};

struct StartOptions {
  HMODULE module;  ///< Exports the providers and source control.
  std::string profileFile;
  HWND frameWindow = nullptr;  ///< Null for a hidden frame of the environment's own.
  HWND mdiClient = nullptr;    ///< Made by `CreateMdiClient`.
  FrameObserver* observer = nullptr;
};

/// What the module failed to give back.
struct Leftovers {
  std::size_t poolBlocks;
  std::size_t sinks;  ///< Never unadvised.
};

/// Starts in the workspace edition, with no workspace open.
IUB_Environment& StartEnvironment(const StartOptions& options);
/// Closes the painters and the workspace first.
Leftovers EndEnvironment();

HWND CreateMdiClient(HWND frame);
/// Carries out the environment's commands, and passes the others and WM_INITMENU to the active painter.
LRESULT CALLBACK DefaultFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
/// For the message loop: true when the message was an accelerator or a modeless dialog's.
bool TranslateFrameMessage(MSG& message);
/// Closes the painters and the source windows as the user would, so that layouts are saved.
void CloseDocuments();
/// Shows the language's reference in a tree of its own, as the Tools menu does, and gives that tree; null
/// when the module cannot fill it.
HWND ShowScriptBrowser();

struct ToolbarCommand {
  UINT id = 0;  ///< 0 for a separator.
  std::string tooltip;
  bool enabled = false;
};

/// The states are those of the last WM_INITMENU.
std::vector<ToolbarCommand> ActiveToolbar();
/// Of one of the environment's commands or the active painter's; may be empty.
std::string CommandDescription(UINT command);

/// The views of objects that the painter launcher made in other windows, and that are still there.
unsigned ChildViewCount();

/// `Edition` bits, for every environment record.
void SetEdition(std::uint32_t flags);
/// False in the workspace edition without source control, whose workspaces connect to no provider.
bool EditionHasSourceControl();
/// Opens an application in the environment's own record, as the editions without workspaces do. The first
/// library is the application's.
void OpenApplication(const std::string& name, const std::vector<std::string>& libraries);
void RegisterProvider(const std::string& service, const GUID& id, ProviderCreator creator);
/// Every item sink is called back when the registry is next given idle time.
void MarkItemsChanged();

/// The content of a target file. Paths are absolute.
struct TargetDefinition {
  std::string type = "kw";  ///< Or "web", "jspweb" or "folder", for the files below the target file's folder.
  std::string applicationName;
  std::string applicationLibrary;
  std::vector<std::string> libraries;
  std::string applicationIcon;  ///< Of the application's executable; may be empty.
};

HRESULT SaveTargetFile(const std::string& file, const TargetDefinition& definition);
/// Keeps the settings of a workspace that exists.
HRESULT SaveWorkspaceFile(const std::string& file, const std::vector<std::string>& targetFiles);
/// Closes the open workspace, and connects the new one's source control when that is configured.
HRESULT OpenWorkspace(const std::string& file);
/// The same, telling the user when the file is missing or damaged.
bool OpenWorkspaceOrExplain(const std::string& file);
void CloseWorkspace();
/// The file of the workspace that the user opened last; may be empty.
std::string LastWorkspace();
/// For an edition without workspaces, whose user works on one application and its library list: opens the
/// application of the workspace's first target that has one, in the environment's own record. Tells the
/// user when the workspace cannot be read or has no such target.
std::optional<TargetDefinition> OpenWorkspaceApplicationOrExplain(const std::string& file);

/// A database connection profile of the environment, as lines "key=value", and the one that it uses.
void SaveConnectionProfile(const std::string& name, const std::vector<std::string>& lines);
void SetCurrentProfile(const std::string& name);

/// The environment's library of the launcher's templates, beside its profile.
inline constexpr char kTemplateLibraryName[] = "kwstyle.kwl";

/// The tab with the compiler's messages.
inline constexpr char kErrorsTab[] = "Errors";
/// The tab that records the requests for what the stand-in lacks: help, inheriting, running and deploying.
inline constexpr char kRequestsTab[] = "Environment";

struct OutputLine {
  std::string text;
  std::string link;
  IUB_Environment* environment;
};

/// Shows the source that the line's link, or its compiler message, is about.
void FollowOutputLine(const OutputLine& line);

// Any thread may call these.
std::vector<std::string> OutputTabs();
std::vector<OutputLine> OutputLinesOf(const std::string& tab, std::size_t first = 0);
/// Holds until the open section, or else the next one, ends.
void RequestOutputStop();
/// Writes a line to the tab of requests, for what only the full environment does.
void RecordRequest(const std::string& text);
/// The last texts of the status line, oldest first.
std::vector<std::string> StatusTexts();
bool IsBuildInProgress();

/// What `sys_OpenPainter` was given. The record's `url` is cleared; its text is `url`.
struct OpenPainterCall {
  IUB_Environment* environment;
  UINT painter;
  UINT action;
  PainterOpenRequest request;
  std::string url;
  bool duringBuild;
};

/// The calls since the last time, oldest first.
std::vector<OpenPainterCall> TakeOpenPainterCalls();

/// The last drag that the painter site ran: the effect that the pointer showed at each of its moves, the
/// release among them, and the effect that the drop reported to the drag's source.
struct DragOutcome {
  std::vector<DWORD> shown;
  DWORD dropped = 0;
};
DragOutcome LastDragOutcome();

}  // namespace host
