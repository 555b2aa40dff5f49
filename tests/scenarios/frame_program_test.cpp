// The frame program, run as a user runs it, and worked through its windows.

#include <filesystem>
#include <functional>

#include "api/command_ids.h"
#include "base/controls.h"
#include "base/files.h"
#include "host/frame/resource_ids.h"
#include "host/provider/controls.h"
#include "host/viduv90/resource_ids.h"
#include "resources/library/launcher_ids.h"
#include "resources/library/library_ids.h"
#include "resources/library/object_dialog_ids.h"
#include "tests/support/environment_test.h"
#include "tests/support/sample_workspace.h"
#include "tests/support/screenshot.h"
#include "tests/support/source_control.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

/// kwframe.exe with the workspace, its profile in the sandbox.
class FrameProgram {
 public:
  /// `options` go before the workspace, as in "--edition reports".
  explicit FrameProgram(const std::string& workspace, const std::string& options = {}) {
    std::string program(MAX_PATH, '\0');
    program.resize(GetModuleFileNameA(nullptr, program.data(), MAX_PATH));
    program = (std::filesystem::path(program).parent_path() / "kwframe.exe").string();
    std::string command =
        '"' + program + "\" " + options + (options.empty() ? "" : " ") + '"' + workspace + '"';
    SetEnvironmentVariableA("APPDATA", TestPath().c_str());
    STARTUPINFOA startup{.cb = sizeof startup};
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process_))
      throw std::runtime_error("kwframe.exe does not start");
    CloseHandle(process_.hThread);
  }
  ~FrameProgram() {
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hProcess);
  }

  /// Its visible top-level window whose title starts so, of the class when one is given, once there is one.
  HWND WaitForWindow(const std::string& title, const std::string& className = {}) const {
    HWND found = nullptr;
    const bool shown = WaitUntil([&] { return (found = FindShown(title, className)) != nullptr; });
    return shown ? found : nullptr;
  }

  /// Its exit code, once it has ended.
  DWORD WaitForEnd() const {
    DWORD code = STILL_ACTIVE;
    if (WaitUntil([&] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; }))
      GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

 private:
  struct Search {
    DWORD process;
    const std::string& title;
    const std::string& className;
    HWND found = nullptr;
  };

  static BOOL CALLBACK Match(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    if (process == search.process && IsWindowVisible(window) && std::string(text).starts_with(search.title) &&
        (search.className.empty() || search.className == className))
      search.found = window;
    return !search.found;
  }

  HWND FindShown(const std::string& title, const std::string& className) const {
    Search search{process_.dwProcessId, title, className};
    EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  PROCESS_INFORMATION process_{};
};

std::string BoxText(HWND box) {
  char text[512] = "";
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  return text;
}

/// The window of the frame program's thread that has the keyboard focus.
HWND FocusOf(HWND frame) {
  GUITHREADINFO info{.cbSize = sizeof info};
  return GetGUIThreadInfo(GetWindowThreadProcessId(frame, nullptr), &info) ? info.hwndFocus : nullptr;
}

