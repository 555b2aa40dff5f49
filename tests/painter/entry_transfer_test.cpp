/*
 * Checks that objects go whole from one library to another by command, by drag and by a typed
 * name, and that export and delete refuse where they have to. An object such as r_lines is several
 * entries that share its name, so the tests fill small libraries, act on a row and read back the
 * entries on both sides. One group makes the calls of a copy or a move fail in turn, and another
 * puts the libraries under source control. The last two check that a relative name starts from the
 * folder of the current library and not from that of the process.
 */
#include <algorithm>

#include "base/paths.h"
#include "base/text.h"
#include "host/viduv90/controls.h"
#include "host/vizi90/runtime.h"
#include "platform/vm_dialogs.h"
#include "resources/painter/library_command_ids.h"
#include "tests/painter/painter_test.h"
#include "tests/support/import_patch.h"
#include "tests/support/source_control.h"

namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;
using EntryTransferTest = PainterTest;

// One object in three entries. In the list it is the single row r_lines.
const std::vector<TestEntry> kRecordpane = {{"r_lines.rpo", "c"}, {"r_lines.srd", "s"}, {"r_lines.bin", "b"}};

TEST_F(EntryTransferTest, ARecordpaneGoesWithItsSourceAndDataAndOnlyAnExistingEntryIsAskedAbout) {
  PutEntries(TestPath("orders.kwl"), kRecordpane);

  for (const UINT command : {ID_COPY, ID_MOVE}) {
    SCOPED_TRACE(command == ID_COPY ? "copy" : "move");
    // Made anew for each command with w_orders.win alone, so that only w_orders is asked about.
    // The copy comes first because it leaves the source whole for the move.
    MakeLibrary("archive\\old.kwl", Objects({"w_orders.win"}));
    PainterDriver painter(PainterRoot::Workspace);
    painter.SelectRows("sales/orders.kwl", {"r_lines", "w_orders"});

    ExpectFileChooser({"archive\\old.kwl"});
    ExpectMessage("already contains an object called w_orders.", IDYES);
    painter.Command(command);

    EXPECT_THAT(EntryNames(TestPath("archive\\old.kwl")),
                IsSupersetOf({"r_lines.bin", "r_lines.rpo", "r_lines.srd", "w_orders.srw", "w_orders.win"}));
    const Texts left = EntryNames(TestPath("orders.kwl"));
    if (command == ID_COPY)
      EXPECT_THAT(left, IsSupersetOf({"r_lines.bin", "r_lines.rpo", "r_lines.srd"}));
    else
      EXPECT_THAT(left, Not(Contains(testing::StartsWith("r_lines."))));
  }
}

TEST_F(EntryTransferTest, AMoveOfTwoDraggedEntriesWithOneDeclinedLeavesTheDeclinedOneWhereItWas) {
  PutEntries(TestPath("shared.kwl"), {{"w_orders.srw", "theirs"}, {"w_orders.win", "theirs"}});
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("sales/orders.kwl");
  painter.list().SelectRows({"w_invoice", "w_orders"});

  // No keeps w_orders out of the move without stopping it: w_invoice still changes libraries, and
  // the w_orders of shared.kwl keeps its text.
  ExpectMessage("already contains an object called w_orders.", IDNO);
  painter.list().Drag("w_orders", painter.tree().PointOn("sales/shared.kwl"), MK_LBUTTON | MK_SHIFT);

  // The drag's source is told of no move, so that it keeps its originals.
  EXPECT_EQ(host::LastDragOutcome().dropped, DWORD(DROPEFFECT_NONE));
  const Texts left = EntryNames(TestPath("orders.kwl"));
  EXPECT_THAT(left, IsSupersetOf({"w_orders.srw", "w_orders.win"}));
  EXPECT_THAT(left, Not(Contains("w_invoice.win")));
  EXPECT_EQ(EntryText(TestPath("shared.kwl"), "w_orders.win"), "theirs");
  EXPECT_THAT(EntryNames(TestPath("shared.kwl")), Contains("w_invoice.win"));

  painter.tree().Select("sales/orders.kwl");
  painter.list().SelectRows({"m_orders", "w_orders"});
  ExpectMessage("already contains an object called w_orders.", IDYES);
  painter.list().Drag("w_orders", painter.tree().PointOn("sales/shared.kwl"), MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(host::LastDragOutcome().dropped, DWORD(DROPEFFECT_MOVE));
}

TEST_F(EntryTransferTest, EntriesOverTheLibraryThatHoldsThemOfferNothing) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("sales/orders.kwl");

  // A plain drag, one with Shift for a move, and one with the right button. None of them may offer
  // an effect at any point of the way.
  for (const DWORD keys : {DWORD(MK_LBUTTON), DWORD(MK_LBUTTON | MK_SHIFT), DWORD(MK_RBUTTON)}) {
    painter.list().SelectRows({"w_invoice", "w_orders"});
    painter.list().Drag("w_orders", painter.tree().PointOn("sales/orders.kwl"), keys);
    EXPECT_THAT(host::LastDragOutcome().shown, testing::Each(DWORD(DROPEFFECT_NONE)));
  }
  EXPECT_THAT(EntryNames(TestPath("orders.kwl")), IsSupersetOf({"w_invoice.win", "w_orders.win"}));

  painter.list().SelectRows({"w_invoice", "w_orders"});
  // The same rows over another library are offered as a copy, so the refusal came from the
  // destination and not from the selection.
  painter.list().Drag("w_orders", painter.tree().PointOn("sales/shared.kwl"));
  EXPECT_EQ(host::LastDragOutcome().shown.back(), DWORD(DROPEFFECT_COPY));
}

