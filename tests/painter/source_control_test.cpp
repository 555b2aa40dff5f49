#include <atomic>
#include <set>
#include <thread>

#include "api/events.h"
#include "base/files.h"
#include "base/host_string.h"
#include "base/paths.h"
#include "base/services.h"
#include "platform/vm_library.h"
#include "tests/support/environment_test.h"
#include "tests/support/faults.h"
#include "tests/support/frame.h"
#include "tests/support/painter_driver.h"
#include "tests/support/source_control.h"
#include "tests/support/user.h"
#include "tests/support/waiting.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

constexpr int kFilesList = 10165;
constexpr int kTargetFileOnly = 10180;
constexpr int kSelectAll = 10166;

std::string Window(const std::string& name, const std::string& ancestor = "window") {
  return "global type " + name + " from " + ancestor + "\r\nend type\r\n";
}

/// A path as a target file writes it, with its backslashes doubled.
std::string Escaped(const std::string& path) {
  std::string escaped;
  for (const char c : path) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return escaped;
}

/// The n-th call of one function of the provider gives the answer, as `Fault` does for a kind of call.
class ProviderCallFault {
 public:
  ProviderCallFault(std::string function, unsigned n, SccResult answer)
      : function_(std::move(function)), n_(n), answer_(answer) {}

  template <class Action>
  void During(Action&& action) {
    host::TakeProviderJournal();
    host::SetProviderResult(function_, answer_, n_);
    action();
    happened_ = host::TakeProviderJournal(function_).size() >= n_;
    host::ResetProvider();
  }

  bool happened() const { return happened_; }
  bool persists() const { return false; }
  CallKind kind() const { return CallKind::Provider; }

 private:
  std::string function_;
  unsigned n_;
  SccResult answer_;
  bool happened_ = false;
};

/// Runs the story for n = 1, 2, ... with the n-th call of the function giving the answer, until the story
/// makes no n-th call; it must make one.
template <class Story>
void ForEveryCallOf(const std::string& function, SccResult answer, Story& story) {
  for (unsigned n = 1; !testing::Test::HasFailure(); ++n) {
    SCOPED_TRACE(Format("%s answers %d at call %u", function.c_str(), static_cast<int>(answer), n));
    ProviderCallFault fault(function, n, answer);
    story(fault);
    if (fault.happened()) continue;
    EXPECT_GT(n, 1u) << "the story makes no call of " << function;
    return;
  }
}

/// A kind of call that fails, and when. A provider call always fails before its effect.
struct FaultKind {
  CallKind kind;
  FaultTiming timing = FaultTiming::BeforeEffect;
};

constexpr FaultKind kProviderFaults{CallKind::Provider};
constexpr FaultKind kFileFaults{CallKind::File};
constexpr FaultKind kLibraryFaults{CallKind::Library};
constexpr FaultKind kFileFaultsAfterEffect{CallKind::File, FaultTiming::AfterEffect};
constexpr FaultKind kLibraryFaultsAfterEffect{CallKind::Library, FaultTiming::AfterEffect};

/// Under a fault that goes on, each try of a command fails every call after the first: those faults are tried
/// at every `kLastingStride`-th call, to keep in time.
constexpr unsigned kLastingStride = 3;

/// The story under every fault of the kinds, and with the user's cancel at each call of the functions, which
/// with one file in a batch is each batch.
template <class Story>
void UnderEveryFault(const Texts& cancelled, Story story,
                     std::initializer_list<FaultKind> kinds = {kProviderFaults, kFileFaults, kLibraryFaults,
                                                               kFileFaultsAfterEffect,
                                                               kLibraryFaultsAfterEffect}) {
  const auto run = [&](Fault& fault) { story(fault); };
  for (const auto& [kind, timing] : kinds) {
    SCOPED_TRACE(kind == CallKind::Provider ? "provider" : kind == CallKind::File ? "file" : "library");
    ForEveryFault(kind, timing, {FaultMode::OneCall}, run);
    ForEveryFault(kind, timing, {FaultMode::Persistent, FaultMode::CannotTell, FaultMode::LostShare}, run,
                  FaultShare{.index = 0, .count = kLastingStride});
  }
  for (const std::string& function : cancelled) ForEveryCallOf(function, SccResult::Cancelled, story);
}

/// The folders in which commands keep the source from before, as the temporary folder holds them now.
std::set<std::string> RollbackFolders() {
  char temporary[MAX_PATH + 1] = "";
  GetTempPathA(sizeof temporary, temporary);
  std::set<std::string> folders;
  for (const FolderEntry& entry : ListFolder(temporary).value_or(std::vector<FolderEntry>{}))
    if (entry.isDirectory() && entry.name.starts_with("kwscc"))
      folders.insert(JoinPath(temporary, entry.name));
  return folders;
}

bool NamesAFailure(const std::string& log) {
  return std::ranges::any_of(Texts{"ail", "ancel", "Unable", "could not", "Error", "not checked out"},
                             [&](const std::string& word) { return log.find(word) != std::string::npos; });
}

/// The user's workspace has the target "app" with the libraries one\forms.kwl and two\views.kwl, each of
/// which holds a window w_main of its own. The user has added both to source control.
class PainterSourceControl : public EnvironmentTest {
 protected:
  PainterSourceControl() : PainterSourceControl(false) {}
  /// With a second target "report", whose library three\report.kwl is not under source control.
  explicit PainterSourceControl(bool withReport) {
    for (const char* library : {"one\\forms.kwl", "two\\views.kwl"})
      MakeLibrary(library,
                  {{"w_main.srw", Window("w_main") + "// " + library + "\r\n"}, {"w_main.win", "compiled"}});
    std::vector<std::string> targets = {MakeTarget("app.kwt", {"one\\forms.kwl", "two\\views.kwl"})};
    if (withReport) {
      MakeLibrary("three\\report.kwl", {{"d_sales.srd", "data"}});
      targets.push_back(MakeTarget("report.kwt", {"three\\report.kwl"}));
    }
    scc_.Connect(MakeWorkspace("shop.kww", targets));
    painter_.emplace(PainterRoot::Workspace);
    Run(ID_ADD_TO_SCC, "app/forms.kwl");
    Run(ID_ADD_TO_SCC, "app/views.kwl");
    TakeTold();
  }

  /// Runs the command on what is selected in the tree, or on w_main of the library, with OK in its dialog,
  /// and gives the lines that it logged. `offered` receives the dialog's lines.
  std::string Run(UINT id, const std::string& node = {}, Texts* offered = nullptr) {
    if (node.empty())
      painter_->SelectRows("app/forms.kwl", {"w_main"});
    else
      painter_->tree().Select(node);
    FinishRefresh();
    ExpectDialog([offered](DialogDriver& dialog) {
      if (offered) *offered = dialog.Lines(kFilesList);
      dialog.Click(IDOK);
    });
    painter_->Command(id);
    FinishRefresh();
    return scc_.TakeLog();
  }

  /// Has the provider asked about the entry, which needs no dialog.
  void RefreshStatus(const std::string& library = "app/forms.kwl", const std::string& entry = "w_main") {
    painter_->SelectRows(library, {entry});
    FinishRefresh();
    painter_->Command(ID_REFRESH_STATUS);
    FinishRefresh();
  }

  /// Refreshes forms.kwl in the background, where the provider's status calls wait for
  /// `ReleaseProviderCalls`.
  void StartAHeldRefresh() {
    painter_->tree().Select("app/forms.kwl");
    FinishRefresh();
    for (const char* function : {"SccQueryInfo", "SccQueryInfoEx"}) host::HoldProviderCalls(function);
    ExpectDialog([](DialogDriver& dialog) { dialog.Click(IDOK); });
    painter_->Command(ID_REFRESH_STATUS);
  }

  std::string Revision(const std::string& library, const std::string& entry = "w_main") {
    char version[MAX_PATH] = "";
    vm_LibEntryGetSccVersion(pool(), TestPath(library).c_str(), (entry + ".srw").c_str(), version);
    return version;
  }

  void RefuseEveryCall(const std::string& function, SccResult result = SccResult::AccessFailure) {
    host::SetProviderResult(function, result, host::kEveryCall);
    host::SetProviderResult(function + "Ex", result, host::kEveryCall);
  }

  /// Runs the command on the entries of forms.kwl inside `during`, after a refresh of their statuses, with OK
  /// in its dialog where it checks something, or where `picks` after Select All; `button` answers every box.
  /// Gives what the command told, and the boxes in `shown`.
  template <class During>
  std::string RunUnder(During&& during, UINT command, const Texts& names, bool picks, int button = IDYES,
                       std::vector<ShownMessage>* shown = nullptr) {
    painter_->Command(ID_REFRESH);
    for (const std::string& name : names) RefreshStatus("app/forms.kwl", name);
    painter_->SelectRows("app/forms.kwl", names);
    FinishRefresh();
    ExpectDialog([picks](DialogDriver& dialog) {
      if (picks && !dialog.IsEnabled(IDOK)) dialog.Click(kSelectAll);
      dialog.Click(dialog.IsEnabled(IDOK) ? IDOK : IDCANCEL);
    });
    AnswerEveryMessage(button);
    during([&] { painter_->Command(command); });
    AnswerEveryMessage(0);
    auto boxes = TakeMessages();
    if (shown) *shown = std::move(boxes);
    FinishRefresh();
    return TakeTold();
  }

  /// What the commands told since the last call: the lines of the log file, and those of the output pane,
  /// which reach the user also where the disk takes no more lines.
  std::string TakeTold() {
    std::string told = scc_.TakeLog();
    const std::vector<std::string> lines = OutputLines("Source Control");
    for (std::size_t i = std::min(shown_, lines.size()); i < lines.size(); ++i) told += lines[i] + "\r\n";
    shown_ = lines.size();
    return told;
  }

  SourceControlRig scc_;
  std::optional<PainterDriver> painter_;
  std::size_t shown_ = 0;
  const std::string edited_ = Window("w_main") + "// edited\r\n";
};

TEST_F(PainterSourceControl, AddsEntriesAsExportFilesAndRecordsTheirRevisions) {
  EXPECT_EQ(Revision("one\\forms.kwl"), "1.1");
  EXPECT_EQ(Revision("two\\views.kwl"), "1.1");
  EXPECT_THAT(scc_.archive().Find("one\\forms.kwg")->revisions.back().bytes, HasSubstr("w_main.srw"));
}

/// Behind the user's back his check-out has gone and a colleague has the file out, so that only the
/// provider's answer can tell that his own call failed.
void TakeTheCheckOutAway(const SourceControlRig& scc, const std::string& file) {
  scc.Self().client().Uncheckout(file);
  scc.Colleague("bob").CheckOut(file);
}

TEST_F(PainterSourceControl, ACheckInThatTheProviderRefusesChangesNothing) {
  for (const bool takenAway : {false, true}) {
    SCOPED_TRACE(takenAway ? "the check-out taken away" : "checked out");
    if (!takenAway) Run(ID_CHECK_OUT);  // The refused call of the first round leaves it checked out.
    PutEntries(TestPath("one\\forms.kwl"), {{"w_main.srw", edited_}});
    RefreshStatus();
    if (takenAway) {
      TakeTheCheckOutAway(scc_, "one\\w_main.srw");
      ExpectMessage("already exists in the local project path", IDOK);
    }
    RefuseEveryCall("SccCheckin");

    const std::string log = Run(ID_CHECK_IN);
    host::ResetProvider();

    EXPECT_THAT(log, AllOf(HasSubstr("Failed to check in"), Not(HasSubstr("successfully checked in")),
                           HasSubstr("Operation Completed")));
    EXPECT_EQ(Revision("one\\forms.kwl"), "1.1");
    EXPECT_EQ(scc_.archive().Find("one\\w_main.srw")->revisions.size(), 1u);
  }
}

TEST_F(PainterSourceControl, AnUndoThatTheProviderRefusesKeepsTheEdits) {
  for (const bool takenAway : {false, true}) {
    SCOPED_TRACE(takenAway ? "the check-out taken away" : "checked out");
    if (!takenAway) Run(ID_CHECK_OUT);  // The refused call of the first round leaves it checked out.
    PutEntries(TestPath("one\\forms.kwl"), {{"w_main.srw", edited_}});
    RefreshStatus();
    if (takenAway) TakeTheCheckOutAway(scc_, "one\\w_main.srw");
    RefuseEveryCall("SccUncheckout");

    EXPECT_THAT(Run(ID_UNDO_CHECK_OUT), HasSubstr("Undoing check out failed"));
    host::ResetProvider();
    EXPECT_EQ(EntryText("one\\forms.kwl", "w_main.srw"), edited_);
  }
}