std::string ClassOf(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

/// As the user types it, with the modifier held.
void PressKey(WORD key, WORD modifier = 0) {
  std::vector<INPUT> inputs;
  const auto add = [&](WORD code, DWORD flags) {
    inputs.push_back({.type = INPUT_KEYBOARD, .ki = {.wVk = code, .dwFlags = flags}});
  };
  if (modifier) add(modifier, 0);
  add(key, 0);
  add(key, KEYEVENTF_KEYUP);
  if (modifier) add(modifier, KEYEVENTF_KEYUP);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

/// Of a control of the other process, which GetWindowText does not ask.
std::string ItemText(HWND dialog, int id) {
  char text[512] = "";
  SendDlgItemMessageA(dialog, id, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

void SetItemText(HWND dialog, int id, const std::string& text) {
  SendDlgItemMessageA(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

/// LB_GETTEXT from the other process comes in wide characters.
std::vector<std::string> ListLines(HWND list) {
  std::vector<std::string> lines;
  for (LRESULT index = 0, count = SendMessageW(list, LB_GETCOUNT, 0, 0); index < count; ++index) {
    wchar_t text[256] = L"";
    SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
    char line[256] = "";
    WideCharToMultiByte(CP_ACP, 0, text, -1, line, sizeof line, nullptr, nullptr);
    lines.emplace_back(line);
  }
  return lines;
}

BOOL CALLBACK FindOwned(HWND window, LPARAM data) {
  auto& [owner, found] = *reinterpret_cast<std::pair<HWND, HWND>*>(data);
  if (GetWindow(window, GW_OWNER) == owner && IsWindowVisible(window)) found = window;
  return !found;
}

/// The message box that the dialog shows, if any.
HWND BoxOwnedBy(HWND dialog) {
  std::pair<HWND, HWND> search{dialog, nullptr};
  EnumThreadWindows(GetWindowThreadProcessId(dialog, nullptr), FindOwned, reinterpret_cast<LPARAM>(&search));
  return search.second;
}

/// The painter's layout, as the frame program keeps it in the sandbox's profile.
std::string ProfileLayout() {
  char layout[2048] = "";
  GetPrivateProfileStringA("Layout\\Default", "Library", "", layout, sizeof layout,
                           TestPath("Kestrelworks.ini").c_str());
  return layout;
}

using FrameProgramTest = EnvironmentTest;

// F6 goes from the tree to the list and on to the output, Shift+F6 back; with one document, Ctrl+Tab leaves
// it maximized. Wherever F6 stops, the user sees it.
TEST_F(FrameProgramTest, TheKeyboardMovesBetweenThePanes) {
  FrameProgram frame(MakeSampleWorkspace());
  const HWND window = frame.WaitForWindow("harbor - Kestrelworks - [Library]");
  ASSERT_TRUE(window);
  constexpr UINT kViewOutput = 119;
  if (!IsWindowVisible(FindWindowExA(window, nullptr, "KWOutput90", nullptr)))
    SendMessageA(window, WM_COMMAND, kViewOutput, 0);
  SetForegroundWindow(window);
  const auto focusIs = [&](const std::string& className) {
    return WaitUntil([&] { return ClassOf(FocusOf(window)) == className; });
  };
  for (int stop = 0; stop < 3 && ClassOf(FocusOf(window)) != "KWTreeView32_90"; ++stop) {
    const HWND before = FocusOf(window);
    PressKey(VK_F6);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(window) != before; })) << ClassOf(before);
  }
  ASSERT_TRUE(focusIs("KWTreeView32_90")) << ClassOf(FocusOf(window));
  PressKey(VK_F6);
  EXPECT_TRUE(focusIs("KWListView32_90")) << ClassOf(FocusOf(window));
  // An output without lines would show nothing of the keys, so F6 passes it by.
  const HWND output =
      FindWindowExA(FindWindowExA(window, nullptr, "KWOutput90", nullptr), nullptr, "ListBox", nullptr);
  ASSERT_EQ(SendMessageA(output, LB_GETCOUNT, 0, 0), 0);
  PressKey(VK_F6);
  EXPECT_TRUE(focusIs("KWTreeView32_90")) << ClassOf(FocusOf(window));

  // One with lines shows where the keys are, and they move through its lines, here three requests to run.
  for (int run = 0; run < 3; ++run) SendMessageA(window, WM_COMMAND, ID_FRAME_RUN, 0);
  ASSERT_TRUE(WaitUntil([&] { return SendMessageA(output, LB_GETCOUNT, 0, 0) >= 3; }));
  const LRESULT lines = SendMessageA(output, LB_GETCOUNT, 0, 0);
  PressKey(VK_F6);
  PressKey(VK_F6);
  EXPECT_TRUE(focusIs("ListBox")) << ClassOf(FocusOf(window));
  EXPECT_TRUE(WaitUntil([&] { return SendMessageA(output, LB_GETCURSEL, 0, 0) == lines - 1; }));
  PressKey(VK_UP);
  EXPECT_TRUE(WaitUntil([&] { return SendMessageA(output, LB_GETCURSEL, 0, 0) == lines - 2; }));
  PressKey(VK_F6, VK_SHIFT);
  EXPECT_TRUE(focusIs("KWListView32_90")) << ClassOf(FocusOf(window));

  const auto document = [&] {
    const HWND client = FindWindowExA(window, nullptr, "MDIClient", nullptr);
    return reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0));
  };
  ASSERT_TRUE(IsZoomed(document()));
  PressKey(VK_TAB, VK_CONTROL);
  PressKey(VK_F6);
  EXPECT_TRUE(focusIs("ListBox"));
  EXPECT_TRUE(IsZoomed(document()));
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(frame.WaitForEnd(), 0u);
}

// Each edition's users get its commands: the reports edition's toolbar has no source control. An edition that
// the painter does not know is refused with the names of those that it knows.
TEST_F(FrameProgramTest, StartsInTheEditionThatItIsGiven) {
  const std::string workspace = MakeSampleWorkspace();
  const struct {
    const char* options;
    const char* title;
    bool hasCheckIn;
  } editions[] = {{"", "harbor - Kestrelworks - [Library]", true},
                  {"--edition reports", "Kestrelworks - [Library]", false}};
  for (const auto& [edition, title, hasCheckIn] : editions) {
    SCOPED_TRACE(edition);
    FrameProgram frame(workspace, edition);
    const HWND window = frame.WaitForWindow(title);
    ASSERT_TRUE(window);
    const HWND toolbar = FindWindowExA(window, nullptr, TOOLBARCLASSNAMEA, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0) > 0; }));
    EXPECT_EQ(SendMessageA(toolbar, TB_COMMANDTOINDEX, ID_CHECK_IN, 0) >= 0, hasCheckIn);
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(frame.WaitForEnd(), 0u);
  }
  FrameProgram refused(workspace, "--edition nonsense");
  const HWND box = refused.WaitForWindow(host::kProductName);
  ASSERT_TRUE(box);
  EXPECT_THAT(BoxText(box), HasSubstr("The edition is one of workspace, "));
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(refused.WaitForEnd(), DWORD(EXIT_FAILURE));
}