TEST_F(EntryTransferTest, AnEntryDraggedWithTheMouseIsCopiedIntoTheLibraryUnderThePointer) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("sales/orders.kwl");
  painter.list().Select("w_invoice");

  DragWithMouse(painter.list().PointOn("w_invoice"), painter.tree().PointOn("sales/shared.kwl"));

  EXPECT_EQ(host::LastDragOutcome().dropped, DWORD(DROPEFFECT_COPY));
  EXPECT_THAT(EntryNames(TestPath("shared.kwl")), IsSupersetOf({"w_invoice.srw", "w_invoice.win"}));
  EXPECT_THAT(EntryNames(TestPath("orders.kwl")), Contains("w_invoice.win"));
  EXPECT_THAT(painter.list().Selection(), testing::ElementsAre("w_invoice"));
}

/// Where a window keeps its Recordpanes beside it, they go along with it.
class CompanionTest : public EnvironmentTest {
 protected:
  CompanionTest() {
    host::SetEdition(0);
    // Two Recordpanes of w_main, told apart by the number after the @. Only the second has a .bin
    // entry, so both forms are carried.
    MakeLibrary("app.kwl", {{"w_main.win", "w"},
                            {"w_main.srw", "s"},
                            {"w_main@1.rpo", "c1"},
                            {"w_main@1.srd", "s1"},
                            {"w_main@2.rpo", "c2"},
                            {"w_main@2.srd", "s2"},
                            {"w_main@2.bin", "b2"}});
    MakeLibrary("other.kwl");
    OpenTarget({"app.kwl", "other.kwl"});
  }
};

TEST_F(CompanionTest, AWindowIsCopiedWithEveryRecordpaneOfIts) {
  PainterDriver painter;
  painter.list().DoubleClick("app.kwl");
  painter.list().SelectRows({"w_main"});

  ExpectFileChooser({"other.kwl"});
  painter.Command(ID_COPY);

  // Only w_main was selected, so the @1 and @2 entries came along without being picked.
  EXPECT_THAT(EntryNames(TestPath("other.kwl")),
              IsSupersetOf({"w_main.win", "w_main@1.rpo", "w_main@1.srd", "w_main@2.bin", "w_main@2.rpo",
                            "w_main@2.srd"}));
}

}  // namespace

namespace {

using ExportTest = PainterTest;

TEST_F(ExportTest, AnExportToADeviceIsAWriteError) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"w_orders"});

  // These are names of devices. NUL swallows what is written to it, so an export there could look
  // like a success with no file to show for it.
  for (const std::string& device : {TestPath("nul.srw"), std::string("NUL"), TestPath("con")}) {
    SCOPED_TRACE(device);
    ExpectFileChooser({device});
    ExpectMessage("Export of library entry failed.");
    // After the message the chooser comes up again; the empty answer ends the export.
    ExpectFileChooser({});
    painter.Command(ID_EXPORT);
  }
  EXPECT_THAT(FileNames(), Not(Contains(testing::StartsWith("~kw"))));
}

}  // namespace