TEST_F(PainterSourceControl, ARemovalThatTheProviderRefusesKeepsTheObjectList) {
  host::SetProviderResult("SccRemove", SccResult::AccessFailure, host::kEveryCall);
  ExpectMessage("WARNING:  This operation deletes all revision history", IDYES);

  EXPECT_THAT(Run(ID_REMOVE_FROM_SCC),
              AllOf(HasSubstr("Failed to remove"), Not(HasSubstr("Successfully removed"))));
  EXPECT_THAT(FileText("one\\forms.kwg").value_or(""), HasSubstr("w_main.srw"));
  EXPECT_THAT(scc_.archive().Find("one\\forms.kwg")->revisions.back().bytes, HasSubstr("w_main.srw"));
}

TEST_F(PainterSourceControl, ACheckOutThatDoesNotCompileIsUndoneOnCancel) {
  const auto before = EntryText("one\\forms.kwl", "w_main.srw");
  scc_.Colleague("bob").CheckIn("one\\w_main.srw", Window("w_main", "w_unknown"));
  RefreshStatus();
  ExpectMessage("failed to compile", IDCANCEL);

  EXPECT_THAT(Run(ID_CHECK_OUT), HasSubstr("Successfully reverted"));
  EXPECT_EQ(EntryText("one\\forms.kwl", "w_main.srw"), before);
  EXPECT_EQ(Revision("one\\forms.kwl"), "1.1");
  EXPECT_TRUE(scc_.archive().Find("one\\w_main.srw")->holders.empty());
}

TEST_F(PainterSourceControl, ASourceThatWasStoredButDidNotCompileKeepsItsRevision) {
  // Without a global type the source is stored, and the first pass fails on its declarations.
  const std::string broken = "not an object at all\r\n";
  for (const UINT command : {ID_CHECK_OUT, ID_GET_LATEST_VERSION}) {
    if (command == ID_GET_LATEST_VERSION) Run(ID_UNDO_CHECK_OUT);
    scc_.Colleague("bob").CheckIn("one\\w_main.srw", broken + Format("// %u\r\n", command));
    const std::string revision =
        scc_.archive().Find("one\\w_main.srw")->revisions.size() == 2 ? "1.2" : "1.3";
    RefreshStatus();
    ExpectMessage("failed to compile", IDOK);

    EXPECT_THAT(Run(command), HasSubstr("Compile/Import failure in Phase 1")) << command;
    EXPECT_THAT(EntryText("one\\forms.kwl", "w_main.srw"), testing::Optional(HasSubstr(broken))) << command;
    EXPECT_EQ(Revision("one\\forms.kwl"), revision) << command;
  }
}

TEST_F(PainterSourceControl, ACheckOutWithoutARollbackImageSaysThatItImportedNothing) {
  const auto before = EntryText("one\\forms.kwl", "w_main.srw");
  scc_.Colleague("bob").CheckIn("one\\w_main.srw", Window("w_main") + "// newer\r\n");
  RefreshStatus();
  // No folder for the images can be made below a temporary folder that does not exist.
  char temporary[MAX_PATH] = "";
  GetEnvironmentVariableA("TMP", temporary, sizeof temporary);
  SetEnvironmentVariableA("TMP", TestPath("gone\\temp").c_str());
  const ScopeExit restore([&] { SetEnvironmentVariableA("TMP", *temporary ? temporary : nullptr); });

  EXPECT_THAT(Run(ID_CHECK_OUT), HasSubstr("Unable to save the current version of"));
  // A check-out over the earlier source would have the user edit it and check it in over the newer one.
  EXPECT_TRUE(scc_.archive().Find("one\\w_main.srw")->holders.empty());
  EXPECT_EQ(EntryText("one\\forms.kwl", "w_main.srw"), before);
  EXPECT_EQ(Revision("one\\forms.kwl"), "1.1");
}

TEST_F(PainterSourceControl, ARollbackThatCannotBePutBackKeepsItsImage) {
  // The user's source no longer compiles either, so that its image cannot be imported again.
  const std::string own = Window("w_main", "w_lost");
  PutEntries(TestPath("one\\forms.kwl"), {{"w_main.srw", own}});
  scc_.Colleague("bob").CheckIn("one\\w_main.srw", Window("w_main", "w_unknown"));
  RefreshStatus();
  ExpectMessage("failed to compile", IDCANCEL);
  const std::string temp = TestPath("temp");
  ASSERT_TRUE(CreateDirectoryA(temp.c_str(), nullptr));
  char temporary[MAX_PATH] = "";
  GetEnvironmentVariableA("TMP", temporary, sizeof temporary);
  SetEnvironmentVariableA("TMP", temp.c_str());
  const ScopeExit restore([&] { SetEnvironmentVariableA("TMP", *temporary ? temporary : nullptr); });

  const std::string log = Run(ID_CHECK_OUT);

  EXPECT_THAT(log, testing::ContainsRegex("Compile/Import failure in Phase .*forms.kwl\\(w_main.srw\\)"))
      << log;
  Texts images;
  for (const FolderEntry& folder : ListFolder(temp).value_or(std::vector<FolderEntry>{})) {
    const std::string path = JoinPath(temp, folder.name);
    for (const FolderEntry& file : ListFolder(path).value_or(std::vector<FolderEntry>{}))
      images.push_back(ReadWholeFile(JoinPath(path, file.name)).value_or(""));
  }
  EXPECT_THAT(images, testing::ElementsAre(HasSubstr(own)));
}

TEST_F(PainterSourceControl, EntriesOfTheSameNameInTwoLibrariesAreEachPutBack) {
  const auto forms = EntryText("one\\forms.kwl", "w_main.srw");
  const auto views = EntryText("two\\views.kwl", "w_main.srw");
  for (const char* file : {"one\\w_main.srw", "two\\w_main.srw"})
    scc_.Colleague("bob").CheckIn(file, Window("w_main", "w_unknown"));
  RefreshStatus("app/forms.kwl");
  RefreshStatus("app/views.kwl");
  ExpectMessage("failed to compile", IDCANCEL);

  Run(ID_GET_LATEST_VERSION, "app");

  EXPECT_EQ(EntryText("one\\forms.kwl", "w_main.srw"), forms);
  EXPECT_EQ(EntryText("two\\views.kwl", "w_main.srw"), views);
  EXPECT_EQ(Revision("two\\views.kwl"), "1.1");
}