TEST_F(FrameProgramTest, OpensThePainterOnTheWorkspaceAndKeepsItsLayout) {
  const std::string workspace = MakeSampleWorkspace();
  {
    FrameProgram frame(workspace);
    const HWND window = frame.WaitForWindow("harbor - Kestrelworks - [Library]");
    ASSERT_TRUE(window);
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(frame.WaitForEnd(), 0u);
  }
  const std::string layout = ProfileLayout();
  EXPECT_THAT(layout, StartsWith("KWTV{0 _KL_TVBV_{1 [file:///harbor"));
  EXPECT_THAT(layout, HasSubstr("orders.kwl"));
}

/// The frame program in the edition, until the user closes it; `work` is done in its window first.
void RunFrame(const std::string& workspace, const std::string& edition, const std::string& title,
              const std::function<void(const FrameProgram&, HWND)>& work = {}) {
  FrameProgram frame(workspace, edition);
  const HWND window = frame.WaitForWindow(title);
  ASSERT_TRUE(window);
  if (work) work(frame, window);
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(frame.WaitForEnd(), 0u);
}

// An edition without workspaces works on one application: the frame opens the workspace's, and the painter
// lists its library, whatever layout the workspace edition left; Create Executable proposes the application's
// icon. The workspace edition shows the workspace again afterwards.
TEST_F(FrameProgramTest, AReducedEditionStartsOnTheApplicationOfTheWorkspace) {
  const std::string workspace = MakeSampleWorkspace();
  RunFrame(workspace, "", "harbor - Kestrelworks - [Library]");
  RunFrame(workspace, "--edition reports", "Kestrelworks - [Library]",
           [](const FrameProgram& frame, HWND window) {
             PostMessageA(window, WM_COMMAND, ID_CREATE_EXECUTABLE, 0);
             const HWND sheet = frame.WaitForWindow("Create Executable", "#32770");
             ASSERT_TRUE(sheet);
             const HWND page = FindWindowExA(sheet, nullptr, "#32770", nullptr);
             EXPECT_EQ(ItemText(page, IDC_LAUNCHER_ICON), TestPath("harbor\\orders\\orders.ico"));
             SaveScreenshot(sheet, "create executable of the sample");
             PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
             EXPECT_TRUE(WaitUntil([&] { return !IsWindow(sheet); }));
           });
  EXPECT_THAT(ProfileLayout(), StartsWith("KWTV{0 _KL_TVBV_{1 [file://?type=Library"));
  EXPECT_THAT(ProfileLayout(), HasSubstr("orders.kwl"));

  RunFrame(workspace, "", "harbor - Kestrelworks - [Library]");
  EXPECT_THAT(ProfileLayout(), StartsWith("KWTV{0 _KL_TVBV_{1 [file:///harbor"));
}