namespace {

using EntryFaultTest = PainterTest;

// One run of the fault test: the selected row with the entries behind it, the command, and which
// calls fail at which point.
struct Story {
  std::string row;
  Texts entries;
  UINT command;
  CallKind kind;
  FaultTiming timing;
};

// GoogleTest finds this for PrintToString because it stands in Story's namespace. A trace then
// reads, for instance, "w_orders moved, a file call failing after its effect".
void PrintTo(const Story& story, std::ostream* out) {
  *out << story.row << (story.command == ID_COPY ? " copied" : " moved")
       << (story.kind == CallKind::File ? ", a file call failing" : ", a library call failing")
       << (story.timing == FaultTiming::AfterEffect ? " after its effect" : "");
}

/// The entries' texts, or nothing for those that the library lacks.
std::vector<std::optional<std::string>> TextsOf(const std::string& library, const Texts& entries) {
  // The texts come in the order of the names, so that two results can be compared as whole
  // vectors. An entry that is missing differs from one with an empty text.
  std::vector<std::optional<std::string>> texts;
  for (const std::string& entry : entries) texts.push_back(EntryText(TestPath(library), entry));
  return texts;
}

// Every call that a copy or a move makes fails in turn, onto entries that the destination holds already.
TEST_F(EntryFaultTest, AFailingCallLeavesBothLibrariesAsTheyWereOrTheObjectWholeInItsNewPlace) {
  const Texts recordpane = {"r_lines.bin", "r_lines.rpo", "r_lines.srd"};
  const Texts window = {"w_orders.srw", "w_orders.win"};
  // Two commands, two kinds of call, two timings and two rows make 16 stories.
  std::vector<Story> stories;
  for (const UINT command : {ID_COPY, ID_MOVE})
    for (const CallKind kind : {CallKind::File, CallKind::Library})
      for (const FaultTiming timing : {FaultTiming::BeforeEffect, FaultTiming::AfterEffect})
        for (const auto& [row, entries] : {std::pair{"r_lines", recordpane}, {"w_orders", window}})
          stories.push_back({row, entries, command, kind, timing});
  AnswerEveryMessage(IDYES);

  for (const Story& story : stories) {
    SCOPED_TRACE(testing::PrintToString(story));
    const auto filled = [&](const std::string& text) {
      std::vector<TestEntry> entries;
      for (const std::string& name : story.entries) entries.push_back({name, text});
      return entries;
    };
    const std::vector<std::optional<std::string>> olds(story.entries.size(), "old");
    const std::vector<std::optional<std::string>> news(story.entries.size(), "new");
    const std::vector<std::optional<std::string>> none(story.entries.size());
    PainterDriver painter(PainterRoot::Workspace);
    ForEveryFault(story.kind, story.timing, [&](Fault& fault) {
      const auto transfer = [&] {
        painter.Command(ID_REFRESH);
        painter.SelectRows("sales/orders.kwl", {story.row});
        ExpectFileChooser({"archive\\old.kwl"});
        painter.Command(story.command);
      };
      // Both libraries are filled afresh for each fault. The source says new and the destination
      // old, so a text tells where an entry came from.
      MakeLibrary("orders.kwl", filled("new"));
      MakeLibrary("archive\\old.kwl", filled("old"));
      painter.Command(ID_REFRESH);
      painter.SelectRows("sales/orders.kwl", {story.row});
      ExpectFileChooser({"archive\\old.kwl"});
      fault.During([&] { painter.Command(story.command); });

      const auto arrived = TextsOf("archive\\old.kwl", story.entries);
      const auto left = TextsOf("orders.kwl", story.entries);
      const bool isDone = arrived == news;
      const std::vector<ShownMessage> messages = TakeMessages();
      const bool isTold = std::ranges::any_of(messages, [](const ShownMessage& message) {
        return message.text.find("library entry failed") != std::string::npos;
      });
      // Where the destination does not take back what the copy replaced, the user is told where it is.
      const bool isKeptBeside = std::ranges::any_of(messages, [](const ShownMessage& message) {
        return message.text.find("They are in the library") != std::string::npos;
      });
      // The run time copies a window's class, and takes nothing back where every later call fails: the copy
      // is then told as failed, and copying again finishes.
      const bool isClassCopy = story.row == "w_orders";
      // Half an object is not accepted: the destination has all new entries or all old ones,
      // unless the user is told where the old ones are kept or a lasting fault hit the copy of a
      // window.
      EXPECT_TRUE(isDone || arrived == olds || isKeptBeside || (fault.persists() && isClassCopy))
          << testing::PrintToString(arrived);
      EXPECT_TRUE(isDone || isTold);
      // A copy must leave the source whole in any case. A move may empty it only when the
      // destination is complete; one that fails leaves each entry in the source with its text new.
      // For a move under a lasting fault the source is not checked.
      if (story.command == ID_COPY || !fault.persists()) {
        EXPECT_EQ(left, isDone && story.command == ID_MOVE ? none : news);
      }
      // This ends only the current fault's round. What remains is a copy that a lasting fault kept
      // from finishing, and it must succeed once the fault is gone.
      if (isDone || !fault.persists() || story.command == ID_MOVE) return;
      transfer();
      EXPECT_EQ(TextsOf("archive\\old.kwl", story.entries), news);
      // Takes away the messages of the second try, so that isTold looks only at its own round the
      // next time.
      TakeMessages();
    });
  }
}

}  // namespace