TEST_F(PainterSourceControl, RefreshesALibraryInTheBackgroundAndStaysUsable) {
  const auto sourceControl = CurrentSourceControl();
  StartAHeldRefresh();
  ASSERT_TRUE(WaitUntil(host::IsProviderCallHeld));
  HANDLE worker = nullptr;
  sourceControl->GetThreadHandle(&worker);
  ASSERT_TRUE(worker);

  // A second request while the first runs starts nothing, and the first stays known.
  painter_->tree().Select("app/views.kwl");
  ExpectDialog([](DialogDriver& dialog) { dialog.Click(IDOK); });
  painter_->Command(ID_REFRESH_STATUS);
  HANDLE recorded = nullptr;
  sourceControl->GetThreadHandle(&recorded);
  EXPECT_EQ(recorded, worker);
  EXPECT_THAT(painter_->list().Rows(), testing::Contains("w_main"));

  painter_->Close();
  host::ReleaseProviderCalls();
  EXPECT_EQ(WaitForSingleObject(worker, 10'000), WAIT_OBJECT_0);
}

/// A visible window of the test's thread that notes when it was last painted.
class PaintedWindow {
 public:
  PaintedWindow() {
    WNDCLASSA type{
        .lpfnWndProc = Procedure, .hInstance = GetModuleHandleA(nullptr), .lpszClassName = "KwPainted"};
    RegisterClassA(&type);
    window_ = CreateWindowA("KwPainted", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
    UpdateWindow(window_);
    paintedAt = 0;
  }
  ~PaintedWindow() { DestroyWindow(window_); }
  PaintedWindow(const PaintedWindow&) = delete;
  PaintedWindow& operator=(const PaintedWindow&) = delete;

  HWND window() const { return window_; }

  static inline std::atomic<ULONGLONG> paintedAt = 0;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    paintedAt = GetTickCount64();
    return 0;
  }

  HWND window_;
};

TEST_F(PainterSourceControl, ACommandWaitsABoundedTimeForABusyProviderAndPaintsMeanwhile) {
  StartAHeldRefresh();
  ASSERT_TRUE(WaitUntil(host::IsProviderCallHeld));
  host::TakeProviderJournal();
  painter_->SelectRows("app/forms.kwl", {"w_main"});
  const PaintedWindow painted;
  const ULONGLONG start = GetTickCount64();
  // Another program covers the window and goes, while the command waits.
  std::jthread uncovering([&] { InvalidateRect(painted.window(), nullptr, TRUE); });
  ExpectMessage("The source control provider is busy with another request, so Check Out was not started.");

  painter_->Command(ID_CHECK_OUT);
  const ULONGLONG end = GetTickCount64();
  uncovering.join();
  host::ReleaseProviderCalls();
  FinishRefresh();

  EXPECT_LT(end - start, 30'000u);
  const ULONGLONG paintedAt = PaintedWindow::paintedAt;
  EXPECT_TRUE(paintedAt >= start && paintedAt + 1000 < end) << paintedAt - start << " of " << end - start;
  EXPECT_THAT(host::TakeProviderJournal("SccCheckout"), testing::IsEmpty());
  EXPECT_TRUE(scc_.archive().Find("one\\w_main.srw")->holders.empty());
}

TEST_F(PainterSourceControl, LeavesAFileThatTheUserKeepsWhenTheSettingsDeleteGeneratedFiles) {
  SetWorkspaceValue("shop.kww", "SourceControl", "DelGenFiles", "1");
  Query<ISccSettings>(CurrentSourceControl())->Reload();
  PutEntries(TestPath("one\\forms.kwl"), {{"w_new.srw", Window("w_new")}, {"w_new.win", "compiled"}});
  MakeFile("one\\w_new.srw", "the user's own");
  SetFileAttributesA(TestPath("one\\w_new.srw").c_str(), FILE_ATTRIBUTE_READONLY);
  ExpectMessage("already exists in the local project path", IDCANCEL);

  EXPECT_THAT(Run(ID_ADD_TO_SCC, "app/forms.kwl"), HasSubstr("Unable to export"));
  EXPECT_EQ(FileText("one\\w_new.srw"), "the user's own");
  EXPECT_FALSE(scc_.archive().Find("one\\w_new.srw"));
}

/// Another program holds the local file open for writing, so that the module can neither replace it nor read
/// it, and the file keeps what it had: the start of an earlier export, cut off.
class HeldLocalFile {
 public:
  explicit HeldLocalFile(const std::string& path) {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (WriteWholeFile(path, kCutOff))
      file_ =
          KernelHandle(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
  }

  bool isHeld() const { return static_cast<bool>(file_); }

  static constexpr char kCutOff[] = "global type w_";

 private:
  KernelHandle file_;
};

TEST_F(PainterSourceControl, AddsNoEntryWhoseExportFileCouldNotBeWritten) {
  PutEntries(TestPath("one\\forms.kwl"), {{"w_new.srw", Window("w_new")}, {"w_new.win", "compiled"}});
  const HeldLocalFile held(TestPath("one\\w_new.srw"));
  ASSERT_TRUE(held.isHeld());

  const std::string log = Run(ID_ADD_TO_SCC, "app/forms.kwl");

  EXPECT_THAT(log, AllOf(HasSubstr("Unable to export " + TestPath("one\\w_new.srw")),
                         Not(HasSubstr("w_new.srw version"))));
  EXPECT_FALSE(scc_.archive().Find("one\\w_new.srw"));
  EXPECT_THAT(FileText("one\\forms.kwg").value_or(""), Not(HasSubstr("w_new.srw")));
}

TEST_F(PainterSourceControl, ComparesNoEntryWhoseExportFileCouldNotBeWritten) {
  PutEntries(TestPath("one\\forms.kwl"), {{"w_main.srw", edited_}});
  const HeldLocalFile held(TestPath("one\\w_main.srw"));
  ASSERT_TRUE(held.isHeld());
  host::TakeProviderJournal();

  painter_->SelectRows("app/forms.kwl", {"w_main"});
  FinishRefresh();
  painter_->Command(ID_SHOW_DIFFERENCES);

  EXPECT_THAT(host::TakeProviderJournal("SccDiff"), testing::IsEmpty());
  EXPECT_EQ(FileText("one\\w_main.srw"), HeldLocalFile::kCutOff);
}

TEST_F(PainterSourceControl, OffersNoObjectOfAnObjectListThatLiesOutsideTheLocalRoot) {
  scc_.Colleague("bob").CheckIn("one\\forms.kwg",
                                "@begin Libraries\r\n \"one\\\\forms.kwl\" \"\";\r\n@end;\r\n"
                                "@begin Objects\r\n \"one\\\\w_main.srw\" \"one\\\\forms.kwl\";\r\n"
                                " \"..\\\\away\\\\w_away.srw\" \"..\\\\away\\\\away.kwl\";\r\n@end;\r\n");
  // Refresh Status offers every object of the list, whatever the archive holds.
  for (const UINT command : {ID_GET_LATEST_VERSION, ID_REFRESH_STATUS}) {
    Texts offered;
    painter_->tree().Select("app/forms.kwl");
    FinishRefresh();
    ExpectDialog([&offered, command](DialogDriver& dialog) {
      offered = dialog.Lines(kFilesList);
      // Nothing is checked for Get, since the user has the latest of w_main already, so OK waits.
      if (command == ID_GET_LATEST_VERSION) {
        EXPECT_FALSE(dialog.IsEnabled(IDOK));
      }
      dialog.Click(IDCANCEL);
    });
    painter_->Command(command);
    FinishRefresh();

    EXPECT_THAT(offered, testing::Contains(HasSubstr("(w_main.srw)"))) << command;
    EXPECT_THAT(offered, testing::Not(testing::Contains(HasSubstr("away")))) << command;
    EXPECT_FALSE(IsDirectory(TestPath("..\\away")));
  }
}

/// For every n, with the n-th call of the provider failing: the library keeps the user's source, and records
/// a revision only when the archive holds that source under it.
TEST_F(PainterSourceControl, ACheckInKeepsTheSourceAndItsRevisionTogetherWhateverCallFails) {
  int round = 0;
  const auto story = [&](auto& fault) {
    const std::string name = Format("w_try%d", ++round);
    const std::string file = "one\\" + name + ".srw";
    const std::string edited = Window(name) + "// edited\r\n";
    PutEntries(TestPath("one\\forms.kwl"), {{name + ".srw", edited}, {name + ".win", "compiled"}});
    scc_.Self().Add(file, Window(name));
    scc_.Self().CheckOut(file);
    vm_LibEntrySetSccVersion(pool(), TestPath("one\\forms.kwl").c_str(), (name + ".srw").c_str(), "1.1");
    painter_->Command(ID_REFRESH);
    RefreshStatus("app/forms.kwl", name);
    ExpectDialog([](DialogDriver& dialog) { dialog.Click(IDOK); });

    // A file that cannot be opened to be written counts as protected, and the user is asked to overwrite it.
    AnswerEveryMessage(IDOK);
    fault.During([&] { painter_->Command(ID_CHECK_IN); });
    AnswerEveryMessage(0);
    FinishRefresh();
    const std::string log = TakeTold();

    EXPECT_EQ(EntryText("one\\forms.kwl", name + ".srw"), edited);
    const auto archived = scc_.archive().Find(file);
    const std::string revision = Revision("one\\forms.kwl", name);
    EXPECT_TRUE(revision == "1.1" || revision == archived->version()) << revision;
    // Where the archive did not take the edit, no check-in is reported.
    if (archived->revisions.size() == 1) {
      EXPECT_THAT(log, Not(HasSubstr("uccessfully checked in"))) << log;
    }
    if (revision != "1.1") {
      EXPECT_THAT(archived->revisions.back().bytes, HasSubstr("// edited"));
    } else if (fault.happened()) {
      EXPECT_THAT(log, testing::AnyOf(HasSubstr("ail"), HasSubstr("ancel"), HasSubstr("Unable"))) << log;
    }
  };
  UnderEveryFault({}, story, {kProviderFaults, kLibraryFaultsAfterEffect, kFileFaultsAfterEffect});
  // Above, a fault reaches the probe and the queries; here it is the check-in call itself.
  for (const SccResult answer : {SccResult::AccessFailure, SccResult::Cancelled})
    ForEveryCallOf("SccCheckinEx", answer, story);
}

std::string FaultKindName(const testing::TestParamInfo<FaultKind>& info) {
  const auto [kind, timing] = info.param;
  return std::string(kind == CallKind::Provider ? "Provider"
                     : kind == CallKind::File   ? "File"
                                                : "Library") +
         (timing == FaultTiming::AfterEffect ? "AfterEffect" : "");
}

/// The kind of call that fails, and when, each a test of its own so that each stays well inside a test's
/// time.
class PainterSourceControlGet : public PainterSourceControl, public testing::WithParamInterface<FaultKind> {};

/// The same for a newer revision that the user gets: the source and the revision are both old or both new, or
/// the log says that the library could not record the revision. A library call that fails after its effect
/// leaves what it did, so that the entry never ends without one unless the calls after it fail too.
TEST_P(PainterSourceControlGet, AGetKeepsTheSourceAndItsRevisionTogetherWhateverCallFails) {
  int round = 0;
  const bool afterEffect = GetParam().timing == FaultTiming::AfterEffect;
  const auto story = [&](auto& fault) {
    const std::string name = Format("w_get%d", ++round);
    const std::string file = "one\\" + name + ".srw";
    PutEntries(TestPath("one\\forms.kwl"), {{name + ".srw", Window(name)}, {name + ".win", "compiled"}});
    scc_.Self().Add(file, Window(name));
    vm_LibEntrySetSccVersion(pool(), TestPath("one\\forms.kwl").c_str(), (name + ".srw").c_str(), "1.1");
    scc_.Colleague("bob").CheckIn(file, Window(name) + "// newer\r\n");
    painter_->Command(ID_REFRESH);
    RefreshStatus("app/forms.kwl", name);
    ExpectDialog([](DialogDriver& dialog) { dialog.Click(IDOK); });

    const std::set<std::string> folders = RollbackFolders();
    AnswerEveryMessage(IDOK);
    fault.During([&] { painter_->Command(ID_GET_LATEST_VERSION); });
    AnswerEveryMessage(0);
    FinishRefresh();
    const std::string log = TakeTold();
    // With the fetch kept, no source from before is needed any more; a disk that refuses every delete may
    // keep it.
    if (!fault.persists() || fault.kind() != CallKind::File) {
      for (const std::string& folder : RollbackFolders())
        EXPECT_TRUE(folders.contains(folder)) << folder << " is left";
    }

    const auto source = EntryText("one\\forms.kwl", name + ".srw");
    const std::string revision = Revision("one\\forms.kwl", name);
    EXPECT_THAT(source,
                testing::AnyOf(testing::Optional(Window(name)), testing::Optional(HasSubstr("// newer"))))
        << log;
    if (revision == "1.2") {
      EXPECT_THAT(source, testing::Optional(HasSubstr("// newer")));
    } else if (revision.empty()) {
      // A call that fails after its effect leaves it done, unless every later one fails too: then the library
      // may not tell which source it holds, and keeps no revision for either.
      EXPECT_TRUE(!afterEffect || fault.persists()) << log;
      if (!fault.persists()) {
        EXPECT_THAT(source, testing::Optional(HasSubstr("// newer")));
      }
      EXPECT_THAT(log, testing::AnyOf(HasSubstr("Unable to record the source control versions"),
                                      HasSubstr("Unable to tell whether " + TestPath("one\\forms.kwl") + "(" +
                                                name + ".srw) holds its earlier source")))
          << log;
    } else if (source != Window(name)) {
      EXPECT_EQ(revision, "1.1");
      EXPECT_THAT(log,
                  HasSubstr("Unable to record the source control versions in " + TestPath("one\\forms.kwl")))
          << log;
    }
    if (revision != "1.2") {
      EXPECT_THAT(log, Not(HasSubstr(name + ".srw) version 1.2"))) << log;
    }
    if (!fault.persists() || revision == "1.2") return;
    // Once the calls work again, the repeat after a refresh gets what the failure left undone.
    const std::string repeated =
        RunUnder([](auto&& get) { get(); }, ID_GET_LATEST_VERSION, {name}, true, IDOK);
    EXPECT_THAT(EntryText("one\\forms.kwl", name + ".srw"), testing::Optional(HasSubstr("// newer")))
        << log << repeated;
    EXPECT_EQ(Revision("one\\forms.kwl", name), "1.2") << log << repeated;
  };
  UnderEveryFault({}, story, {GetParam()});
}

INSTANTIATE_TEST_SUITE_P(EachKind, PainterSourceControlGet,
                         testing::Values(kProviderFaults, kLibraryFaults, kLibraryFaultsAfterEffect,
                                         kFileFaultsAfterEffect),
                         FaultKindName);

/// Where the log says that an entry's earlier source waits, or empty.
std::string EarlierSourceNamedIn(const std::string& log, const std::string& entry) {
  const std::string said = "earlier source of " + entry + ". It is kept in ";
  const std::size_t start = log.find(said);
  if (start == std::string::npos) return {};
  const std::size_t path = start + said.size();
  return log.substr(path, log.find_first_of("\r\n", path) - path);
}

/// The user's answer when a fetched source does not compile: OK keeps it, Cancel undoes the fetch. The
/// answers, and the kinds of call that fail, are tests of their own, so that each stays well inside a test's
/// time.
class PainterSourceControlCompileFailure : public PainterSourceControl,
                                           public testing::WithParamInterface<std::tuple<int, FaultKind>> {};

/// A newer source that is stored and does not compile, fetched by Get or Check Out, which the user keeps or
/// has undone: whatever call fails, the entry ends with the old source and the old revision, the new source
/// and the new revision, or no revision, unless the log says that the library could not record it; a source
/// refused by Cancel stays only where the log names the file that holds the earlier one; and the log names a
/// revision only where it was recorded.
TEST_P(PainterSourceControlCompileFailure, AFetchKeepsTheSourceAndItsRevisionTogetherWhateverCallFails) {
  const int answer = std::get<0>(GetParam());
  const FaultKind faults = std::get<1>(GetParam());
  int round = 0;
  for (const UINT command : {ID_GET_LATEST_VERSION, ID_CHECK_OUT}) {
    SCOPED_TRACE(Format("command %u", command));
    UnderEveryFault(
        {},
        [&](auto& fault) {
          const std::string name = Format("w_back%d", ++round);
          const std::string file = "one\\" + name + ".srw";
          PutEntries(TestPath("one\\forms.kwl"),
                     {{name + ".srw", Window(name)}, {name + ".win", "compiled"}});
          scc_.Self().Add(file, Window(name));
          vm_LibEntrySetSccVersion(pool(), TestPath("one\\forms.kwl").c_str(), (name + ".srw").c_str(),
                                   "1.1");
          // Stored, and then refused by the compile, so that the user is asked whether to keep it.
          scc_.Colleague("bob").CheckIn(file, "not an object at all\r\n// newer\r\n");
          painter_->Command(ID_REFRESH);
          RefreshStatus("app/forms.kwl", name);
          ExpectDialog([](DialogDriver& dialog) { dialog.Click(dialog.IsEnabled(IDOK) ? IDOK : IDCANCEL); });

          AnswerEveryMessage(answer);
          fault.During([&] { painter_->Command(command); });
          AnswerEveryMessage(0);
          const bool asked = std::ranges::any_of(TakeMessages(), [](const ShownMessage& message) {
            return message.text.find("failed to compile") != std::string::npos;
          });
          FinishRefresh();
          const std::string log = TakeTold();

          const std::string library = TestPath("one\\forms.kwl");
          const auto source = EntryText("one\\forms.kwl", name + ".srw");
          const std::string revision = Revision("one\\forms.kwl", name);
          if (asked && answer == IDCANCEL && source != Window(name)) {
            const std::string kept = EarlierSourceNamedIn(log, library + "(" + name + ".srw)");
            EXPECT_THAT(FileText(kept), testing::Optional(HasSubstr(Window(name)))) << log;
          }
          if (revision == "1.1" && source != Window(name)) {
            EXPECT_THAT(source, testing::Optional(HasSubstr("// newer"))) << log;
            EXPECT_THAT(log, HasSubstr("Unable to record the source control versions in " + library)) << log;
          } else if (revision.empty()) {
            // Where every later call fails too, the library may not tell which source it holds.
            EXPECT_TRUE(source) << log;
            if (!fault.persists()) {
              EXPECT_THAT(source, testing::Optional(HasSubstr("// newer"))) << log;
            }
            EXPECT_THAT(log, HasSubstr("Unable to")) << log;
          } else if (revision != "1.1") {
            EXPECT_THAT(source, testing::Optional(HasSubstr("// newer"))) << revision << "\n" << log;
            EXPECT_EQ(revision, "1.2");
          }
          if (revision != "1.2") {
            EXPECT_THAT(log, Not(HasSubstr(name + ".srw) version 1.2"))) << log;
          }
        },
        {faults});
  }
}

/// The modes in which the calls after the failed one fail too.
constexpr std::initializer_list<FaultMode> kLastingModes = {FaultMode::Persistent, FaultMode::LostShare};

/// The user's answer when a fetched source does not compile, and whether it compiles: each a test of its own.
class PainterSourceControlLastingGet : public PainterSourceControl,
                                       public testing::WithParamInterface<std::tuple<int, bool>> {};

/// A newer source fetched by Get Latest Version, one that compiles and one that is stored and does not, while
/// the library's calls fail from one on and go on failing: the entry ends with its old source or the new one,
/// with a revision only beside its own source unless the log says that the library could not record it; a
/// source refused by Cancel stays only where the log names the file that holds the earlier one; and once the
/// library works again, the repeat of the command after a refresh finishes it.
TEST_P(PainterSourceControlLastingGet, AGetUnderALibraryThatGoesOnFailingKeepsSourceAndRevisionTogether) {
  const auto [answer, compiles] = GetParam();
  int round = 0;
  {
    const char* newer = compiles ? "// newer\r\n" : "not an object at all\r\n// newer\r\n";
    const auto story = [&](Fault& fault) {
      const std::string name = Format("w_lasting%d", ++round);
      const std::string file = "one\\" + name + ".srw";
      const std::string entry = TestPath("one\\forms.kwl") + "(" + name + ".srw)";
      const std::string original = Window(name);
      const std::string fetched = std::string(newer).starts_with("//") ? Window(name) + newer : newer;
      PutEntries(TestPath("one\\forms.kwl"), {{name + ".srw", original}, {name + ".win", "compiled"}});
      scc_.Self().Add(file, original);
      vm_LibEntrySetSccVersion(pool(), TestPath("one\\forms.kwl").c_str(), (name + ".srw").c_str(), "1.1");
      scc_.Colleague("bob").CheckIn(file, fetched);
      const auto runGet = [&](int button, bool picks, auto&& during) {
        std::vector<ShownMessage> shown;
        std::string told = RunUnder(during, ID_GET_LATEST_VERSION, {name}, picks, button, &shown);
        const bool asked = std::ranges::any_of(shown, [](const ShownMessage& message) {
          return message.text.find("failed to compile") != std::string::npos;
        });
        return std::pair(std::move(told), asked);
      };
      const auto [log, asked] = runGet(answer, false, [&](auto&& get) { fault.During(get); });

      const auto source = EntryText("one\\forms.kwl", name + ".srw");
      const std::string revision = Revision("one\\forms.kwl", name);
      EXPECT_TRUE(source == original || source == fetched) << log;
      if (revision == "1.2") {
        EXPECT_EQ(source, fetched) << log;
      } else if (source != original) {
        EXPECT_THAT(
            log, HasSubstr("Unable to record the source control versions in " + TestPath("one\\forms.kwl")))
            << revision << "\n"
            << log;
      }
      if (revision != "1.2") {
        EXPECT_THAT(log, Not(HasSubstr(name + ".srw) version 1.2"))) << log;
      }
      // A source that the user refused may stay only where the log names the file that keeps his own.
      if (asked && answer == IDCANCEL && source != original) {
        const std::string kept = EarlierSourceNamedIn(log, entry);
        EXPECT_THAT(FileText(kept), testing::Optional(HasSubstr(original))) << log;
        return;
      }
      if (!fault.persists()) return;
      const auto repeated = runGet(IDOK, true, [](auto&& get) { get(); });
      EXPECT_EQ(EntryText("one\\forms.kwl", name + ".srw"), fetched) << repeated.first;
      EXPECT_EQ(Revision("one\\forms.kwl", name), "1.2") << repeated.first;
    };
    ForEveryFault(CallKind::Library, kLastingModes, story);
  }
}

std::string LastingGetName(const testing::TestParamInfo<std::tuple<int, bool>>& info) {
  return std::string(std::get<0>(info.param) == IDOK ? "Kept" : "Undone") +
         (std::get<1>(info.param) ? "Compiling" : "NotCompiling");
}

INSTANTIATE_TEST_SUITE_P(EachAnswer, PainterSourceControlLastingGet,
                         testing::Combine(testing::Values(IDOK, IDCANCEL), testing::Bool()), LastingGetName);

/// The kind of call that fails, each a test of its own.
class PainterSourceControlLastingCheckOut : public PainterSourceControl,
                                            public testing::WithParamInterface<CallKind> {};

/// A newer source checked out while the library's, the disk's or the provider's calls fail from one on and go
/// on failing: an entry left checked out holds the archive's source, or the log says that it may be checked
/// out over its earlier one; a revision stands only beside its own source; and once the calls work again,
/// the repeat after a refresh finishes the command, or Get Latest Version does where the log said so.
TEST_P(PainterSourceControlLastingCheckOut,
       ACheckOutUnderCallsThatGoOnFailingLeavesNoCheckOutOverTheEarlierSourceUnsaid) {
  int round = 0;
  const std::string library = TestPath("one\\forms.kwl");
  const auto story = [&](Fault& fault) {
    const std::string name = Format("w_out%d", ++round);
    const std::string file = "one\\" + name + ".srw";
    const std::string entry = library + "(" + name + ".srw)";
    const std::string original = Window(name);
    const std::string newer = Window(name) + "// newer\r\n";
    PutEntries(library, {{name + ".srw", original}, {name + ".win", "compiled"}});
    scc_.Self().Add(file, original);
    vm_LibEntrySetSccVersion(pool(), library.c_str(), (name + ".srw").c_str(), "1.1");
    scc_.Colleague("bob").CheckIn(file, newer);
    // A fault may leave the dialog with nothing to check; after it, the user picks the entry himself.
    bool picks = false;
    const auto runCommand = [&](UINT command, auto&& during) {
      return RunUnder(during, command, {name}, picks);
    };
    const auto isHeld = [&] { return scc_.archive().Find(file)->holders.contains(SourceControlRig::kUser); };
    const std::string log = runCommand(ID_CHECK_OUT, [&](auto&& command) { fault.During(command); });

    const auto source = EntryText("one\\forms.kwl", name + ".srw");
    const std::string revision = Revision("one\\forms.kwl", name);
    EXPECT_TRUE(source == original || source == newer) << log;
    const bool told = log.find(entry + " may be checked out over an earlier source") != std::string::npos;
    if (isHeld() && source != newer) {
      EXPECT_TRUE(told) << log;
    }
    if (revision == "1.2") {
      EXPECT_EQ(source, newer) << log;
    } else if (revision == "1.1" && source != original) {
      EXPECT_THAT(log, HasSubstr("Unable to record the source control versions in " + library)) << log;
    }
    if (revision != "1.2") {
      EXPECT_THAT(log, Not(HasSubstr(name + ".srw) version 1.2"))) << log;
    }
    if (!fault.persists()) return;
    const bool wasHeld = isHeld();
    picks = true;
    std::string repeated;
    if (wasHeld && (source != newer || revision != "1.2"))
      repeated = runCommand(ID_GET_LATEST_VERSION, [](auto&& command) { command(); });
    else if (!wasHeld)
      repeated = runCommand(ID_CHECK_OUT, [](auto&& command) { command(); });
    EXPECT_TRUE(isHeld()) << log << repeated;
    EXPECT_EQ(EntryText("one\\forms.kwl", name + ".srw"), newer) << log << repeated;
    EXPECT_EQ(Revision("one\\forms.kwl", name), "1.2") << log << repeated;
  };
  ForEveryFault(GetParam(), kLastingModes, story);
}

std::string KindName(const testing::TestParamInfo<CallKind>& info) {
  return info.param == CallKind::Provider ? "Provider" : info.param == CallKind::File ? "File" : "Library";
}

INSTANTIATE_TEST_SUITE_P(EachKind, PainterSourceControlLastingCheckOut,
                         testing::Values(CallKind::Library, CallKind::File, CallKind::Provider), KindName);

/// An edited check-out undone while the provider's calls fail from one on and go on failing: an entry that is
/// no longer checked out keeps the user's edits only where the log says so, one still checked out keeps
/// them, and once the provider works again the repeat after a refresh finishes the command, or Get Latest
/// Version does where the log said so.
TEST_F(PainterSourceControl, AnUndoUnderAProviderThatGoesOnFailingLeavesNoEditWithoutItsCheckOutUnsaid) {
  int round = 0;
  const std::string library = TestPath("one\\forms.kwl");
  const auto story = [&](Fault& fault) {
    const std::string name = Format("w_undo%d", ++round);
    const std::string file = "one\\" + name + ".srw";
    const std::string entry = library + "(" + name + ".srw)";
    const std::string original = Window(name);
    const std::string edited = Window(name) + "// edited\r\n";
    scc_.Self().Add(file, original);
    scc_.Self().CheckOut(file);
    PutEntries(library, {{name + ".srw", edited}, {name + ".win", "compiled"}});
    vm_LibEntrySetSccVersion(pool(), library.c_str(), (name + ".srw").c_str(), "1.1");
    // A fault may leave the dialog with nothing to check; after it, the user picks the entry himself.
    bool picks = false;
    const auto runCommand = [&](UINT command, auto&& during) {
      return RunUnder(during, command, {name}, picks);
    };
    const auto isHeld = [&] { return scc_.archive().Find(file)->holders.contains(SourceControlRig::kUser); };
    const std::string log = runCommand(ID_UNDO_CHECK_OUT, [&](auto&& command) { fault.During(command); });

    const auto source = EntryText("one\\forms.kwl", name + ".srw");
    EXPECT_TRUE(source == original || source == edited) << log;
    if (isHeld()) {
      EXPECT_EQ(source, edited) << log;
    } else if (source == edited) {
      // Either the undo is in doubt, or the archive's source could not be fetched to replace the edits.
      EXPECT_THAT(log, testing::AnyOf(HasSubstr("The check out of " + entry + " may have been undone"),
                                      HasSubstr("Unable to get latest version of " + TestPath(file))))
          << log;
    }
    EXPECT_EQ(Revision("one\\forms.kwl", name), "1.1");
    if (!fault.persists() || (!isHeld() && source == original)) return;
    picks = true;
    const std::string repeated =
        runCommand(isHeld() ? ID_UNDO_CHECK_OUT : ID_GET_LATEST_VERSION, [](auto&& command) { command(); });
    EXPECT_FALSE(isHeld()) << repeated;
    EXPECT_EQ(EntryText("one\\forms.kwl", name + ".srw"), original) << log << repeated;
  };
  ForEveryFault(CallKind::Provider, kLastingModes, story);
}

std::string CompileFailureName(const testing::TestParamInfo<std::tuple<int, FaultKind>>& info) {
  const auto [answer, faults] = info.param;
  return std::string(answer == IDOK ? "Kept" : "Undone") +
         FaultKindName(testing::TestParamInfo<FaultKind>(faults, info.index));
}

INSTANTIATE_TEST_SUITE_P(EachAnswer, PainterSourceControlCompileFailure,
                         testing::Combine(testing::Values(IDOK, IDCANCEL),
                                          testing::Values(kLibraryFaults, kLibraryFaultsAfterEffect,
                                                          kFileFaultsAfterEffect)),
                         CompileFailureName);

/// A colleague's new w_new, which the user's library does not hold yet, is checked out beside a w_main that
/// no longer compiles, and the user cancels: whatever call fails, an entry whose check-out the provider shows
/// undone is not logged as checked out, and keeps a source with its own revision.
TEST_F(PainterSourceControl, AnUndoneCheckOutOfAnEntryWithoutSourceIsNotLoggedAsCheckedOut) {
  const std::string library = TestPath("one\\forms.kwl");
  const std::string original = *EntryText("one\\forms.kwl", "w_main.srw");
  scc_.Colleague("bob").Add("one\\w_new.srw", Window("w_new"));
  scc_.Colleague("bob").CheckIn("one\\forms.kwg",
                                "@begin Libraries\r\n \"one\\\\forms.kwl\" \"\";\r\n@end;\r\n"
                                "@begin Objects\r\n \"one\\\\w_main.srw\" \"one\\\\forms.kwl\";\r\n"
                                " \"one\\\\w_new.srw\" \"one\\\\forms.kwl\";\r\n@end;\r\n");
  Run(ID_GET_LATEST_VERSION, "app/forms.kwl");
  int round = 0;
  ForEveryFault(CallKind::Library, FaultTiming::AfterEffect, [&](Fault& fault) {
    if (EntryText("one\\forms.kwl", "w_new.srw")) RemoveEntries(library, {"w_new.srw"});
    PutEntries(library, {{"w_main.srw", original}});
    vm_LibEntrySetSccVersion(pool(), library.c_str(), "w_main.srw", "1.1");
    scc_.Colleague("bob").CheckIn("one\\w_main.srw", Window("w_main", Format("w_unknown%d", ++round)));
    painter_->Command(ID_REFRESH);
    RefreshStatus();
    painter_->tree().Select("app/forms.kwl");
    FinishRefresh();
    ExpectDialog([](DialogDriver& dialog) { dialog.Click(dialog.IsEnabled(IDOK) ? IDOK : IDCANCEL); });

    AnswerEveryMessage(IDCANCEL);
    fault.During([&] { painter_->Command(ID_CHECK_OUT); });
    AnswerEveryMessage(0);
    TakeMessages();
    FinishRefresh();
    const std::string log = scc_.TakeLog();

    for (const char* name : {"w_new", "w_main"}) {
      const std::string file = Format("one\\%s.srw", name);
      const auto archived = scc_.archive().Find(file);
      const bool isHeld = archived->holders.contains(SourceControlRig::kUser);
      const auto source = EntryText("one\\forms.kwl", Format("%s.srw", name));
      const std::string revision = Revision("one\\forms.kwl", name);
      if (!isHeld) {
        EXPECT_THAT(log, Not(HasSubstr(Format("checked out %s(%s.srw)", library, name)))) << name << "\n"
                                                                                          << log;
      }
      if (!revision.empty()) {
        ASSERT_TRUE(source) << name;
        const std::size_t number = std::stoul(revision.substr(revision.find('.') + 1));
        ASSERT_LE(number, archived->revisions.size()) << revision;
        EXPECT_THAT(archived->revisions[number - 1].bytes, HasSubstr(*source)) << name << " " << revision;
      }
      if (isHeld) scc_.Self().client().Uncheckout(file);
    }
  });
}

TEST_F(PainterSourceControl, EndsItsLogWithWhatBecameOfTheProviderCall) {
  const struct {
    const char* function;
    SccResult result;
    UINT command;
    std::string closing;
  } cases[] = {
      {"SccGet", SccResult::AccessFailure, ID_GET_LATEST_VERSION, "Operation failed"},
      // The provider's own words, which a script that reads the log may look for.
      {"SccGet", SccResult::NoSuchVersion, ID_GET_LATEST_VERSION,
       "The version or date/time given for " + TestPath("one\\w_main.srw") + " is not valid.\r\n"},
      {"SccGet", SccResult::Cancelled, ID_GET_LATEST_VERSION, "Operation cancelled"},
      {"SccCheckin", SccResult::Cancelled, ID_CHECK_IN, "Operation cancelled"},
      {"SccUncheckout", SccResult::Cancelled, ID_UNDO_CHECK_OUT, "Operation cancelled"},
  };
  // Out of date for the first two, checked out with an edit for the others.
  const auto source = EntryText("one\\forms.kwl", "w_main.srw");
  scc_.Colleague("bob").CheckIn("one\\w_main.srw", Window("w_main") + "// newer\r\n");
  RefreshStatus();
  for (const auto& [function, result, command, closing] : cases) {
    if (command == ID_CHECK_IN &&
        !scc_.archive().Find("one\\w_main.srw")->holders.contains(SourceControlRig::kUser)) {
      Run(ID_CHECK_OUT);
      PutEntries(TestPath("one\\forms.kwl"), {{"w_main.srw", edited_}});
    }
    const auto before = EntryText("one\\forms.kwl", "w_main.srw");
    const std::string revision = Revision("one\\forms.kwl");
    RefuseEveryCall(function, result);
    const std::string log = Run(command);
    host::ResetProvider();

    EXPECT_THAT(
        log, AllOf(HasSubstr(closing), Not(HasSubstr("Successful")), Not(HasSubstr("Operation Completed"))))
        << function;
    EXPECT_EQ(EntryText("one\\forms.kwl", "w_main.srw"), before) << function;
    EXPECT_EQ(Revision("one\\forms.kwl"), revision) << function;
  }
  EXPECT_NE(EntryText("one\\forms.kwl", "w_main.srw"), source);
}

/// Opens the user's w_main of forms.kwl in a painter; it closes with the scope.
class OpenInPainter {
 public:
  explicit OpenInPainter(const PainterDriver& painter) {
    AnswerEveryMessage(IDYES);  // It opens even though it is not checked out.
    painter.SelectRows("app/forms.kwl", {"w_main"});
    painter.list().DoubleClick("w_main");
    AnswerEveryMessage(0);
    const auto shown = ShownSources();
    if (!shown.empty()) window_ = shown.front().window;
  }
  ~OpenInPainter() {
    if (window_) SendMessageA(window_, WM_CLOSE, 0, 0);
  }
  OpenInPainter(const OpenInPainter&) = delete;
  OpenInPainter& operator=(const OpenInPainter&) = delete;

  bool isOpen() const { return window_ != nullptr; }

 private:
  HWND window_ = nullptr;
};

TEST_F(PainterSourceControl, NoCommandReplacesAnEntryThatIsOpenInAPainter) {
  const struct {
    UINT command;
    const char* function;
  } cases[] = {
      {ID_GET_LATEST_VERSION, "SccGet"},
      {ID_CHECK_OUT, "SccCheckout"},
      {ID_UNDO_CHECK_OUT, "SccUncheckout"},
  };
  scc_.Colleague("bob").CheckIn("one\\w_main.srw", Window("w_main") + "// newer\r\n");
  RefreshStatus();
  for (const auto& [command, function] : cases) {
    if (command == ID_UNDO_CHECK_OUT) {
      Run(ID_CHECK_OUT);
      PutEntries(TestPath("one\\forms.kwl"), {{"w_main.srw", edited_}});
      RefreshStatus();
    }
    const auto before = EntryText("one\\forms.kwl", "w_main.srw");
    const OpenInPainter open(*painter_);
    ASSERT_TRUE(open.isOpen());
    host::TakeProviderJournal();
    ExpectMessage("Cannot proceed with");

    Run(command);

    EXPECT_EQ(EntryText("one\\forms.kwl", "w_main.srw"), before) << function;
    EXPECT_THAT(host::TakeProviderJournal(function), testing::IsEmpty()) << function;
    EXPECT_THAT(host::TakeProviderJournal(std::string(function) + "Ex"), testing::IsEmpty()) << function;
  }
}

TEST_F(PainterSourceControl, ACancelledCheckOutKeepsTheArchivesSourceWhereTheUndoFails) {
  const std::string broken = Window("w_main", "w_unknown");
  scc_.Colleague("bob").CheckIn("one\\w_main.srw", broken);
  RefreshStatus();
  RefuseEveryCall("SccUncheckout");
  ExpectMessage("failed to compile", IDCANCEL);

  const std::string log = Run(ID_CHECK_OUT);

  EXPECT_THAT(log, AllOf(HasSubstr("Undoing check out failed for " + TestPath("one\\forms.kwl")),
                         Not(HasSubstr("Successfully reverted"))))
      << log;
  EXPECT_TRUE(scc_.archive().Find("one\\w_main.srw")->holders.contains(SourceControlRig::kUser));
  EXPECT_THAT(EntryText("one\\forms.kwl", "w_main.srw"), testing::Optional(HasSubstr("w_unknown")));
  EXPECT_NE(Revision("one\\forms.kwl"), "1.1");
}

TEST_F(PainterSourceControl, AnUndoOfAFileThatLeftTheArchiveKeepsTheEdits) {
  Run(ID_CHECK_OUT);
  PutEntries(TestPath("one\\forms.kwl"), {{"w_main.srw", edited_}});
  RefreshStatus();
  ASSERT_TRUE(scc_.archive().Remove("one\\w_main.srw"));

  const std::string log = Run(ID_UNDO_CHECK_OUT);

  EXPECT_THAT(log, AllOf(HasSubstr("Undoing check out failed"), Not(HasSubstr("Successfully reverted"))));
  EXPECT_EQ(EntryText("one\\forms.kwl", "w_main.srw"), edited_);
}

TEST_F(PainterSourceControl, AGetThatIsRolledBackIsNotPassedOffAsTheLatest) {
  scc_.Colleague("bob").CheckIn("one\\w_main.srw", Window("w_main", "w_unknown"));
  RefreshStatus();
  ExpectMessage("failed to compile", IDCANCEL);

  const std::string log = Run(ID_GET_LATEST_VERSION);

  EXPECT_THAT(log, AllOf(HasSubstr("Successfully reverted"), Not(HasSubstr("Successful get of"))));
  EXPECT_EQ(Revision("one\\forms.kwl"), "1.1");
  SccStatus status = kSccInvalid;
  CurrentSourceControl()->PeekStatus(TestPath("one\\w_main.srw").c_str(), &status, nullptr);
  EXPECT_TRUE(status != kSccInvalid && (status & kSccOutOfDate)) << status;
}

TEST_F(PainterSourceControl, AGetThatCannotMakeAMissingLibraryLeavesNoHalfMadeOne) {
  const std::string library = TestPath("one\\forms.kwl");
  scc_.Colleague("bob").CheckIn("one\\w_main.srw", Window("w_main") + "// newer\r\n");
  RefreshStatus();
  ASSERT_TRUE(RemoveFile(library));
  // The store writes the start of the new library and then fails, as where the disk fills.
  host::host_SetLibraryCreateCut(16);
  ExpectMessage("Import file name could not be found", IDOK);
  ExpectMessage("failed to compile", IDCANCEL);
  ExpectDialog([](DialogDriver& dialog) { dialog.Click(IDOK); });
  painter_->Command(ID_GET_LATEST_VERSION);
  FinishRefresh();
  host::host_SetLibraryCreateCut(-1);

  EXPECT_THAT(scc_.TakeLog(), Not(HasSubstr("Successful get of")));
  // What the store left would not open, and a later Get would take it for the library.
  EXPECT_EQ(PresenceOf(library), Presence::Absent);
}

TEST_F(PainterSourceControl, ACheckOutThatTheProviderRefusesChangesNothing) {
  const auto before = EntryText("one\\forms.kwl", "w_main.srw");
  scc_.Colleague("bob").CheckIn("one\\w_main.srw", Window("w_main") + "// newer\r\n");
  RefreshStatus();
  RefuseEveryCall("SccCheckout");

  const std::string log = Run(ID_CHECK_OUT);

  EXPECT_THAT(log,
              AllOf(HasSubstr("SccCheckout for " + TestPath("one\\w_main.srw") + " appears to have failed"),
                    Not(HasSubstr("Successfully"))))
      << log;
  EXPECT_EQ(EntryText("one\\forms.kwl", "w_main.srw"), before);
  EXPECT_EQ(Revision("one\\forms.kwl"), "1.1");
}

TEST_F(PainterSourceControl, AGetOfAnEditedCheckOutAsksFirstAndNoKeepsTheEdit) {
  Run(ID_CHECK_OUT);
  PutEntries(TestPath("one\\forms.kwl"), {{"w_main.srw", edited_}});
  RefreshStatus();
  for (const int answer : {IDNO, IDYES}) {
    painter_->SelectRows("app/forms.kwl", {"w_main"});
    FinishRefresh();
    ExpectDialog([](DialogDriver& dialog) {
      dialog.Click(kSelectAll);
      dialog.Click(IDOK);
    });
    ExpectMessage("Are you certain you wish to overwrite objects that you have checked out?", IDYES);
    ExpectMessage("Please confirm request to overwrite checked out object", answer);
    painter_->Command(ID_GET_LATEST_VERSION);
    FinishRefresh();
    scc_.TakeLog();
    if (answer == IDNO) {
      EXPECT_EQ(EntryText("one\\forms.kwl", "w_main.srw"), edited_);
    }
  }
  EXPECT_NE(EntryText("one\\forms.kwl", "w_main.srw"), edited_);
}

/// The provider's call of the function after the one with the file is cancelled.
void CancelTheCallAfter(const std::string& function, const std::string& file) {
  host::SetProviderHook([=](const host::ProviderCall& call) {
    if (call.function.starts_with(function) &&
        std::ranges::any_of(call.files, [&](const std::string& name) { return EqualsNoCase(name, file); }))
      host::SetProviderResult(call.function, SccResult::Cancelled);
  });
}

/// Two batches of one file each: w_main of forms.kwl goes first, that of views.kwl second, which the user
/// cancels. What the first did stands in the library, the log and the object lists.
TEST_F(PainterSourceControl, ACancelInTheSecondBatchKeepsWhatTheFirstDid) {
  SetSccProfile("sccmaxarraysize", 1);
  Query<ISccSettings>(CurrentSourceControl())->Reload();
  const auto both = [&](UINT command) {
    painter_->tree().Select("app");
    FinishRefresh();
    ExpectDialog([](DialogDriver& dialog) { dialog.Click(IDOK); });
    painter_->Command(command);
    FinishRefresh();
    return scc_.TakeLog();
  };
  const std::string forms = TestPath("one\\w_main.srw"), views = TestPath("two\\w_main.srw");
  both(ID_CHECK_OUT);
  for (const char* library : {"one\\forms.kwl", "two\\views.kwl"})
    PutEntries(TestPath(library), {{"w_main.srw", edited_}});

  CancelTheCallAfter("SccCheckin", forms);
  std::string log = both(ID_CHECK_IN);
  EXPECT_THAT(log, AllOf(HasSubstr(forms + " version 1.2 successfully checked in"),
                         Not(HasSubstr(views + " version")), HasSubstr("Operation cancelled")))
      << log;
  EXPECT_EQ(Revision("one\\forms.kwl"), "1.2");
  EXPECT_EQ(Revision("two\\views.kwl"), "1.1");

  both(ID_CHECK_OUT);
  for (const char* library : {"one\\forms.kwl", "two\\views.kwl"})
    PutEntries(TestPath(library), {{"w_main.srw", edited_ + "// again\r\n"}});
  host::ResetProvider();
  CancelTheCallAfter("SccUncheckout", forms);
  log = both(ID_UNDO_CHECK_OUT);
  EXPECT_THAT(log, AllOf(HasSubstr("Successfully reverted " + TestPath("one\\forms.kwl")),
                         Not(HasSubstr("Successfully reverted " + TestPath("two\\views.kwl"))),
                         HasSubstr("Operation cancelled")))
      << log;
  EXPECT_EQ(EntryText("one\\forms.kwl", "w_main.srw"), edited_);
  EXPECT_EQ(EntryText("two\\views.kwl", "w_main.srw"), edited_ + "// again\r\n");

  both(ID_UNDO_CHECK_OUT);
  host::ResetProvider();
  CancelTheCallAfter("SccRemove", forms);
  ExpectMessage("WARNING:  This operation deletes all revision history", IDYES);
  log = both(ID_REMOVE_FROM_SCC);
  EXPECT_THAT(log, AllOf(HasSubstr("Successfully removed " + forms),
                         Not(HasSubstr("Successfully removed " + views)), HasSubstr("Operation cancelled")))
      << log;
  EXPECT_FALSE(scc_.archive().Find("one\\w_main.srw"));
  EXPECT_THAT(FileText("one\\forms.kwg").value_or(""), Not(HasSubstr("w_main.srw")));
  EXPECT_THAT(FileText("two\\views.kwg").value_or(""), HasSubstr("w_main.srw"));
}

TEST_F(PainterSourceControl, AnUnreadStatusAfterAnAddOrARemovalIsNotTakenForItsFailure) {
  PutEntries(TestPath("one\\forms.kwl"), {{"w_new.srw", Window("w_new")}, {"w_new.win", "compiled"}});
  painter_->Command(ID_REFRESH);
  const std::string file = TestPath("one\\w_new.srw");
  // Every status query about the file after the operation fails; the object list's own queries do not.
  const auto refuseQueriesAfter = [&](const char* operation) {
    auto seen = std::make_shared<bool>(false);
    host::SetProviderHook([=](const host::ProviderCall& call) {
      *seen = *seen || call.function == operation;
      if (*seen && call.function.starts_with("SccQueryInfo") &&
          std::ranges::any_of(call.files, [&](const std::string& name) { return EqualsNoCase(name, file); }))
        host::host_FailNthCall(CallKind::Provider, 1);
    });
  };
  refuseQueriesAfter("SccAdd");

  std::string log = Run(ID_ADD_TO_SCC, "app/forms.kwl");
  host::ResetProvider();
  host::host_FailNthCall(CallKind::Provider, 0);

  EXPECT_THAT(log,
              AllOf(HasSubstr("status of " + file + " could not be read"), Not(HasSubstr("Failed to add"))))
      << log;
  EXPECT_TRUE(scc_.archive().Find("one\\w_new.srw"));
  EXPECT_THAT(FileText("one\\forms.kwg").value_or(""), HasSubstr("w_new.srw"));

  RefreshStatus("app/forms.kwl", "w_new");
  ExpectMessage("WARNING:  This operation deletes all revision history", IDYES);
  painter_->SelectRows("app/forms.kwl", {"w_new"});
  FinishRefresh();
  ExpectDialog([](DialogDriver& dialog) { dialog.Click(IDOK); });
  refuseQueriesAfter("SccRemove");
  painter_->Command(ID_REMOVE_FROM_SCC);
  host::ResetProvider();
  host::host_FailNthCall(CallKind::Provider, 0);
  FinishRefresh();
  log = scc_.TakeLog();

  EXPECT_THAT(log, AllOf(HasSubstr("Successfully removed " + file), Not(HasSubstr("Failed to remove"))))
      << log;
  EXPECT_FALSE(scc_.archive().Find("one\\w_new.srw"));
  EXPECT_THAT(FileText("one\\forms.kwg").value_or(""), Not(HasSubstr("w_new.srw")));
}

/// What a case of the fault tests fails: each call of one kind, before or after its effect, or each call of
/// the command's function that the user cancels. The cases are tests of their own, so that each stays well
/// inside a test's time.
enum class FaultRoad { Provider, File, Library, FileAfterEffect, LibraryAfterEffect, Cancel };

/// Each round has two entries of its own in forms.kwl, which go to the provider in batches of one. The
/// user's file notes.txt beside them is no command's to delete.
class PainterSourceControlFaults : public PainterSourceControl,
                                   public testing::WithParamInterface<FaultRoad> {
 protected:
  PainterSourceControlFaults() {
    SetSccProfile("sccmaxarraysize", 1);
    Query<ISccSettings>(CurrentSourceControl())->Reload();
    MakeFile("one\\notes.txt", "the user's");
  }

  /// The story under the faults of this case; `cancelled` is the function whose calls the user cancels.
  template <class Story>
  void UnderTheFaults(const std::string& cancelled, Story story) {
    switch (GetParam()) {
      case FaultRoad::Provider: return UnderEveryFault({}, story, {kProviderFaults});
      case FaultRoad::File: return UnderEveryFault({}, story, {kFileFaults});
      case FaultRoad::Library: return UnderEveryFault({}, story, {kLibraryFaults});
      case FaultRoad::FileAfterEffect: return UnderEveryFault({}, story, {kFileFaultsAfterEffect});
      case FaultRoad::LibraryAfterEffect: return UnderEveryFault({}, story, {kLibraryFaultsAfterEffect});
      case FaultRoad::Cancel: return UnderEveryFault({cancelled}, story, {});
    }
  }

  /// The round's entries, in the library with their original source and in the archive at revision 1.1.
  Texts NewEntries(bool archived) {
    ++round_;
    Texts names;
    for (const char* letter : {"a", "b"}) {
      const std::string name = Format("w_%d%s", round_, letter);
      PutEntries(TestPath("one\\forms.kwl"), {{name + ".srw", Original(name)}, {name + ".win", "compiled"}});
      if (archived) {
        scc_.Self().Add(File(name), Original(name));
        vm_LibEntrySetSccVersion(pool(), TestPath("one\\forms.kwl").c_str(), (name + ".srw").c_str(), "1.1");
      }
      names.push_back(name);
    }
    painter_->Command(ID_REFRESH);
    return names;
  }

  void RefreshBoth(const Texts& names) {
    for (const std::string& name : names) RefreshStatus("app/forms.kwl", name);
  }

  /// Runs the command on both with OK in its dialog, under the fault, and gives its log.
  template <class Fault>
  std::string RunOnBoth(Fault& fault, UINT command, const Texts& names) {
    painter_->SelectRows("app/forms.kwl", names);
    FinishRefresh();
    AnswerEveryMessage(IDYES);
    // A fault may leave the dialog with nothing to check.
    ExpectDialog([](DialogDriver& dialog) { dialog.Click(dialog.IsEnabled(IDOK) ? IDOK : IDCANCEL); });
    fault.During([&] { painter_->Command(command); });
    TakeExpectations();
    AnswerEveryMessage(0);
    FinishRefresh();
    const std::string log = TakeTold();
    EXPECT_EQ(FileText("one\\notes.txt"), "the user's");
    return log;
  }

  /// A dialog that a fault kept from showing is no failure of the story.
  static void TakeExpectations() { TakeMessages(); }

  static std::string File(const std::string& name) { return "one\\" + name + ".srw"; }
  static std::string Original(const std::string& name) { return Window(name); }
  static std::string Newer(const std::string& name) { return Window(name) + "// newer\r\n"; }
  static std::string Edited(const std::string& name) { return Window(name) + "// edited\r\n"; }

  std::optional<std::string> Source(const std::string& name) {
    return EntryText("one\\forms.kwl", name + ".srw");
  }
  bool IsHeld(const std::string& name) {
    const auto archived = scc_.archive().Find(File(name));
    return archived && archived->holders.contains(SourceControlRig::kUser);
  }
  bool IsListed(const std::string& name) {
    return FileText("one\\forms.kwg").value_or("").find(name + ".srw") != std::string::npos;
  }

  int round_ = 0;
};

TEST_P(PainterSourceControlFaults, ACheckOutTakesTheArchivesSourceOnlyWithTheCheckOut) {
  UnderTheFaults("SccCheckoutEx", [&](auto& fault) {
    const Texts names = NewEntries(true);
    for (const std::string& name : names) scc_.Colleague("bob").CheckIn(File(name), Newer(name));
    RefreshBoth(names);

    const std::string log = RunOnBoth(fault, ID_CHECK_OUT, names);

    bool complete = true;
    for (const std::string& name : names) {
      const auto source = Source(name);
      const std::string revision = Revision("one\\forms.kwl", name);
      EXPECT_TRUE(source == Original(name) || source == Newer(name)) << name;
      // Where the library could not tell which source it holds, the check-out is undone, and the log says so.
      if (!IsHeld(name) &&
          !(fault.persists() && log.find("Unable to tell whether " + TestPath("one\\forms.kwl") + "(" + name +
                                         ".srw)") != std::string::npos)) {
        EXPECT_EQ(source, Original(name)) << name << "\n" << log;
      }
      if (revision == "1.1") {
        // A library that refuses every call keeps the revision from before, and the log says so.
        if (source != Original(name)) {
          EXPECT_THAT(
              log, HasSubstr("Unable to record the source control versions in " + TestPath("one\\forms.kwl")))
              << name;
        }
      } else if (revision.empty()) {
        // The library took the source and refused its revision, and keeps none that is wrong. Where every
        // call fails after its effect, the earlier source may have lost its revision too.
        if (!fault.persists() || source != Original(name)) {
          EXPECT_EQ(source, Newer(name)) << name << "\n" << log;
          EXPECT_THAT(log, HasSubstr("Unable to record the source control versions")) << name;
        }
      } else {
        EXPECT_EQ(revision, "1.2") << name;
        EXPECT_EQ(source, Newer(name)) << name << "\n" << log;
      }
      // The log names the revision only where the library recorded it.
      if (revision != "1.2") {
        EXPECT_THAT(log, Not(HasSubstr(name + ".srw) version 1.2"))) << name << "\n" << log;
      }
      complete = complete && IsHeld(name) && source == Newer(name) && revision == "1.2";
    }
    if (!complete) {
      EXPECT_TRUE(NamesAFailure(log)) << log;
    }
  });
}

TEST_P(PainterSourceControlFaults, AnUndoReplacesTheEditsOnlyOfWhatItUndid) {
  UnderTheFaults("SccUncheckoutEx", [&](auto& fault) {
    const Texts names = NewEntries(true);
    for (const std::string& name : names) {
      scc_.Self().CheckOut(File(name));
      PutEntries(TestPath("one\\forms.kwl"), {{name + ".srw", Edited(name)}});
    }
    RefreshBoth(names);

    const std::string log = RunOnBoth(fault, ID_UNDO_CHECK_OUT, names);

    bool complete = true;
    for (const std::string& name : names) {
      const auto source = Source(name);
      EXPECT_TRUE(source == Original(name) || source == Edited(name)) << name;
      if (IsHeld(name)) {
        EXPECT_EQ(source, Edited(name)) << name;
      }
      EXPECT_EQ(Revision("one\\forms.kwl", name), "1.1") << name;
      complete = complete && !IsHeld(name) && source == Original(name);
    }
    if (!complete) {
      EXPECT_TRUE(NamesAFailure(log)) << log;
    }
  });
}

TEST_P(PainterSourceControlFaults, AnAddLeavesTheObjectListAsTheArchiveIs) {
  UnderTheFaults("SccAdd", [&](auto& fault) {
    const Texts names = NewEntries(false);

    const std::string log = RunOnBoth(fault, ID_ADD_TO_SCC, names);

    bool complete = true;
    for (const std::string& name : names) {
      const auto archived = scc_.archive().Find(File(name));
      const std::string revision = Revision("one\\forms.kwl", name);
      EXPECT_EQ(Source(name), Original(name)) << name;
      if (!archived) {
        EXPECT_EQ(revision, "") << name;
      }
      if (!revision.empty()) {
        EXPECT_EQ(revision, archived->version()) << name;
      }
      if (IsListed(name) != archived.has_value()) {
        EXPECT_THAT(log, HasSubstr(".KWG")) << name;
      }
      complete = complete && archived && IsListed(name);
    }
    if (!complete) {
      EXPECT_TRUE(NamesAFailure(log)) << log;
    }
    const auto list = scc_.archive().Find("one\\forms.kwg");
    if (list && list->holders.contains(SourceControlRig::kUser)) {
      EXPECT_THAT(log, HasSubstr(".KWG")) << "the list is left checked out";
    }
  });
}

TEST_P(PainterSourceControlFaults, ARemovalLeavesTheObjectListAsTheArchiveIs) {
  UnderTheFaults("SccRemove", [&](auto& fault) {
    const Texts names = NewEntries(false);
    painter_->SelectRows("app/forms.kwl", names);
    FinishRefresh();
    ExpectDialog([](DialogDriver& dialog) { dialog.Click(IDOK); });
    painter_->Command(ID_ADD_TO_SCC);
    TakeTold();
    RefreshBoth(names);

    const std::string log = RunOnBoth(fault, ID_REMOVE_FROM_SCC, names);

    bool complete = true;
    bool keepsRevision = false;
    for (const std::string& name : names) {
      const auto archived = scc_.archive().Find(File(name));
      EXPECT_EQ(Source(name), Original(name)) << name;
      if (IsListed(name) != archived.has_value()) {
        EXPECT_THAT(log, HasSubstr(".KWG")) << name;
      }
      // Where the status after the removal stays unread, the entry may have left the archive: better no
      // revision than one that the archive lost.
      if (archived &&
          !(log.find("status of " + TestPath(File(name)) + " could not be read") != std::string::npos &&
            Revision("one\\forms.kwl", name).empty())) {
        EXPECT_EQ(Revision("one\\forms.kwl", name), archived->version()) << name << "\n" << log;
      } else if (!archived) {
        keepsRevision = keepsRevision || !Revision("one\\forms.kwl", name).empty();
      }
      complete = complete && !archived && !IsListed(name);
    }
    // A removed entry loses its revision, or the log says that the library keeps one; a library whose every
    // call fails may not tell that it lost it.
    const bool saysKept = log.find("Unable to record the source control versions in " +
                                   TestPath("one\\forms.kwl")) != std::string::npos;
    EXPECT_TRUE(saysKept == keepsRevision || (saysKept && fault.persists())) << log;
    if (!complete) {
      EXPECT_TRUE(NamesAFailure(log)) << log;
    }
  });
}

std::string FaultRoadName(const testing::TestParamInfo<FaultRoad>& info) {
  constexpr const char* kNames[] = {"Provider",           "File",  "Library", "FileAfterEffect",
                                    "LibraryAfterEffect", "Cancel"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EachFault, PainterSourceControlFaults,
                         testing::Values(FaultRoad::Provider, FaultRoad::File, FaultRoad::Library,
                                         FaultRoad::FileAfterEffect, FaultRoad::LibraryAfterEffect,
                                         FaultRoad::Cancel),
                         FaultRoadName);

/// Add to Source Control or Remove from Source Control, under the faults of one kind of call.
class PainterSourceControlLists : public PainterSourceControl,
                                  public testing::WithParamInterface<std::tuple<UINT, CallKind>> {};

/// Two new entries added to source control, or removed from it, one a call, while the provider's, the disk's
/// or the library's calls fail from one on and go on failing: an entry that the archive and the object list
/// disagree on is named in the log with the object list, a revision stands only for what the archive holds,
/// and once the calls work again the repeat after a refresh finishes the command for both.
TEST_P(PainterSourceControlLists, AnAddOrARemovalUnderCallsThatGoOnFailingIsFinishedByItsRepeat) {
  SetSccProfile("sccmaxarraysize", 1);
  Query<ISccSettings>(CurrentSourceControl())->Reload();
  const std::string library = TestPath("one\\forms.kwl");
  int round = 0;
  {
    const auto [command, kind] = GetParam();
    const bool adds = command == ID_ADD_TO_SCC;
    const auto story = [&](Fault& fault) {
      Texts names;
      for (const char* letter : {"a", "b"}) {
        names.push_back(Format("w_list%d%s", round, letter));
        PutEntries(library,
                   {{names.back() + ".srw", Window(names.back())}, {names.back() + ".win", "compiled"}});
      }
      ++round;
      // Yes to the warning of a removal, OK to overwrite an export file that the archive made read-only.
      const auto runCommand = [&](UINT id, bool picks, auto&& during) {
        return RunUnder(during, id, names, picks, id == ID_ADD_TO_SCC ? IDOK : IDYES);
      };
      const auto archived = [&](const std::string& name) {
        return scc_.archive().Find("one\\" + name + ".srw");
      };
      const auto isListed = [&](const std::string& name) {
        return FileText("one\\forms.kwg").value_or("").find(name + ".srw") != std::string::npos;
      };
      // What a round leaves, the next would list and read again: each starts from the same library, object
      // list and folder.
      const ScopeExit cleanUp([&] {
        runCommand(ID_REMOVE_FROM_SCC, true, [](auto&& run) { run(); });
        for (const std::string& name : names) {
          RemoveEntries(library, {name + ".srw", name + ".win"});
          RemoveFile(TestPath("one\\" + name + ".srw"));
        }
        for (const std::string& left : FileNames("one"))
          if (left.starts_with("~")) RemoveFile(TestPath("one\\" + left));
        painter_->Command(ID_REFRESH);
      });
      if (!adds) runCommand(ID_ADD_TO_SCC, false, [](auto&& run) { run(); });
      const std::string log = runCommand(command, false, [&](auto&& run) { fault.During(run); });

      for (const std::string& name : names) {
        const auto inArchive = archived(name);
        const std::string revision = Revision("one\\forms.kwl", name);
        EXPECT_EQ(EntryText("one\\forms.kwl", name + ".srw"), Window(name)) << name;
        if (isListed(name) != inArchive.has_value()) {
          EXPECT_THAT(log, HasSubstr(".KWG")) << name << "\n" << log;
        }
        if (!revision.empty() && !(inArchive && revision == inArchive->version())) {
          EXPECT_THAT(log, HasSubstr("Unable to record the source control versions in " + library)) << name;
        }
      }
      if (!fault.persists()) return;
      const std::string repeated = runCommand(command, true, [](auto&& run) { run(); });
      for (const std::string& name : names) {
        EXPECT_EQ(archived(name).has_value(), adds) << name << "\n" << log << repeated;
        EXPECT_EQ(isListed(name), adds) << name << "\n" << log << repeated;
      }
    };
    // The disk's and the library's calls are many: every third is the first to fail.
    ForEveryFault(kind, kLastingModes, story,
                  kind == CallKind::Provider ? FaultShare{} : FaultShare{.index = 0, .count = 3});
  }
}

std::string ListCaseName(const testing::TestParamInfo<std::tuple<UINT, CallKind>>& info) {
  const auto [command, kind] = info.param;
  return std::string(command == ID_ADD_TO_SCC ? "Add" : "Remove") + (kind == CallKind::Provider ? "Provider"
                                                                     : kind == CallKind::File   ? "File"
                                                                                                : "Library");
}

INSTANTIATE_TEST_SUITE_P(EachRoad, PainterSourceControlLists,
                         testing::Combine(testing::Values(ID_ADD_TO_SCC, ID_REMOVE_FROM_SCC),
                                          testing::Values(CallKind::Provider, CallKind::File,
                                                          CallKind::Library)),
                         ListCaseName);

// Re-listing queues a refresh. Were its end to re-list the panes again, a refresh would follow each one for
// good.
TEST_F(PainterSourceControl, TheRefreshThatARelistQueuesEndsAndStartsNoOther) {
  FinishRefresh();
  PostMessageA(painter_->window(), kMessageSourceControlChanged, 0, 0);
  ASSERT_TRUE(WaitUntil([] { return SourceControlState().state == SccRefreshState::Refreshing; }));
  EXPECT_THAT(painter_->Title(), HasSubstr("(Initialization)"));

  FinishRefresh();
  ASSERT_TRUE(WaitUntil([this] { return painter_->Title().find("(Initialization)") == std::string::npos; }));
  PumpMessages();
  EXPECT_EQ(SourceControlState().state, SccRefreshState::Idle);
}

/// The provider's window, as it was when the user closed it.
struct ProviderWindow {
  std::string title;
  std::string text;
};

ProviderWindow shownByProvider;

BOOL CALLBACK FindProviderWindow(HWND window, LPARAM found) {
  char title[256] = "";
  GetWindowTextA(window, title, sizeof title);
  if (!IsWindowVisible(window) || !std::string_view(title).ends_with(" - Folder Archive")) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

/// The user reads and closes the window that the provider shows on this thread.
void CALLBACK CloseProviderWindow(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindProviderWindow, reinterpret_cast<LPARAM>(&box));
  if (!box) return;
  KillTimer(nullptr, timer);
  char title[256] = "";
  char text[2048] = "";
  GetWindowTextA(box, title, sizeof title);
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  shownByProvider = {title, text};
  PostMessageA(box, WM_COMMAND, IDOK, 0);
}

struct ProviderWindowCase {
  UINT command;
  std::string title;
  std::string text;
};

// What the provider shows in a window of its own: the history and the properties of the entry's source, and
// how the entry differs from the latest version.
TEST_F(PainterSourceControl, HistoryPropertiesAndDifferencesOpenTheProvidersWindow) {
  auto options = *host::CurrentProviderOptions();
  options.showsWindows = true;
  host::SetProviderOptions(options);
  PutEntries(TestPath("one\\forms.kwl"), {{"w_main.srw", edited_}});
  const ProviderWindowCase cases[] = {
      {ID_SHOW_HISTORY, "History - Folder Archive", "one\\w_main.srw\n\n1.1   alice"},
      {ID_SCC_PROPERTIES, "Properties - Folder Archive", "Latest version:\t1.1"},
      {ID_SHOW_DIFFERENCES, "Differences - Folder Archive", "  local:\t// edited"},
  };
  for (const auto& [command, title, text] : cases) {
    SCOPED_TRACE(title);
    painter_->SelectRows("app/forms.kwl", {"w_main"});
    FinishRefresh();
    shownByProvider = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, CloseProviderWindow);

    painter_->Command(command);
    KillTimer(nullptr, timer);

    EXPECT_EQ(shownByProvider.title, title);
    EXPECT_THAT(shownByProvider.text, HasSubstr(text));
  }
}

// A local copy that holds the entry's very text is compared as it stands, without a question; the window
// shows each line that differs with its texts, and an empty line, a missing one and another line end in
// words.
TEST_F(PainterSourceControl, DifferencesShowTheLinesThatDifferAndAskNothingOfACopyThatHoldsTheEntry) {
  auto options = *host::CurrentProviderOptions();
  options.showsWindows = true;
  host::SetProviderOptions(options);
  const std::string mine = "// mine\r\n\r\nend\r\n";
  PutEntries(TestPath("one\\forms.kwl"), {{"w_main.srw", Window("w_main") + mine}});
  const std::string local = TestPath("one\\w_main.srw");
  SetReadOnly(MakeFile(local, "the user's old copy"), true);
  const auto showDifferences = [&] {
    painter_->SelectRows("app/forms.kwl", {"w_main"});
    FinishRefresh();
    shownByProvider = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, CloseProviderWindow);
    painter_->Command(ID_SHOW_DIFFERENCES);
    KillTimer(nullptr, timer);
    return shownByProvider.text;
  };
  ExpectMessage("already exists in the local project path.", IDOK);
  showDifferences();
  const std::string exported = FileText(local).value_or("");
  ASSERT_THAT(exported, testing::EndsWith(mine));
  scc_.Colleague("bob").CheckIn("one\\w_main.srw",
                                exported.substr(0, exported.size() - mine.size()) + "// theirs\r\nx\r\nend");

  const std::string shown = showDifferences();

  EXPECT_THAT(shown, testing::StartsWith("one\\w_main.srw: the local copy against version 1.2\n\nLine "));
  EXPECT_THAT(shown, HasSubstr("\n  local:\t// mine\n  1.2:\t// theirs\nLine "));
  EXPECT_THAT(shown, HasSubstr("\n  local:\t(empty line)\n  1.2:\tx\nLine "));
  EXPECT_THAT(shown, testing::EndsWith("\n  local:\tend\t[CR LF]\n  1.2:\tend\t[no line end]"));
  EXPECT_EQ(FileText(local), exported);
  EXPECT_TRUE(IsReadOnly(local));
}

// The entry's menu grays Delete for an entry under source control, checked out or not; the frame's menu, the
// key and the toolbar keep to that.
TEST_F(PainterSourceControl, AnEntryUnderSourceControlIsNotDeletedByAnyRoad) {
  const Texts kept = {"w_main.srw", "w_main.win"};
  for (const bool checkedOut : {false, true}) {
    SCOPED_TRACE(checkedOut);
    if (checkedOut) Run(ID_CHECK_OUT);
    painter_->SelectRows("app/forms.kwl", {"w_main"});
    FinishRefresh();
    EXPECT_THAT(painter_->list().ContextMenu("w_main"), testing::Contains("(&Delete)"));
    EXPECT_FALSE(painter_->IsEnabled(ID_DELETE));

    painter_->Command(ID_DELETE);
    EXPECT_EQ(EntryNames(TestPath("one\\forms.kwl")), kept);
  }
}

TEST_F(PainterSourceControl, OkWaitsForAFileToBeChosen) {
  Run(ID_CHECK_OUT);
  painter_->SelectRows("app/forms.kwl", {"w_main"});
  FinishRefresh();
  ExpectDialog([](DialogDriver& dialog) {
    EXPECT_TRUE(dialog.IsEnabled(IDOK));
    dialog.Click(kSelectAll);
    EXPECT_FALSE(dialog.IsEnabled(IDOK));
    dialog.Click(kSelectAll);
    EXPECT_TRUE(dialog.IsEnabled(IDOK));
    dialog.Click(IDCANCEL);
  });
  painter_->Command(ID_CHECK_IN);
}

TEST_F(PainterSourceControl, TheTitleNamesTheProviderOnlyWhileConnected) {
  FinishRefresh();
  const std::string connected = painter_->Title();
  ASSERT_NE(connected, "Library");

  host::CloseWorkspace();
  EXPECT_TRUE(WaitUntil([this] { return painter_->Title() == "Library"; })) << painter_->Title();
}

// The menus and the toolbar follow the connection alike, whatever else the edition's flags hold.
TEST_F(PainterSourceControl, TheMenuAndTheToolbarOfferWhatTheConnectionAllows) {
  host::SetEdition(kEditionWorkspace);
  painter_->SelectRows("app/forms.kwl", {"w_main"});
  FinishRefresh();
  EXPECT_THAT(painter_->list().ContextMenu("w_main"), testing::Contains("Check &Out..."));
  EXPECT_TRUE(painter_->IsEnabled(ID_CHECK_OUT));
  const auto toolbar = host::ActiveToolbar();
  const auto checkOut = std::ranges::find(toolbar, UINT{ID_CHECK_OUT}, &host::ToolbarCommand::id);
  ASSERT_NE(checkOut, toolbar.end());
  EXPECT_TRUE(checkOut->enabled);
}

/// The workspace is set up for source control, and the edition has none.
class EditionWithoutSourceControl : public EnvironmentTest {
 protected:
  EditionWithoutSourceControl() {
    host::SetEdition(kEditionWorkspaceWithoutSourceControl);
    MakeLibrary("one\\forms.kwl", {{"w_main.srw", Window("w_main")}, {"w_main.win", "compiled"}});
    const std::string workspace = MakeWorkspace("shop.kww", {MakeTarget("app.kwt", {"one\\forms.kwl"})});
    scc_.Configure(workspace);
    OpenWorkspace(workspace);
  }

  SourceControlRig scc_;
};

TEST_F(EditionWithoutSourceControl, ConnectsNoProviderAndOffersNoSourceControl) {
  EXPECT_FALSE(CurrentSourceControl());
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("app/forms.kwl", {"w_main"});
  EXPECT_EQ(painter.Title(), "Library");
  EXPECT_THAT(painter.list().ContextMenu("w_main"), Not(testing::Contains(HasSubstr("Check &Out"))));
  EXPECT_FALSE(painter.IsEnabled(ID_CHECK_OUT));
}

class PainterSourceControlTargets : public PainterSourceControl {
 protected:
  PainterSourceControlTargets() : PainterSourceControl(true) {}
};

/// A colleague has added views.kwl to the report's libraries. The user gets the target file from a painter
/// that shows the sandbox's folder, where the current target "app" stands beside it.
TEST_F(PainterSourceControlTargets, AFetchedTargetFileChangesOnlyItsOwnTarget) {
  const auto before = FileText("report.kwt");
  scc_.Self().Add("report.kwt", *before);
  ASSERT_TRUE(SetFileAttributesA(TestPath("report.kwt").c_str(), FILE_ATTRIBUTE_NORMAL));
  MakeTarget("report.kwt", {"three\\report.kwl", "two\\views.kwl"});
  const auto newer = FileText("report.kwt");
  ASSERT_TRUE(WriteWholeFile(TestPath("report.kwt"), *before));
  scc_.Colleague("bob").CheckIn("report.kwt", *newer);
  const auto libraries = [&](const char* target) {
    UB_InterfacePtr<IUB_WorkspaceTarget> found;
    GetService<IUB_Workspace>(sys_GetWorkspace())
        ->FindTarget(UB_MakeString(TestPath(target)).get(), found.put());
    return FetchText(Query<IUB_Target>(found), &IUB_Target::GetLibraryList);
  };
  const std::string app = libraries("app.kwt");
  painter_->Close();
  painter_.emplace(PainterRoot::Sandbox);
  for (const std::string& row : painter_->list().Rows())
    if (row.starts_with("report")) painter_->list().SelectRows({row});
  FinishRefresh();
  ExpectDialog([](DialogDriver& dialog) {
    dialog.Click(kTargetFileOnly);
    dialog.Click(IDOK);
  });

  painter_->Command(ID_GET_LATEST_VERSION);
  FinishRefresh();

  EXPECT_EQ(FileText("report.kwt"), newer);
  EXPECT_EQ(libraries("report.kwt"), TestPath("three\\report.kwl") + ";" + TestPath("two\\views.kwl"));
  EXPECT_EQ(libraries("app.kwt"), app);
}

/// The report's target file, under source control, and the painter that shows the sandbox's folder.
class PainterSourceControlTargetFile : public PainterSourceControlTargets {
 protected:
  PainterSourceControlTargetFile() {
    before_ = FileText("report.kwt").value();
    scc_.Self().Add("report.kwt", before_);
    SetFileAttributesA(TestPath("report.kwt").c_str(), FILE_ATTRIBUTE_READONLY);
    painter_->Close();
    painter_.emplace(PainterRoot::Sandbox);
  }

  std::string Libraries(const char* target) {
    UB_InterfacePtr<IUB_WorkspaceTarget> found;
    GetService<IUB_Workspace>(sys_GetWorkspace())
        ->FindTarget(UB_MakeString(TestPath(target)).get(), found.put());
    return FetchText(Query<IUB_Target>(found), &IUB_Target::GetLibraryList);
  }

  /// Gets the latest target file alone, and gives the log.
  template <class Fault>
  std::string GetTargetFile(Fault& fault) {
    painter_->Command(ID_REFRESH);
    for (const std::string& row : painter_->list().Rows())
      if (row.starts_with("report")) painter_->list().SelectRows({row});
    FinishRefresh();
    // Without the target file's status the command offers the target's files instead.
    ExpectDialog([](DialogDriver& dialog) {
      if (GetDlgItem(dialog.hwnd(), kTargetFileOnly)) dialog.Click(kTargetFileOnly);
      dialog.Click(dialog.IsEnabled(IDOK) ? IDOK : IDCANCEL);
    });
    fault.During([&] { painter_->Command(ID_GET_LATEST_VERSION); });
    TakeMessages();
    FinishRefresh();
    return TakeTold();
  }

  std::string before_;
};

/// Without a fault.
struct NoFault {
  template <class Action>
  void During(Action&& action) {
    action();
  }
};

TEST_F(PainterSourceControlTargetFile, AColleaguesDamagedOrStrayTargetFileDoesNotReachTheTarget) {
  const std::string outside = MakeLibrary("..\\outside.kwl", {{"w_out.srw", "source"}});
  const std::string own = TestPath("three\\report.kwl");
  const struct {
    std::string text;
    std::string libraries;
    std::string logged;
  } cases[] = {
      {before_.substr(0, before_.find("LibList") + 8), Libraries("report.kwt"), "Target file damaged"},
      {"AppName \"report\";\r\napplib \"" + Escaped(outside) + "\";\r\nLibList \"" + Escaped(own) + "\";\r\n",
       Libraries("report.kwt"), "Application library outside the local project path"},
      {"AppName \"report\";\r\napplib \"" + Escaped(own) + "\";\r\nLibList \"" + Escaped(own) + ";" +
           Escaped(outside) + "\";\r\n",
       own, "Library outside the local project path left out: " + ToLower(FullPath(outside))},
  };
  const std::string app = Libraries("app.kwt");
  for (const auto& [text, libraries, logged] : cases) {
    scc_.Colleague("bob").CheckIn("report.kwt", text);
    NoFault none;

    EXPECT_THAT(GetTargetFile(none), HasSubstr(logged)) << logged;

    EXPECT_EQ(FileText("report.kwt"), text);
    EXPECT_EQ(ToLower(Libraries("report.kwt")), ToLower(libraries)) << logged;
    EXPECT_EQ(Libraries("app.kwt"), app);
  }
}

/// For each fault, the target keeps its libraries or takes those of the fetched file, and no others. Getting
/// a target file makes no library call.
TEST_F(PainterSourceControlTargetFile, ARefreshOfTheTargetTakesTheWholeFileOrNone) {
  const std::string own = TestPath("three\\report.kwl"), views = TestPath("two\\views.kwl");
  const std::string lists[] = {own, own + ";" + views};
  const std::string app = Libraries("app.kwt");
  int round = 0;
  UnderEveryFault(
      {},
      [&](auto& fault) {
        const std::string previous = Libraries("report.kwt");
        const std::string wanted = lists[++round % 2];
        std::string text = "AppName \"report\";\r\napplib \"" + Escaped(own) + "\";\r\nLibList \"";
        for (const std::string_view library : Split(wanted, ';')) text += Escaped(std::string(library)) + ";";
        text += "\";\r\n";
        scc_.Colleague("bob").CheckIn("report.kwt", text);

        const std::string log = GetTargetFile(fault);

        const std::string now = ToLower(Libraries("report.kwt"));
        const bool fetched = FileText("report.kwt") == text;
        EXPECT_TRUE(now == ToLower(previous) || now == ToLower(wanted)) << now;
        EXPECT_EQ(Libraries("app.kwt"), app);
        // A target file that arrived and was not taken up says why.
        if (fetched && now != ToLower(wanted)) {
          EXPECT_TRUE(NamesAFailure(log) || log.find("left as it was") != std::string::npos) << log;
        }
      },
      {kProviderFaults, kFileFaults, kFileFaultsAfterEffect});
}

/// Beside the open workspace lies another workspace file, which stands for itself and not for the targets
/// of the open one.
TEST_F(PainterSourceControlTargets, AddsAnotherWorkspaceFileAsItself) {
  MakeWorkspace("other.kww");
  painter_->Close();
  painter_.emplace(PainterRoot::Sandbox);
  for (const std::string& row : painter_->list().Rows())
    if (row.starts_with("other")) painter_->list().SelectRows({row});
  FinishRefresh();
  Texts offered;
  ExpectDialog([&](DialogDriver& dialog) {
    offered = dialog.Lines(kFilesList);
    dialog.Click(IDOK);
  });

  painter_->Command(ID_ADD_TO_SCC);
  FinishRefresh();

  EXPECT_THAT(offered, testing::ElementsAre(ToLower(TestPath("other.kww"))));
  EXPECT_TRUE(scc_.archive().Find("other.kww"));
  for (const char* file : {"app.kwt", "report.kwt", "three\\d_sales.srd"})
    EXPECT_FALSE(scc_.archive().Find(file)) << file;
}

}  // namespace