TEST_F(FrameProgramTest, TellsOfAWorkspaceThatItCannotOpen) {
  MakeFile("damaged.kww", "\x01\x02 not a workspace");
  const std::string cases[] = {TestPath("missing.kww"), TestPath("damaged.kww")};
  for (const std::string& workspace : cases) {
    SCOPED_TRACE(workspace);
    FrameProgram frame(workspace);
    const HWND box = frame.WaitForWindow("Kestrelworks", "#32770");
    ASSERT_TRUE(box);
    EXPECT_THAT(BoxText(box), HasSubstr(workspace));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    const HWND window = frame.WaitForWindow("Kestrelworks - [Library]");
    ASSERT_TRUE(window);
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(frame.WaitForEnd(), 0u);
  }
}

TEST_F(FrameProgramTest, OpensAnObjectThroughTheFileMenu) {
  const std::string workspace = MakeSampleWorkspace();
  // The type box of the open dialog shows windows.
  WritePrivateProfileStringA("kw", "OpenSelection", "9", TestPath("Kestrelworks.ini").c_str());
  FrameProgram frame(workspace);
  const HWND window = frame.WaitForWindow("harbor - Kestrelworks - [Library]");
  ASSERT_TRUE(window);
  PostMessageA(window, WM_COMMAND, ID_FRAME_OPEN_OBJECT, 0);
  const HWND dialog = frame.WaitForWindow("Open", "#32770");
  ASSERT_TRUE(dialog);
  SendMessageA(GetDlgItem(dialog, IDC_NAME), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("w_orders"));
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(frame.WaitForWindow("harbor - Kestrelworks - [w_orders (orders.kwl)"));
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(frame.WaitForEnd(), 0u);
}

TEST_F(FrameProgramTest, OpensAWindowChosenInTheClassHierarchy) {
  FrameProgram frame(MakeSampleWorkspace());
  const HWND window = frame.WaitForWindow("harbor - Kestrelworks - [Library]");
  ASSERT_TRUE(window);
  PostMessageA(window, WM_COMMAND, ID_FRAME_CLASS_HIERARCHY, 0);
  const HWND dialog = frame.WaitForWindow("Class Browser", "#32770");
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_BROWSE_OPTIONS)));
  SendMessageA(GetDlgItem(dialog, IDC_SHOW_WINDOWS), BM_CLICK, 0, 0);
  ASSERT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_BROWSE_OPTIONS)));
  // w_base holds w_customers, w_dialog and w_orders, in that order.
  const HWND tree = GetDlgItem(dialog, IDC_CLASS_TREE);
  HTREEITEM item = TreeView_GetChild(tree, TreeView_GetRoot(tree));
  for (int sibling = 0; sibling < 2; ++sibling) item = TreeView_GetNextSibling(tree, item);
  TreeView_SelectItem(tree, item);
  PostMessageA(dialog, WM_COMMAND, IDC_BROWSE_OPTIONS, 0);
  EXPECT_TRUE(frame.WaitForWindow("harbor - Kestrelworks - [w_orders (orders.kwl)"));
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(frame.WaitForEnd(), 0u);
}