namespace {

/// The target "app" has one\forms.kwl and two\views.kwl, each with a window w_main, both added to source
/// control by the user.
class ControlledTransferTest : public EnvironmentTest {
 protected:
  ControlledTransferTest() {
    // The compiled entry holds the path of its own library, so that a test can tell which
    // library's w_main it finds.
    for (const char* library : {"one\\forms.kwl", "two\\views.kwl"})
      MakeLibrary(library, {{"w_main.srw", std::string("global type w_main from window\r\nend type\r\n// ") +
                                               library + "\r\n"},
                            {"w_main.win", library}});
    MakeLibrary("one\\spare.kwl");
    MakeLibrary("three\\other.kwl");
    scc_.Connect(MakeWorkspace("shop.kww", {MakeTarget("app.kwt", {"one\\forms.kwl", "two\\views.kwl"})}));
    painter_.emplace(PainterRoot::Workspace);
    for (const char* library : {"app/forms.kwl", "app/views.kwl"}) {
      painter_->tree().Select(library);
      FinishRefresh();
      ExpectDialog([](DialogDriver& dialog) { dialog.Click(IDOK); });
      painter_->Command(ID_ADD_TO_SCC);
      FinishRefresh();
    }
  }

  // Starts from forms.kwl and takes the full path of the destination. A message that the copy will
  // bring has to be announced by the caller beforehand.
  void CopyMainTo(const std::string& library) {
    painter_->SelectRows("app/forms.kwl", {"w_main"});
    FinishRefresh();
    ExpectFileChooser({library});
    painter_->Command(ID_COPY);
  }

