// The frame program: `kwframe [--edition NAME[+NAME...]] [WORKSPACE]` opens the library painter, in the
// edition, on the workspace, or on the last one; an edition without workspaces on its application.

#include "api/painter.h"
#include "base/paths.h"
#include "base/result.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "host/frame/command_line.h"
#include "host/frame/first_layout.h"
#include "host/frame/main_window.h"
#include "host/frame/source_control_setup.h"
#include "host/module_export.h"
#include "host/provider/controls.h"
#include "platform/system_services.h"

namespace host {
namespace {

constexpr UINT kNormalPainterMode = 0;

void Complain(HWND owner, const char* text) { MessageBoxA(owner, text, kProductName, MB_ICONERROR); }

std::string ProfileFile() {
  const char* folder = std::getenv("APPDATA");
  return FullPath(JoinPath(folder ? folder : ".", "Kestrelworks.ini"));
}

void OpenPainter(HMODULE module) {
  IUB_Environment* environment = sys_GetEnvironment();
  const auto create = ExportOf<decltype(&KL_Create)>(module, "KL_Create");
  if (!create || !create(nullptr, kNormalPainterMode, nullptr, nullptr, environment))
    Complain(environment->frameWindow, "The library painter cannot be opened.");
}

void SetUpSourceControl(HMODULE module) {
  ShowSourceControlSetup(module, GetLastActivePopup(sys_GetEnvironment()->frameWindow));
}

/// The layout that was saved holds for the workspace that it was saved with, unless an edition without
/// workspaces saved it. Such an edition starts on the workspace's application instead, as its users work, and
/// replaces a layout that shows a workspace.
void OpenFirstWorkspace(IUB_Environment& environment, const std::string& given) {
  const std::string last = LastWorkspace();
  const std::string file = given.empty() ? last : given;
  if (file.empty()) return;
  if (!environment.IsEdition(kEditionWorkspace)) {
    const auto application = OpenWorkspaceApplicationOrExplain(file);
    const std::string saved = SavedLayout(environment);
    if (application && (saved.empty() || LayoutShows(saved, kWorkspaceType)))
      StoreFirstApplicationLayout(environment, application->applicationLibrary);
  } else if (OpenWorkspaceOrExplain(file) &&
             (!IsSamePath(file, last) || LayoutShows(SavedLayout(environment), kLibraryListType))) {
    StoreFirstLayout(environment);
  }
}

void RunMessageLoop(IUB_Environment& environment, const MainWindow& frame) {
  const auto itemSinks = GetService<IUB_ItemSinkRegistry>(environment.services);
  for (MSG message;;) {
    for (LONG count = 0; !PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE); ++count)
      if (SUCCEEDED(itemSinks->OnIdle(count))) break;
    if (GetMessageA(&message, nullptr, 0, 0) <= 0) return;
    if (frame.MovesFocus(message) || TranslateFrameMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void Run(HMODULE module, const FrameOptions& options, int show) {
  const auto frame = std::make_shared<MainWindow>([module] { OpenPainter(module); },
                                                  [module] { SetUpSourceControl(module); });
  frame->Open();
  const WindowHandle window(frame->hwnd());
  IUB_Environment& environment =
      StartEnvironment({module, ProfileFile(), window.get(), frame->mdiClient(), frame.get()});
  const ScopeExit end([] { EndEnvironment(); });
  SetEdition(options.edition);

  frame->OnCommandsChanged();
  sys_ShowStatusText(&environment, environment.stringModule, kEnvironmentStringReady, 0);
  ShowWindow(window.get(), show);
  // A workspace of the samples keeps its sources under the stand-in provider, in the editions that have one.
  if (EditionHasSourceControl()) {
    InstallProvider();
    auto provider = *CurrentProviderOptions();
    provider.showsWindows = true;
    SetProviderOptions(provider);
  }
  OpenFirstWorkspace(environment, options.workspace);
  OpenPainter(module);
  RunMessageLoop(environment, *frame);
}

}  // namespace
}  // namespace host

int WINAPI WinMain(HINSTANCE, HINSTANCE, char*, int show) {
  const HMODULE module = LoadLibraryA("KWLIB90.dll");
  if (!module) {
    host::Complain(nullptr, "KWLIB90.dll cannot be loaded.");
    return EXIT_FAILURE;
  }
  std::string problem;
  const auto options = host::ReadCommandLine({__argv, static_cast<std::size_t>(__argc)}, problem);
  if (!options) {
    host::Complain(nullptr, problem.c_str());
    return EXIT_FAILURE;
  }
  InitCommonControls();
  OleInitialize(nullptr);
  const ScopeExit endOle(OleUninitialize);
  const HRESULT result = Guarded([&] { host::Run(module, *options, show); });
  return SUCCEEDED(result) ? EXIT_SUCCESS : EXIT_FAILURE;
}