TEST_F(FrameProgramTest, OpensTheClassBrowserFromTheToolsMenu) {
  FrameProgram frame(MakeSampleWorkspace());
  const HWND window = frame.WaitForWindow("harbor - Kestrelworks - [Library]");
  ASSERT_TRUE(window);
  PostMessageA(window, WM_COMMAND, ID_FRAME_CLASS_BROWSER, 0);
  const HWND browser = frame.WaitForWindow("Browser", "#32770");
  ASSERT_TRUE(browser);
  SaveScreenshot(browser, "class browser of the sample");
  // The sample's web site shows the painter's view in place of the tabs.
  const HWND targets = FindWindowExA(browser, nullptr, "ComboBox", nullptr);
  SendMessageA(targets, CB_SETCURSEL, 2, 0);
  PostMessageA(browser, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(targets), CBN_SELENDOK),
               reinterpret_cast<LPARAM>(targets));
  EXPECT_TRUE(WaitUntil([&] { return FindWindowExA(browser, nullptr, "KWChildView90", "w_testchild"); }));
  EXPECT_FALSE(IsWindowVisible(FindWindowExA(browser, nullptr, "KWTabControl32_90", nullptr)));
  SaveScreenshot(browser, "class browser of the sample site");
  // The menu raises the browser that is open.
  PostMessageA(window, WM_COMMAND, ID_FRAME_CLASS_BROWSER, 0);
  PostMessageA(browser, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(browser); }));
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(frame.WaitForEnd(), 0u);
}