  SourceControlRig scc_;
  std::optional<PainterDriver> painter_;
};

TEST_F(ControlledTransferTest, ACopyOfAControlledEntryHappensOnlyWhereSourceControlLetsIt) {
  CopyMainTo(TestPath("three\\other.kwl"));
  EXPECT_EQ(EntryText(TestPath("three\\other.kwl"), "w_main.win"), "one\\forms.kwl");

  // Skipping a destination entry that is not checked out leaves it, and asks nothing more.
  ExpectMessage("Copy of library entry failed. Entry is not checked out", IDYES);
  CopyMainTo(TestPath("two\\views.kwl"));
  EXPECT_EQ(EntryText(TestPath("two\\views.kwl"), "w_main.win"), "two\\views.kwl");

  // The same folder, however it is spelled.
  std::string folder = TestPath("one");
  std::ranges::transform(folder, folder.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
  // One path has the folder in capitals, the other goes through two and back up into one. Both
  // lead to the folder of forms.kwl, so comparing the paths as text would miss it.
  for (const std::string& spare : {folder + "\\spare.kwl", TestPath("two\\..\\one\\spare.kwl")}) {
    SCOPED_TRACE(spare);
    ExpectMessage("w_main is under source control. It cannot be copied to a KWL in the same directory",
                  IDYES);
    CopyMainTo(spare);
    EXPECT_THAT(EntryNames(TestPath("one\\spare.kwl")), testing::IsEmpty());
  }
}

}  // namespace

namespace {

using DeleteTest = PainterTest;

TEST_F(DeleteTest, AnEntryThatIsOpenInAnotherPainterIsKept) {
  // Only the window's compiled entry is opened, yet the delete has to keep its source as well.
  TargetEnvironment("sales.kwt").runtime->OpenInPainter(TestPath("orders.kwl"), "w_invoice.win");
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"w_invoice"});

  ExpectMessage("w_invoice\nIt ,or one of descendents, is currently open in another painter.");
  painter.Command(ID_DELETE);

  EXPECT_THAT(EntryNames(TestPath("orders.kwl")), IsSupersetOf({"w_invoice.srw", "w_invoice.win"}));
}

}  // namespace

namespace {

/// The name box of the system's file chooser.
constexpr int kChooserFileName = 0x47c;

/// The current library app\orders.kwl, and shared\foundation.kwl beside its folder, which is not the current
/// folder of the process.
class TypedDestinationTest : public EnvironmentTest {
 protected:
  TypedDestinationTest() {
    MakeLibraries();
    OpenWorkspace(MakeWorkspace("shop.kww", {MakeTarget("sales.kwt", {"app\\orders.kwl"})}));
  }

  // Called again for each command, because a move empties orders.kwl and either command fills
  // foundation.kwl.
  void MakeLibraries() {
    MakeLibrary("app\\orders.kwl", {{"w_orders.srw", "global type w_orders from window\r\nend type\r\n"},
                                    {"w_orders.win", "compiled"}});
    MakeLibrary("shared\\foundation.kwl");
  }
};

TEST_F(TypedDestinationTest, ANameTypedInTheChooserIsAFileOfTheChoosersFolder) {
  for (const UINT command : {ID_COPY, ID_MOVE}) {
    SCOPED_TRACE(command == ID_COPY ? "copy" : "move");
    MakeLibraries();
    PainterDriver painter(PainterRoot::Workspace);
    painter.SelectRows("sales/orders.kwl", {"w_orders"});
    ExpectDialog([](DialogDriver& chooser) {
      // The name is taken from app, the folder of the current library: up one level and into
      // Shared. Windows does not heed the capital S, so the file is shared\foundation.kwl.
      chooser.SetText(kChooserFileName, "..\\Shared\\foundation.kwl");
      chooser.Click(IDOK);
    });
    painter.Command(command);

    EXPECT_THAT(TakeMessages(), testing::IsEmpty());
    EXPECT_THAT(EntryNames(TestPath("shared\\foundation.kwl")),
                IsSupersetOf({"w_orders.srw", "w_orders.win"}));
    EXPECT_EQ(EntryNames(TestPath("app\\orders.kwl")).empty(), command == ID_MOVE);
  }
}

/// An environment's chooser that gives back the name as the user typed it, neither full nor plain.
class TypedAnswer {
 public:
  // The import is replaced before the answer is set. The destructor does not undo that, it only
  // clears the answer; without one, Choose passes the call on to the real chooser.
  explicit TypedAnswer(std::string typed) {
    PatchImport(ModuleUnderTest(), "vm_ChooseFile", Choose, realChooser);
    EXPECT_TRUE(realChooser) << "The module imports no vm_ChooseFile";
    answer = std::move(typed);
  }
  ~TypedAnswer() { answer.reset(); }

 private:
  // Static, since an import holds a bare function address and can carry no object. The typed name
  // goes into the caller's buffer, whose size CopyText is given.
  static BOOL WINAPI Choose(IUB_Environment* environment, HWND owner, ChosenFile kind, char* path, int size,
                            UINT flags) {
    if (!answer) return realChooser(environment, owner, kind, path, size, flags);
    return CopyText({path, static_cast<std::size_t>(size)}, *answer);
  }