// The setup dialog reads the defaults of a workspace without source control, lists the providers and the
// project's targets, stores the connection, tells that it is connected, and removes the provider again.
TEST_F(FrameProgramTest, SetsUpAndRemovesTheSourceControlOfTheWorkspace) {
  const support::SourceControlRig scc;
  scc.Self().Add("apps\\one.kwt");
  scc.Self().Add("apps\\notes.txt");
  scc.Self().Add("top.kwt");
  FrameProgram frame(MakeWorkspace("plain.kww"));
  const HWND window = frame.WaitForWindow("plain - Kestrelworks - [Library]");
  ASSERT_TRUE(window);
  const auto openSetup = [&] {
    PostMessageA(window, WM_COMMAND, ID_FRAME_SOURCE_CONTROL, 0);
    return frame.WaitForWindow("Source Control", "#32770");
  };
  const auto closeWith = [&](HWND dialog, int button) {
    PostMessageA(dialog, WM_COMMAND, button, 0);
    return WaitUntil([&] { return !IsWindow(dialog); });
  };
  const auto providerOf = [](HWND dialog) { return ItemText(dialog, IDC_SCC_PROVIDER); };
  const auto choose = [](HWND dialog, const char* provider) {
    SendPointer(GetDlgItem(dialog, IDC_SCC_PROVIDER), CB_SELECTSTRING, -1, provider);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SCC_PROVIDER, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_SCC_PROVIDER)));
  };

  HWND dialog = openSetup();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(providerOf(dialog), "(None)");
  EXPECT_EQ(ItemText(dialog, IDC_SCC_LOCAL_ROOT), TestPath());
  EXPECT_EQ(ItemText(dialog, IDC_SCC_LOG_FILE), TestPath("kwsms.log"));
  EXPECT_EQ(GetDlgItemInt(dialog, IDC_SCC_REFRESH_RATE, nullptr, FALSE), 5u);
  EXPECT_THAT(ItemText(dialog, IDC_SCC_STATE), HasSubstr("not connected"));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_SCC_USER)));

  choose(dialog, host::kProviderName);
  ASSERT_EQ(providerOf(dialog), host::kProviderName);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_SCC_USER)));
  SetItemText(dialog, IDC_SCC_USER, support::SourceControlRig::kUser);
  // The provider's own choice of a project gives the folder of its archive.
  SaveScreenshot(dialog, "source control setup");
  PostMessageA(dialog, WM_COMMAND, IDC_SCC_BROWSE_PROJECT, 0);
  const HWND chooser = frame.WaitForWindow("Choose a Project - Folder Archive", "#32770");
  ASSERT_TRUE(chooser);
  SaveScreenshot(chooser, "source control project choice");
  SetItemText(chooser, host::kArchiveFolderField, scc.archive().folder());
  PostMessageA(chooser, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([&] { return ItemText(dialog, IDC_SCC_PROJECT) == scc.archive().folder(); }))
      << ItemText(dialog, IDC_SCC_PROJECT);
  const HWND targets = GetDlgItem(dialog, IDC_SCC_TARGETS);
  PostMessageA(dialog, WM_COMMAND, IDC_SCC_LIST_TARGETS, 0);
  ASSERT_TRUE(WaitUntil([&] { return SendMessageA(targets, LB_GETCOUNT, 0, 0) > 0; }));
  EXPECT_THAT(ListLines(targets), ElementsAre("one.kwt", "top.kwt"));
  ASSERT_TRUE(closeWith(dialog, IDOK));

  dialog = openSetup();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(providerOf(dialog), host::kProviderName);
  EXPECT_EQ(ItemText(dialog, IDC_SCC_USER), support::SourceControlRig::kUser);
  EXPECT_EQ(ItemText(dialog, IDC_SCC_PROJECT), scc.archive().folder());
  EXPECT_THAT(ItemText(dialog, IDC_SCC_STATE), HasSubstr("is connected"));
  choose(dialog, "(None)");
  ASSERT_TRUE(closeWith(dialog, IDOK));

  dialog = openSetup();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(providerOf(dialog), "(None)");
  EXPECT_THAT(ItemText(dialog, IDC_SCC_STATE), HasSubstr("not connected"));
  ASSERT_TRUE(closeWith(dialog, IDCANCEL));
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(frame.WaitForEnd(), 0u);
}

// A project that cannot be reached lists no targets, and settings that the workspace cannot keep leave the
// dialog open.
TEST_F(FrameProgramTest, TheSourceControlSetupTellsWhatItCannotDo) {
  FrameProgram frame(MakeWorkspace("plain.kww"));
  const HWND window = frame.WaitForWindow("plain - Kestrelworks - [Library]");
  ASSERT_TRUE(window);
  SetReadOnly(TestPath("plain.kww"), true);
  PostMessageA(window, WM_COMMAND, ID_FRAME_SOURCE_CONTROL, 0);
  const HWND dialog = frame.WaitForWindow("Source Control", "#32770");
  ASSERT_TRUE(dialog);
  const HWND providers = GetDlgItem(dialog, IDC_SCC_PROVIDER);
  SendPointer(providers, CB_SELECTSTRING, -1, host::kProviderName);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SCC_PROVIDER, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(providers));
  SetItemText(dialog, IDC_SCC_USER, "alice");
  SetItemText(dialog, IDC_SCC_PROJECT, TestPath("nowhere\\archive"));
  const auto expectBox = [&](int command, const std::string& text) {
    PostMessageA(dialog, WM_COMMAND, command, 0);
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = BoxOwnedBy(dialog)) != nullptr; })) << text;
    EXPECT_THAT(BoxText(box), HasSubstr(text));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
  };
  expectBox(IDC_SCC_LIST_TARGETS, "The project cannot be reached");
  EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_SCC_TARGETS, LB_GETCOUNT, 0, 0), 0);
  expectBox(IDOK, "cannot be stored");
  EXPECT_TRUE(IsWindowVisible(dialog));
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(frame.WaitForEnd(), 0u);
}

}  // namespace