  // Both are shared by all instances, so only one TypedAnswer can be in force at a time.
  static inline decltype(&vm_ChooseFile) realChooser;
  static inline std::optional<std::string> answer;
};

/// The current library app\orders.kwl, libraries beside and below its folder, and the current folder of the
/// process elsewhere\inner, which holds libraries of the same names as those.
class ChooserAnswerTest : public EnvironmentTest {
 protected:
  static constexpr char kCurrent[] = "app\\orders.kwl";
  // Where the typed names would lead from the process's folder elsewhere\inner:
  // ..\shared\foundation.kwl, for one, would end in elsewhere\shared. These libraries exist, so a
  // name resolved from there would find one and fill it instead of failing.
  static constexpr const char* kDecoys[] = {"elsewhere\\shared\\foundation.kwl",
                                            "elsewhere\\inner\\archive.kwl", "elsewhere\\inner\\sub\\x.kwl",
                                            "elsewhere\\inner\\orders.kwl"};

  ChooserAnswerTest() {
    MakeLibraries();
    OpenWorkspace(MakeWorkspace("shop.kww", {MakeTarget("sales.kwt", {kCurrent})}));
    SetCurrentDirectoryA(TestPath("elsewhere\\inner").c_str());
  }

  void MakeLibraries() {
    // Puts the five entries back into the current library and empties the others, whatever the
    // last round moved.
    PutEntries(MakeLibrary(kCurrent, {{"w_orders.srw", "global type w_orders from window\r\nend type\r\n"},
                                      {"w_orders.win", "compiled"}}),
               kRecordpane);
    for (const char* library : {"shared\\foundation.kwl", "app\\archive.kwl", "app\\sub\\x.kwl"})
      MakeLibrary(library);
    for (const char* decoy : kDecoys) MakeLibrary(decoy);
  }
};

TEST_F(ChooserAnswerTest, ANameThatComesBackRelativeOrUnplainIsAFileOfTheChoosersFolder) {
  std::string slashed = TestPath("shared\\foundation.kwl");
  std::ranges::replace(slashed, '\\', '/');
  // Each typed name with the library that it must lead to. The fourth goes up twice from app\sub
  // to the test folder and then down through shared, where the single dot changes nothing.
  const std::pair<std::string, std::string> rows[] = {
      {"..\\shared\\foundation.kwl", "shared\\foundation.kwl"},
      {"archive.kwl", "app\\archive.kwl"},
      {"sub\\x.kwl", "app\\sub\\x.kwl"},
      {TestPath("app\\sub\\..\\..\\shared\\.\\foundation.kwl"), "shared\\foundation.kwl"},
      {slashed, "shared\\foundation.kwl"},
      // The library that holds the entries already.
      {"orders.kwl", kCurrent},
  };
  const Texts moved = {"r_lines.bin", "r_lines.rpo", "r_lines.srd", "w_orders.srw", "w_orders.win"};

  for (const UINT command : {ID_COPY, ID_MOVE}) {
    for (const auto& [typed, destination] : rows) {
      SCOPED_TRACE((command == ID_COPY ? "copy to " : "move to ") + typed);
      MakeLibraries();
      PainterDriver painter(PainterRoot::Workspace);
      painter.SelectRows("sales/orders.kwl", {"r_lines", "w_orders"});
      const TypedAnswer answer(typed);
      painter.Command(command);

      EXPECT_THAT(TakeMessages(), testing::IsEmpty());
      EXPECT_THAT(EntryNames(TestPath(destination)), IsSupersetOf(moved));
      // A move to the library that already holds the entries must not delete them: there, as after
      // a copy, all 5 stay, and after any other move 0 are left.
      const bool isLeft = command == ID_COPY || destination == kCurrent;
      EXPECT_EQ(EntryNames(TestPath(kCurrent)).size(), isLeft ? moved.size() : 0u);
      for (const char* decoy : kDecoys) EXPECT_THAT(EntryNames(TestPath(decoy)), testing::IsEmpty()) << decoy;
    }
  }
}

}  // namespace
