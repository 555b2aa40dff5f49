/*
 * Sends menu commands, drags and drops to a library painter and judges them by what the libraries
 * on disk, the panes, the output pane and the messages then show. Answers to questions, file
 * choosers, menus and dialogs are queued before the command that brings them up, in the order in
 * which they will be asked for. The fault tests run a whole scenario again for each failing call
 * and judge the state that is left, with looser rules where the fault persists or hides what the
 * disk holds. The fixtures prepare libraries on disk before a painter opens on them, and each test
 * reads the results back from disk instead of relying on the panes alone.
 */
#include "api/events.h"
#include "api/open_request.h"
#include "base/handles.h"
#include "base/host_string.h"
#include "base/location.h"
#include "base/paths.h"
#include "base/services.h"
#include "host/viduv90/controls.h"
#include "host/viduv90/resource_ids.h"
#include "host/vizi90/controls.h"
#include "platform/system_services.h"
#include "resources/library/library_ids.h"
#include "resources/painter/library_command_ids.h"
#include "tests/painter/painter_test.h"
#include "tests/support/screenshot.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using LibraryCommandsTest = PainterTest;

// All that orders.kwl holds at the start of a test, in the order in which EntryNames gives it. One
// row of the list stands for two names here, such as w_invoice for w_invoice.srw and
// w_invoice.win. Tests that expect no change compare with the whole list, so a lost part shows as
// well as a lost object.
const Texts kOrders = {"m_orders.men",  "m_orders.srm", "w_invoice.srw",
                       "w_invoice.win", "w_orders.srw", "w_orders.win"};

// One question covers both parts of the object: after Yes, four of the six names are left. The
// second Delete is given without selecting again, so it also relies on the refused one leaving the
// selection as it was.
TEST_F(LibraryCommandsTest, DeleteRemovesTheEntryOnlyAfterYes) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"w_invoice"});

  ExpectMessage("Delete library entry w_invoice?", IDCANCEL);
  painter.Command(ID_DELETE);
  EXPECT_EQ(EntryNames(TestPath("orders.kwl")), kOrders);

  ExpectMessage("Delete library entry w_invoice?", IDYES);
  painter.Command(ID_DELETE);
  EXPECT_THAT(EntryNames(TestPath("orders.kwl")),
              ElementsAre("m_orders.men", "m_orders.srm", "w_orders.srw", "w_orders.win"));
  EXPECT_THAT(painter.list().Rows(), ElementsAre("m_orders", "w_orders"));
}

// The environment has every library painter list its items anew when it hears of a deletion, which does for
// the painter that deleted too.
TEST_F(LibraryCommandsTest, DeleteListsTheLibraryAsOftenAsOneRefresh) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"w_invoice"});
  // The result is dropped: it holds the listings that opening the painter and selecting the row
  // caused. The comparison below needs each call to start the count anew.
  host::host_TakeListingCount();
  painter.Command(ID_REFRESH);
  PumpMessages();
  const unsigned refresh = host::host_TakeListingCount();
  // With a count of zero the comparison at the end would also hold for a painter that lists
  // nothing at all.
  ASSERT_GT(refresh, 0u);

  ExpectMessage("Delete library entry w_invoice?", IDYES);
  painter.Command(ID_DELETE);
  // Handles the messages that the deletion posted before the count is taken, as was done for the
  // refresh, so that both counts cover the same span.
  PumpMessages();
  EXPECT_EQ(host::host_TakeListingCount(), refresh);
  EXPECT_THAT(painter.list().Rows(), ElementsAre("m_orders", "w_orders"));
}

/// The entry notices that the frame receives while it lives.
class EntryNoticeSpy {
 public:
  // A copy of what the environment's request said at the moment of the notice. It owns its text,
  // so it can be checked after the command has ended.
  struct Notice {
    WPARAM change;
    std::string entry;
    std::uint16_t requestCode;
  };

  // Puts Procedure in place of the frame's window procedure and keeps the former one, which
  // SetWindowLongPtrA returns, to pass every message on to. The frame must outlive the spy, and
  // two spies must not live at once, since they would share spy_.
  explicit EntryNoticeSpy(HWND frame) : frame_(frame) {
    // Set before the procedure is exchanged, because Procedure reads it for every message that the
    // frame gets.
    spy_ = this;
    procedure_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(frame_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EntryNoticeSpy::Procedure)));
  }
  ~EntryNoticeSpy() {
    // The former procedure goes back before spy_ is cleared: a message that reached Procedure
    // after that would go through a null pointer.
    SetWindowLongPtrA(frame_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure_));
    spy_ = nullptr;
  }

  std::vector<Notice> notices;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kMessageEntryChanged) {
      // The request is looked up while the notice is being handled, since it belongs to the
      // environment and not to the message. A notice without a request is still recorded, with an
      // empty name and code 0, so that the number of notices stays right.
      const PainterOpenRequest* request = sys_GetEnvironment()->request;
      spy_->notices.push_back(
          {wParam, request ? request->entryName : "", request ? request->requestCode : std::uint16_t{0}});
    }
    // Passes every message on, the recorded ones too, so the frame behaves as it does without the
    // spy.
    return CallWindowProcA(spy_->procedure_, window, message, wParam, lParam);
  }

  // Windows calls the procedure as a plain function without an object, so the way back to the spy
  // has to be static.
  static inline EntryNoticeSpy* spy_ = nullptr;
  HWND frame_;
  WNDPROC procedure_;
};

// The environment hears of an entry that Delete removed as a deletion of its kind, so that it drops what
// shows the entry; of one that stays it hears nothing.
TEST_F(LibraryCommandsTest, DeleteTellsTheEnvironmentOfEachEntryThatWent) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"w_invoice", "m_orders"});
  // Made after the painter and the selection, so that it records only what Delete causes. The
  // questions below come in the order of the list, m_orders first, although w_invoice was named
  // first in the selection. With No to the one and Yes to the other, exactly one notice may
  // arrive.
  const EntryNoticeSpy spy(sys_GetEnvironment()->frameWindow);
  ExpectButtonBox("Delete library entry m_orders?", "&No");
  ExpectButtonBox("Delete library entry w_invoice?", "&Yes");
  painter.Command(ID_DELETE);
  ASSERT_EQ(spy.notices.size(), 1u);
  EXPECT_EQ(spy.notices[0].change, WPARAM{kEntryDeleted});
  EXPECT_EQ(spy.notices[0].entry, "w_invoice");
  EXPECT_EQ(spy.notices[0].requestCode, 1002u);
}

// Three objects are selected and a single answer is queued. It has to serve for w_invoice and
// w_orders as well, and all six names must be gone afterwards.
TEST_F(LibraryCommandsTest, YesToAllDeletesTheRestWithoutAsking) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"m_orders", "w_invoice", "w_orders"});

  ExpectButtonBox("Delete library entry m_orders?", "Yes to &All");
  painter.Command(ID_DELETE);

  EXPECT_THAT(EntryNames(TestPath("orders.kwl")), testing::IsEmpty());
}

// The questions go from the outer folder to the inner one, and Yes to the outer does not speak for
// the inner. After No, the inner folder and its file are still there, so the second Delete asks
// both questions again. The expected text may be just a part of the message, as the shorter ones
// of the second round are.
TEST_F(LibraryCommandsTest, DeleteOfAFolderAsksForEachFolderAndStopsAtNo) {
  MakeFile("trash\\a.txt", "a");
  MakeFile("trash\\inner\\b.txt", "b");
  PainterDriver painter;
  painter.list().Select("trash");

  ExpectMessage("Delete directory " + TestPath("trash") + " and all of its contents?", IDYES);
  ExpectMessage("Delete directory " + TestPath("trash\\inner") + " and all of its contents?", IDNO);
  painter.Command(ID_DELETE);
  EXPECT_TRUE(std::filesystem::exists(TestPath("trash\\inner\\b.txt")));

  ExpectMessage("Delete directory " + TestPath("trash") + " and all", IDYES);
  ExpectMessage("Delete directory " + TestPath("trash\\inner") + " and all", IDYES);
  painter.Command(ID_DELETE);
  EXPECT_FALSE(std::filesystem::exists(TestPath("trash")));
}

// A folder that a failing call removed all the same is neither reported as left nor kept in the panes.
TEST_F(LibraryCommandsTest, DeleteOfAFolderReportsOnlyWhatTheDiskStillHolds) {
  // The longest first, so that a message is taken to name the deepest path that it holds.
  const Texts paths = {TestPath("trash\\inner\\b.txt"), TestPath("trash\\inner"), TestPath("trash\\a.txt"),
                       TestPath("trash")};
  AnswerEveryMessage(IDYES);
  PainterDriver painter;
  // One painter serves all rounds, while the files are made anew in each, since the round before
  // may have deleted some of them or all. The refresh brings the new folder into the list before
  // it is selected.
  ForEveryFault(CallKind::File, [&](Fault& fault) {
    MakeFile("trash\\a.txt", "a");
    MakeFile("trash\\inner\\b.txt", "b");
    painter.Command(ID_REFRESH);
    painter.list().Select("trash");
    fault.During([&] { painter.Command(ID_DELETE); });
    // The panes could not list the folder while nothing answered.
    if (fault.persists()) painter.Command(ID_REFRESH);

    // The disk decides, not the messages: the row must be missing exactly when the folder is.
    const bool isGone = !std::filesystem::exists(TestPath("trash"));
    EXPECT_EQ(std::ranges::count(painter.list().Rows(), "trash") == 0, isGone);
    bool isFailureTold = false;
    for (const ShownMessage& message : TakeMessages()) {
      // The record also holds the questions that were answered with Yes, which say nothing about a
      // failure.
      if (!message.text.starts_with("Cannot delete")) continue;
      isFailureTold = true;
      // A path counts as named only where a full stop or a space follows it. A message that ends
      // in "trash\inner." thus names the inner folder and not "trash", which has a backslash after
      // it there.
      const auto named = std::ranges::find_if(paths, [&](const std::string& path) {
        return message.text.find(path + ".") != std::string::npos ||
               message.text.find(path + " ") != std::string::npos;
      });
      ASSERT_NE(named, paths.end()) << message.text;
      // Where the disk cannot tell, a folder or file may have gone all the same.
      EXPECT_TRUE(std::filesystem::exists(*named) || fault.blinds()) << message.text;
    }
    // A folder that is still there must have been reported, whatever the fault. A folder that went
    // must not have been, except where the fault keeps the disk from telling: then a report of
    // failure is accepted although the folder is gone.
    EXPECT_TRUE(isFailureTold == !isGone || (fault.blinds() && isFailureTold));
  });
}

// The selected row stands for the whole object, so its parts travel together. Copy must leave all
// six names in orders.kwl, while Move must take the object out of it.
TEST_F(LibraryCommandsTest, CopyAndMoveGoToTheChosenLibrary) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"w_orders"});

  ExpectFileChooser({"archive\\old.kwl"});
  painter.Command(ID_COPY);
  EXPECT_THAT(EntryNames(TestPath("archive\\old.kwl")), Contains("w_orders.win"));
  EXPECT_EQ(EntryNames(TestPath("orders.kwl")), kOrders);

  painter.SelectRows("sales/orders.kwl", {"w_invoice"});
  ExpectFileChooser({"archive\\old.kwl"});
  painter.Command(ID_MOVE);
  EXPECT_THAT(EntryNames(TestPath("archive\\old.kwl")), Contains("w_invoice.srw"));
  EXPECT_THAT(EntryNames(TestPath("orders.kwl")), Not(Contains("w_invoice.win")));
}

// A move ends with the object gone from its source. Where source and destination are one library,
// that step would lose the object, so all six names must still be there.
TEST_F(LibraryCommandsTest, AMoveOntoItsOwnLibraryChangesNothing) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"w_orders"});

  ExpectFileChooser({"orders.kwl"});
  painter.Command(ID_MOVE);

  EXPECT_EQ(EntryNames(TestPath("orders.kwl")), kOrders);
}

TEST_F(LibraryCommandsTest, CancellingTheLibraryChoiceCopiesNothing) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"w_orders"});

  // An empty list stands for a chooser that the user cancels.
  ExpectFileChooser({});
  painter.Command(ID_COPY);

  EXPECT_THAT(EntryNames(TestPath("archive\\old.kwl")), ElementsAre("w_old.srw", "w_old.win"));
}

/// Makes a library orders.kwl of the entries and searches the rows for "needle", as the user does from the
/// list; gives the library's path.
std::string SearchOrdersFor(const std::vector<TestEntry>& entries, const Texts& rows) {
  const std::string library = MakeLibrary("orders.kwl", entries);
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", rows);
  // Queued before the command, because the search dialog is answered while ID_SEARCH is still
  // being handled. The painter closes when this function returns, so callers look at the output
  // pane and not at the list.
  ExpectDialog([](DialogDriver& dialog) {
    dialog.SetText(IDC_SEARCH_TEXT, "needle");
    dialog.Click(IDOK);
  });
  painter.Command(ID_SEARCH);
  return library;
}

/// The same for the window w_orders with this source.
std::string SearchOrdersFor(const std::string& source) {
  // The compiled part is a mere "x": what a search finds comes from the source beside it.
  return SearchOrdersFor({{"w_orders.win", "x"}, {"w_orders.srw", source}}, {"w_orders"});
}

TEST_F(LibraryCommandsTest, SearchListsTheMatchesOfTheSelectedEntries) {
  SearchOrdersFor(
      "global type w_orders from window\r\nend type\r\n\r\nevent open;Needle(1)\r\nend event\r\n");

  EXPECT_THAT(OutputLines("Search"), Contains(HasSubstr("1 Match Found On \"needle\":")));
  EXPECT_THAT(OutputLines("Search"), Contains("orders.kwl(w_orders)open.0001:  Needle(1)"));
}

// Recordpanes, queries, pipelines and projects are not classes of the run time: their sources are searched
// line by line, as text.
TEST_F(LibraryCommandsTest, SearchReadsTheSourcesOfPlainEntriesAsText) {
  // A match in a plain entry carries the entry's name in place of an event and has no line number,
  // even for r_lines, where it is on the second line. One heading counts the matches of both
  // entries together.
  SearchOrdersFor({{"r_lines.rpo", "x"},
                   {"r_lines.srd", "release 9;\r\ncolumn=(name=needle)\r\n"},
                   {"q_open.srq", "SELECT needle\r\nFROM orders\r\n"}},
                  {"q_open", "r_lines"});

  EXPECT_THAT(OutputLines("Search"),
              testing::AllOf(Contains("2 Matches Found On \"needle\":"),
                             Contains("orders.kwl(q_open).q_open:  SELECT needle"),
                             Contains("orders.kwl(r_lines).r_lines:  column=(name=needle)")));
}

// Every line of the output pane names its own entry and place, and the line where the text was found.
TEST_F(LibraryCommandsTest, EachOutputLineNamesItsEntryAndPlace) {
  // Both windows get the same scripts, so only the entry's name can tell their lines apart. In
  // "close" the match is on the second line of the script, hence 0002, and its leading tab is
  // shown as one space after the two that follow the colon.
  const auto source = [](const std::string& name) {
    return "global type " + name +
           " from window\r\nend type\r\n\r\nevent open;needle(1)\r\nend event\r\n\r\n" +
           "event close;x = 1\r\n\tneedle(2)\r\nend event\r\n";
  };
  SearchOrdersFor({{"w_invoice.win", "x"},
                   {"w_invoice.srw", source("w_invoice")},
                   {"w_orders.win", "x"},
                   {"w_orders.srw", source("w_orders")}},
                  {"w_invoice", "w_orders"});

  Texts found;
  // Looks for "needle(" with its parenthesis, which leaves out the heading: there a quotation mark
  // follows the word.
  for (const std::string& line : OutputLines("Search"))
    if (line.find("needle(") != line.npos) found.push_back(line);
  EXPECT_THAT(found, ElementsAre("orders.kwl(w_invoice)open.0001:  needle(1)",
                                 "orders.kwl(w_invoice)close.0002:   needle(2)",
                                 "orders.kwl(w_orders)open.0001:  needle(1)",
                                 "orders.kwl(w_orders)close.0002:   needle(2)"));
}

// Each line of the output pane leads to its place: the object's variables, an event, a function, a control.
TEST_F(LibraryCommandsTest, EachMatchOfASearchLeadsToItsPlace) {
  const std::string library = SearchOrdersFor(
      "global type w_orders from window\r\nend type\r\n\r\ntype variables\r\nstring is_needle\r\n"
      "end variables\r\n\r\nevent open;needle(1)\r\nend event\r\n\r\n"
      "public function integer of_find (integer a);return needle(a)\r\nend function\r\n\r\n"
      "type cb_ok from commandbutton within w_orders\r\nend type\r\n\r\n"
      "event clicked;x = 1\r\n\r\nneedle(2)\r\nend event\r\n");

  // The part that all four links share. It is const, so With has to give a changed copy, and the
  // calls of Set that follow alter that copy alone. No link can therefore pick up a value from the
  // one before it.
  const Location entry = Location("Window", library)
                             .Set("action", "open")
                             .Set("entry", "w_orders")
                             .Set("target", TestPath("sales.kwt"));
  Texts links;
  // Lines that lead nowhere, such as the heading, have no link and are passed over.
  for (const host::OutputLine& line : host::OutputLinesOf("Search"))
    if (!line.link.empty()) links.push_back(line.link);
  EXPECT_THAT(links,
              ElementsAre(entry.With("view", "SHARED").Set("line", "1").Url(),
                          entry.With("event", "open").Set("line", "1").Url(),
                          entry.With("function", "of_find")
                              .Set("functionproto", "of_find ( integer a )")
                              .Set("line", "1")
                              .Url(),
                          entry.With("control", "cb_ok").Set("event", "clicked").Set("line", "3").Url()));
}

}  // namespace

namespace {

// The profile's encoding holds for every file of one Export.
TEST_F(LibraryCommandsTest, ExportWritesEveryFileInTheEncodingThatTheProfileNames) {
  sys_ProfileSetString(nullptr, "library", "libraryexportfiletype", "1");
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"w_invoice", "w_orders"});
  const std::string folder = MakeFolder("out");

  // Export asks for a file name once for each entry, so one answer is queued for each, in the
  // order of the list.
  for (const char* name : {"w_invoice", "w_orders"}) ExpectFileChooser({folder + "\\" + name + ".srw"});
  painter.Command(ID_EXPORT);

  // The header's first five characters are expected with a zero byte after each, as UTF-16 with
  // the low byte first stores them: 5 characters, 10 bytes. The length has to be given, because a
  // string made from the literal alone would end at the first zero, after "$".
  for (const char* name : {"w_invoice", "w_orders"})
    EXPECT_THAT(FileText("out\\" + std::string(name) + ".srw"),
                testing::Optional(HasSubstr(std::string("$\0K\0W\0E\0x\0", 10))))
        << name;
}

// Three entries are selected but only two choosers are answered: the cancelled one ends the
// command, so w_orders is not asked for. What was written before it stays, as the file of m_orders
// shows.
TEST_F(LibraryCommandsTest, ExportWritesEachEntryUntilTheUserCancels) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"m_orders", "w_invoice", "w_orders"});

  ExpectFileChooser({MakeFolder("out") + "\\m_orders.srm"});
  ExpectFileChooser({});
  painter.Command(ID_EXPORT);

  EXPECT_THAT(FileText("out\\m_orders.srm"), testing::Optional(HasSubstr("$KWExportHeader$m_orders.srm")));
  EXPECT_FALSE(std::filesystem::exists(TestPath("out\\w_invoice.srw")));
}

TEST_F(LibraryCommandsTest, SelectAllSelectsEveryRowOfTheList) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"w_orders"});

  painter.Command(ID_SELECT_ALL);

  EXPECT_THAT(painter.list().Selection(), ElementsAre("m_orders", "w_invoice", "w_orders"));
}

/// The export file of a window, which the import compiles.
std::string MakeWindowExport(const std::string& name) {
  return MakeFile(name + ".srw",
                  "$KWExportHeader$" + name + ".srw\r\nglobal type " + name + " from window\r\nend type\r\n");
}

// Whatever is selected in the list, the files go into the library that it shows, compiled in its target.
TEST_F(LibraryCommandsTest, ImportFromTheListGoesIntoTheLibraryThatItShows) {
  PainterDriver painter(PainterRoot::Workspace);
  // Both rounds use the same painter and library, so each imports names of its own. Otherwise the
  // second could pass on what the first had left there.
  for (const bool withSelection : {true, false}) {
    SCOPED_TRACE(withSelection);
    const Texts names = withSelection ? Texts{"w_new"} : Texts{"w_other", "w_more"};
    Texts files;
    for (const std::string& name : names) files.push_back(MakeWindowExport(name));
    painter.tree().Select("sales/orders.kwl");
    if (withSelection)
      painter.list().SelectRows({"w_orders"});
    else
      painter.list().ClearSelection();
    ExpectFileChooser(files);

    painter.Command(ID_IMPORT);

    // The files hold source only, so a .win entry can be there only if the import compiled it.
    for (const std::string& name : names)
      EXPECT_THAT(EntryNames(TestPath("orders.kwl")), Contains(name + ".win"));
  }
}

// The missing file is the second of three. The first exists and still must not arrive, so every
// file has to be looked for before any is imported.
TEST_F(LibraryCommandsTest, ImportNamesTheFirstMissingFileAndImportsNone) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("sales/orders.kwl");
  const Texts files = {MakeWindowExport("w_first"), TestPath("w_gone.srw"), MakeWindowExport("w_last")};
  ExpectFileChooser(files);
  ExpectMessage("Import of file '" + files[1] + "' failed.  Please make sure the file exists and try again.");

  painter.Command(ID_IMPORT);

  EXPECT_EQ(EntryNames(TestPath("orders.kwl")), kOrders);
}

// Such a file cannot be opened, and is there all the same: it is imported as one that cannot be read.
TEST_F(LibraryCommandsTest, ImportTakesAFileThatAnotherProgramHoldsForThere) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("sales/orders.kwl");
  const Texts files = {MakeWindowExport("w_first"), MakeWindowExport("w_held"), MakeWindowExport("w_last")};
  // Share mode 0 refuses every further opening of the file for as long as the handle is open,
  // which is until the end of the test. The file can still be found in its folder, unlike the
  // missing one in the test before.
  const KernelHandle held(
      CreateFileA(files[1].c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(held);
  ExpectFileChooser(files);
  // Yes makes the import go on after the file that failed: w_last comes after w_held and must
  // still arrive.
  ExpectMessage("Import failed.", IDYES);

  painter.Command(ID_IMPORT);

  const Texts names = EntryNames(TestPath("orders.kwl"));
  EXPECT_THAT(names, Contains("w_first.win"));
  EXPECT_THAT(names, Contains("w_last.win"));
  EXPECT_THAT(names, Not(Contains("w_held.win")));
}

// The row selected in the list is the destination. The chosen folder arrives in it under its own
// name, as place\incoming, and not just its contents; the original stays where it was.
TEST_F(LibraryCommandsTest, ImportFolderCopiesTheChosenFolderIntoTheSelectedOne) {
  MakeFile("incoming\\notes.txt", "n");
  MakeFolder("place");
  PainterDriver painter;
  painter.list().Select("place");

  ExpectFolderChooser(TestPath("incoming"));
  painter.Command(ID_IMPORT_FOLDER);

  EXPECT_EQ(FileText("place\\incoming\\notes.txt"), "n");
  EXPECT_EQ(FileText("incoming\\notes.txt"), "n");
}

// An environment with a library on disk but no workspace or target opened, so the painter can show
// the library while commands that need a target have none.
class WithoutWorkspaceTest : public EnvironmentTest {
 protected:
  WithoutWorkspaceTest() { MakeLibrary("old.kwl", {{"w_old.win", "x"}, {"w_old.srw", "x"}}); }
};

TEST_F(WithoutWorkspaceTest, CommandsThatNeedATargetRefuse) {
  PainterDriver painter;
  painter.list().DoubleClick("old.kwl");
  painter.list().SelectRows({"w_old"});

  // Each command must end with the refusal alone: no chooser, dialog or question is answered here.
  // The one look at the library afterwards covers Move and Delete, which would have taken entries
  // out.
  for (const UINT command : {ID_COPY, ID_MOVE, ID_SEARCH, ID_DELETE}) {
    ExpectMessage("There must be an opened workspace with Kestrelworks targets to complete this operation.");
    painter.Command(command);
  }
  EXPECT_THAT(EntryNames(TestPath("old.kwl")), ElementsAre("w_old.srw", "w_old.win"));
}

}  // namespace

namespace {

// True when every wanted name is there, whatever else is; names that are not wanted do not count
// against it. HasNone is not its opposite: with one of three parts present, both are false.
bool HasAll(const Texts& names, const Texts& wanted) {
  return std::ranges::all_of(wanted,
                             [&](const std::string& name) { return std::ranges::count(names, name) > 0; });
}
bool HasNone(const Texts& names, const Texts& wanted) {
  return std::ranges::none_of(wanted,
                              [&](const std::string& name) { return std::ranges::count(names, name) > 0; });
}

// A move makes many library calls: two cases deal them out, so that each stays well inside a test's time.
class LibraryCallFaultTest : public LibraryCommandsTest, public testing::WithParamInterface<unsigned> {};

// Where a fault that goes on leaves nothing to put back, the object is still whole in one library, and the
// repeat once the fault is over finishes the move.
TEST_P(LibraryCallFaultTest, NeitherLosesNorSplitsAMovedEntry) {
  // The three parts that make up one recordpane. They count as one object, so the move must treat
  // them as a whole.
  const Texts form = {"r_lines.bin", "r_lines.rpo", "r_lines.srd"};
  const auto move = [&](PainterDriver& painter) {
    ExpectFileChooser({"archive\\old.kwl"});
    painter.Command(ID_MOVE);
  };
  ForEveryFault(
      CallKind::Library,
      [&](Fault& fault) {
        // Both libraries are written anew in each round, because the round before may have moved
        // the object. The painter is made after them and so opens on the fresh contents.
        MakeLibrary("orders.kwl", {{"r_lines.rpo", "c"}, {"r_lines.srd", "s"}, {"r_lines.bin", "b"}});
        MakeLibrary("archive\\old.kwl", Objects({"w_old.win"}));
        PainterDriver painter(PainterRoot::Workspace);
        AnswerEveryMessage(IDNO);
        painter.SelectRows("sales/orders.kwl", {"r_lines"});
        fault.During([&] { move(painter); });

        // Functions and not values, so that each check reads the libraries as they are then, also
        // after the repeated move.
        const auto source = [&] { return EntryNames(TestPath("orders.kwl")); };
        const auto destination = [&] { return EntryNames(TestPath("archive\\old.kwl")); };
        // Only a complete outcome counts: all three parts in one library and none in the other. If
        // r_lines.bin alone has reached the destination while the source still holds everything,
        // neither is true and the checks below apply.
        const bool isMoved = HasNone(source(), form) && HasAll(destination(), form);
        const bool isStill = HasAll(source(), form) && HasNone(destination(), form);
        TakeMessages();
        if (isMoved || isStill) return;
        // A fault that passes must have been dealt with by the move itself, which either finishes
        // or puts back what it did. Only one that goes on may leave parts in both libraries, and
        // then one of the two must still hold all three.
        EXPECT_TRUE(fault.persists());
        EXPECT_TRUE(HasAll(source(), form) || HasAll(destination(), form))
            << testing::PrintToString(source()) << " / " << testing::PrintToString(destination());
        // The destination's parts are to be replaced.
        AnswerEveryMessage(IDYES);
        painter.SelectRows("sales/orders.kwl", {"r_lines"});
        move(painter);
        EXPECT_TRUE(HasNone(source(), form) && HasAll(destination(), form))
            << testing::PrintToString(source()) << " / " << testing::PrintToString(destination());
        TakeMessages();
      },
      {GetParam(), 2});
}

// The values must be the numbers below the 2 that the test hands to ForEveryFault with GetParam():
// 0 takes one half of the calls and 1 the other. A change to one needs the same change to the
// other, or some calls would not be tried.
INSTANTIATE_TEST_SUITE_P(HalfTheCalls, LibraryCallFaultTest, testing::Values(0u, 1u));

}  // namespace

namespace {

/// In the editions without workspaces the matches are listed in a dialog of their own.
class SearchResultsTest : public EnvironmentTest {
 protected:
  // The source matches twice in different kinds of place: once in the title among the window's
  // properties, and once on the third line of the script of "open".
  SearchResultsTest() {
    host::SetEdition(0);
    const std::string source =
        "global type w_main from window\r\nstring title = \"Needle\"\r\nend type\r\n\r\n"
        "event open;x = 1\r\n\r\nneedle(x)\r\nend event\r\n";
    MakeLibrary("app.kwl", {{"w_main.win", "x"}, {"w_main.srw", source}});
    OpenTarget({"app.kwl"});
  }

  // Looks among the top-level windows for one with the class that Windows gives its dialogs and
  // with this title. Null means that no such dialog is open, which the tests use to see that it
  // has closed.
  static HWND ResultsDialog() {
    return FindWindowExA(nullptr, nullptr, "#32770", "Matching Library Entries");
  }

  // Gives the rows of the result list. LB_GETTEXTLEN does not count the closing zero, which
  // LB_GETTEXT writes as well; it falls on the terminator that the string keeps behind its
  // characters. If the list is not there or reports an error, the count is 0 or negative and no
  // line is read.
  static Texts ListLines(HWND dialog) {
    const HWND list = GetDlgItem(dialog, IDC_RESULT_LIST);
    Texts lines;
    for (LRESULT i = 0, count = SendMessageA(list, LB_GETCOUNT, 0, 0); i < count; ++i) {
      std::string line(SendMessageA(list, LB_GETTEXTLEN, i, 0), '\0');
      SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
      lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(SearchResultsTest, TheResultsDialogListsEachPlaceAndCopiesItsLines) {
  PainterDriver painter;
  painter.list().DoubleClick("app.kwl");
  painter.list().SelectRows({"w_main"});

  ExpectDialog([](DialogDriver& dialog) {
    // OK is grey until there is a text to search for. The text is then given in capitals, to find
    // both "Needle" and "needle".
    EXPECT_FALSE(dialog.IsEnabled(IDOK));
    dialog.SetText(IDC_SEARCH_TEXT, "NEEDLE");
    dialog.Screenshot();
    dialog.Click(IDOK);
  });
  painter.Command(ID_SEARCH);

  // The dialog is still open after the command has returned, so the test works on it directly with
  // messages and has to close it itself.
  const HWND results = ResultsDialog();
  ASSERT_TRUE(results);
  SaveScreenshot(results, "Matching Library Entries");
  // A heading for the entry comes first, then each place with its matches, closed by a row that
  // holds a single space. Properties are shown without a number, script lines with their number
  // within the event.
  EXPECT_THAT(ListLines(results), ElementsAre("Entry Name: " + TestPath("app.kwl") + "(w_main)",
                                              "  Properties For: w_main", "    string title = \"Needle\"",
                                              " ", "  Event Name: open", "    0003: needle(x)", " "));

  const std::string copy = TestPath("results.txt");
  ExpectFileChooser({copy});
  SendMessageA(results, WM_COMMAND, IDC_COPY_RESULTS, 0);
  EXPECT_THAT(FileText("results.txt"),
              testing::Optional(testing::StartsWith("2 Matches Found On \"NEEDLE\":\r\n\r\n")));

  SendMessageA(results, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(ResultsDialog());
}

TEST_F(SearchResultsTest, WithoutAMatchTheSearchDialogStaysOpen) {
  PainterDriver painter;
  painter.list().DoubleClick("app.kwl");
  painter.list().SelectRows({"w_main"});

  // The message comes up during the click on OK, so its answer is queued inside the callback, just
  // before that click. That Cancel can still be clicked afterwards shows that the search dialog
  // stayed open.
  ExpectDialog([](DialogDriver& dialog) {
    dialog.SetText(IDC_SEARCH_TEXT, "nothing");
    ExpectMessage("Match not found on \"nothing\" in selected entries.");
    dialog.Click(IDOK);
    dialog.Click(IDCANCEL);
  });
  painter.Command(ID_SEARCH);

  EXPECT_FALSE(ResultsDialog());
}

}  // namespace

namespace {

using DropTest = PainterTest;

TEST_F(DropTest, EntriesDraggedOntoALibraryAreCopiedOrWithShiftMoved) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("sales/orders.kwl");
  painter.list().SelectRows({"w_orders"});

  painter.list().Drag("w_orders", painter.tree().PointOn("sales/shared.kwl"));
  EXPECT_THAT(EntryNames(TestPath("shared.kwl")), Contains("w_orders.win"));
  EXPECT_THAT(EntryNames(TestPath("orders.kwl")), Contains("w_orders.win"));

  // The library is selected again because the drop has taken both panes to shared.kwl, where
  // w_invoice is not to be found.
  painter.tree().Select("sales/orders.kwl");
  painter.list().SelectRows({"w_invoice"});
  painter.list().Drag("w_invoice", painter.tree().PointOn("sales/shared.kwl"), MK_LBUTTON | MK_SHIFT);
  EXPECT_THAT(EntryNames(TestPath("shared.kwl")), Contains("w_invoice.srw"));
  EXPECT_THAT(EntryNames(TestPath("orders.kwl")), Not(Contains("w_invoice.win")));
}

// The tree shows where the entries went, and so does the list, with them selected and the keys there.
TEST_F(DropTest, AfterADropOnTheTreeBothPanesShowTheLibraryThatTookTheEntries) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("sales/orders.kwl");
  painter.list().SelectRows({"w_orders"});

  painter.list().Drag("w_orders", painter.tree().PointOn("sales/shared.kwl"));

  EXPECT_THAT(painter.tree().Selection(), ElementsAre(StartsWith("shared.kwl")));
  EXPECT_THAT(painter.list().Title(), StartsWith("shared.kwl"));
  EXPECT_THAT(painter.list().Selection(), ElementsAre("w_orders"));
  EXPECT_EQ(GetFocus(), painter.list().control());

  // A drop that is given up leaves the tree on the library that the list shows.
  painter.list().SelectRows({"w_orders"});
  // A menu from which nothing is chosen gives the drop up. It is aimed at orders.kwl while the
  // list shows shared.kwl, so a tree that stayed on the place of the drop would be noticed.
  ExpectMenu([](PopupMenu&) {});
  painter.list().Drag("w_orders", painter.tree().PointOn("sales/orders.kwl"), MK_RBUTTON);
  EXPECT_THAT(painter.tree().Selection(), ElementsAre(StartsWith("shared.kwl")));
  EXPECT_THAT(painter.list().Title(), StartsWith("shared.kwl"));
}

// One row is dragged while two are selected, and the menu is answered once. Both objects must
// move, which leaves only the two parts of m_orders.
TEST_F(DropTest, TheRightButtonMenuDecidesForEveryDraggedEntry) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("sales/orders.kwl");
  painter.list().SelectRows({"w_invoice", "w_orders"});

  ExpectMenu([](PopupMenu& menu) { menu.Choose("&Move Here"); });
  painter.list().Drag("w_orders", painter.tree().PointOn("sales/shared.kwl"), MK_RBUTTON);

  EXPECT_THAT(EntryNames(TestPath("shared.kwl")), testing::IsSupersetOf({"w_invoice.win", "w_orders.win"}));
  EXPECT_THAT(EntryNames(TestPath("orders.kwl")), ElementsAre("m_orders.men", "m_orders.srm"));
}

TEST_F(DropTest, FilesDroppedOnAFolderAreCopiedAndAFailedOneReportsNoEffect) {
  MakeFile("notes.txt", "n");
  MakeFolder("place");
  PainterDriver painter;
  const POINT place = painter.list().PointOn("place");

  // The effect returned is what the source of the drag is told about the outcome, so it must be
  // "copy" only if the files have arrived.
  EXPECT_EQ(DropFiles(painter.list().control(), {"notes.txt"}, place), DWORD(DROPEFFECT_COPY));
  EXPECT_EQ(FileText("place\\notes.txt"), "n");

  // Another file that arrives does not make up for the one that did not.
  MakeFile("other.txt", "o");
  painter.tree().Select("");
  // The first drop has already put notes.txt into the folder, hence the question. After No,
  // other.txt is still copied, but the drop as a whole reports no effect.
  ExpectMessage("already exists. Do you want to overwrite it?", IDNO);
  EXPECT_EQ(DropFiles(painter.list().control(), {"notes.txt", "other.txt"}, painter.list().PointOn("place")),
            DWORD(DROPEFFECT_NONE));
  EXPECT_EQ(FileText("notes.txt"), "n");
  EXPECT_EQ(FileText("place\\other.txt"), "o");
}

}  // namespace

namespace {

using RegenerateTest = PainterTest;

// The compiled text "old" serves as a mark. For the window with a proper source it must be
// replaced, and for the one whose source does not compile it must stay, so a failure does not cost
// the former compiled part.
TEST_F(RegenerateTest, CompilesTheSelectedEntriesAndReportsTheOnesThatFail) {
  MakeLibrary("orders.kwl", {{"w_orders.win", "old"},
                             {"w_orders.srw", "global type w_orders from window\r\nend type\r\n"},
                             {"w_invoice.win", "old"},
                             {"w_invoice.srw", "this is no source"}});
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"w_invoice", "w_orders"});

  painter.Command(ID_REGENERATE);

  EXPECT_NE(EntryText(TestPath("orders.kwl"), "w_orders.win"), std::optional<std::string>("old"));
  EXPECT_EQ(EntryText(TestPath("orders.kwl"), "w_invoice.win"), std::optional<std::string>("old"));
  EXPECT_THAT(OutputLines("Regenerate"), Contains(HasSubstr("Regenerating Object w_orders")));
  EXPECT_THAT(OutputLines("Errors"), Not(testing::IsEmpty()));
}

}  // namespace

namespace {

/// The stand-in printer writes into a file of the sandbox for as long as the test runs.
class PrintTest : public PainterTest {
 protected:
  PrintTest() { host::host_SetPrinterFile(printer_.c_str()); }
  ~PrintTest() override { host::host_SetPrinterFile(""); }

  // Without a printed file the result is empty text, so a test that expects output fails on its
  // comparison.
  std::string Printed() const { return FileText("printer.txt").value_or(""); }

  const std::string printer_ = TestPath("printer.txt");
};

TEST_F(PrintTest, PrintReportsOnTheEntriesAfterItsOptions) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"m_orders", "w_orders"});

  // Cancel in the options must leave the output pane without a print line. The same selection then
  // serves for the second command, which asks for the options too, and prints the sources of the
  // objects, not their compiled parts.
  ExpectDialog([](DialogDriver& dialog) { dialog.Click(IDCANCEL); });
  painter.Command(ID_PRINT);
  EXPECT_THAT(OutputLines("Environment"), testing::IsEmpty());

  ExpectDialog([](DialogDriver& dialog) { dialog.Click(IDOK); });
  painter.Command(ID_PRINT_SELECTION);
  EXPECT_THAT(OutputLines("Environment"), ElementsAre("Print " + TestPath("orders.kwl") + "(m_orders.srm)",
                                                      "Print " + TestPath("orders.kwl") + "(w_orders.srw)"));
  EXPECT_THAT(Printed(), testing::AllOf(HasSubstr("(m_orders.srm)"), HasSubstr("(w_orders.srw)\r\n\r\nxx")));
}

// With the library selected in the tree and no row of the list, the command prints at once,
// without the options dialog. The directory names compiled parts as well as sources.
TEST_F(PrintTest, ThePrintButtonOnALibraryPrintsItsDirectory) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("sales/orders.kwl");

  painter.Command(ID_PRINT_SELECTION);

  EXPECT_THAT(OutputLines("Environment"), ElementsAre("Print directory " + TestPath("orders.kwl")));
  EXPECT_THAT(Printed(), testing::AllOf(HasSubstr("w_invoice.srw"), HasSubstr("m_orders.men")));
}

}  // namespace

namespace {

// A store may delete the library and then report a failure; the panes show what the disk holds.
TEST_F(LibraryCommandsTest, ALibraryThatDeleteRemovedLeavesThePanesWhateverTheStoreReported) {
  AnswerEveryMessage(IDYES);
  // Where the disk cannot tell, a library that went is told as not deleted; the panes show what the disk
  // holds once they are refreshed.
  ForEveryFault(CallKind::Library, [&](Fault& fault) {
    MakeLibrary("spare.kwl");
    PainterDriver painter;
    painter.list().Select("spare.kwl");
    fault.During([&] { painter.Command(ID_DELETE); });

    const bool isGone = !std::filesystem::exists(TestPath("spare.kwl"));
    const bool isFailureTold = std::ranges::any_of(TakeMessages(), [](const ShownMessage& message) {
      return message.text.starts_with("Delete failed");
    });
    // A library that is still there must have been reported, and one that went must not have been,
    // unless the fault keeps the disk from telling.
    EXPECT_TRUE(isFailureTold == !isGone || (fault.blinds() && isFailureTold));
    // Before the refresh, a row may stay behind only together with a report of failure. After it,
    // the row must agree with the disk in every case.
    EXPECT_TRUE(std::ranges::count(painter.list().Rows(), "spare.kwl") == 0 || isFailureTold);
    painter.Command(ID_REFRESH);
    EXPECT_EQ(std::ranges::count(painter.list().Rows(), "spare.kwl") == 0, isGone);
  });
}

// A recordpane that a failure leaves in part stays listed, is reported as not deleted, and its binary data
// never outlives the compiled entry that lists it; a second Delete finishes it.
TEST_F(LibraryCommandsTest, WhatAFailedDeleteOfARecordpaneLeavesStaysListedAndASecondDeleteFinishesIt) {
  ForEveryFault(CallKind::Library, [&](Fault& fault) {
    MakeLibrary("orders.kwl", {{"r_lines.rpo", "c"}, {"r_lines.srd", "s"}, {"r_lines.bin", "b"}});
    PainterDriver painter(PainterRoot::Workspace);
    painter.SelectRows("sales/orders.kwl", {"r_lines"});

    AnswerEveryMessage(IDYES);
    fault.During([&] { painter.Command(ID_DELETE); });
    AnswerEveryMessage(IDOK);

    const Texts left = EntryNames(TestPath("orders.kwl"));
    const bool askedToContinue = std::ranges::any_of(TakeMessages(), [](const ShownMessage& message) {
      return message.text.find("Delete of library entry failed") != std::string::npos;
    });
    const bool isListed = std::ranges::count(left, "r_lines.rpo") != 0;
    // Two rules for what is left: the user was told of it, and r_lines.rpo is part of it. All
    // three parts or the .rpo with the .srd may remain, but r_lines.bin alone may not, since
    // nothing would then list the object for a second Delete.
    EXPECT_TRUE(askedToContinue || left.empty()) << testing::PrintToString(left);
    EXPECT_TRUE(isListed || left.empty()) << testing::PrintToString(left);
    painter.Command(ID_REFRESH);
    EXPECT_EQ(std::ranges::count(painter.list().Rows(), "r_lines") != 0, isListed);
    if (left.empty()) return;

    AnswerEveryMessage(IDYES);
    painter.SelectRows("sales/orders.kwl", {"r_lines"});
    painter.Command(ID_DELETE);
    EXPECT_THAT(EntryNames(TestPath("orders.kwl")), IsEmpty());
    // The messages of the failed round were taken above, so these belong to the second Delete
    // alone. Each must be its question; a report that begins with "Delete of library entry failed"
    // would not match.
    EXPECT_THAT(TakeMessages(),
                testing::Each(testing::Field(&ShownMessage::text, StartsWith("Delete library entry"))));
  });
}

}  // namespace

namespace {

using FrameSaveAsTest = PainterTest;

// The frame's Save As saves the object that the window in front shows, and is grey where it shows none.
TEST_F(FrameSaveAsTest, SavesTheObjectInFrontUnderANewNameAndIsGreyForTheLibraryPainter) {
  PainterDriver painter(PainterRoot::Workspace);
  // Brings the painter to the front, since the command goes by the front window and the painter
  // shows no object to save.
  painter.Activate();
  EXPECT_FALSE(IsCommandEnabled(ID_FRAME_SAVE_OBJECT_AS));

  painter.tree().DoubleClick("sales/orders.kwl/w_invoice");
  ASSERT_EQ(ShownSources().size(), 1u);
  EXPECT_TRUE(IsCommandEnabled(ID_FRAME_SAVE_OBJECT_AS));
  ExpectDialog([](DialogDriver& dialog) {
    EXPECT_EQ(dialog.Text(IDC_NAME), "w_invoice");
    dialog.SetText(IDC_NAME, "w_receipt");
    dialog.Click(IDOK);
  });
  GiveCommand(ID_FRAME_SAVE_OBJECT_AS);

  // The old name must still be there beside the new one: the object is saved a second time, not
  // renamed.
  EXPECT_THAT(EntryNames(TestPath("orders.kwl")), testing::IsSupersetOf({"w_invoice.srw", "w_receipt.srw"}));
  // Closes the source window that the double click opened, so that it does not stay open after the
  // test.
  for (const ShownSource& source : ShownSources()) SendMessageA(source.window, WM_CLOSE, 0, 0);
}

/// The application "shop" of the reports edition, whose library holds two forms.
class FrameDeleteTest : public EnvironmentTest {
 protected:
  FrameDeleteTest() {
    host::SetEdition(kEditionReports | kEditionRestricted);
    const std::string library = MakeLibrary("shop.kwl", {{"w_invoice.srw", Form("w_invoice")},
                                                         {"w_invoice.win", "compiled"},
                                                         {"w_orders.srw", Form("w_orders")},
                                                         {"w_orders.win", "compiled"}});
    host::OpenApplication("shop", {library});
  }

  static std::string Form(const std::string& name) {
    return "global type " + name + " from window\r\nend type\r\n";
  }
};

// The Delete dialog tells the environment of each object that went, and the environment has its library
// painters list their items anew.
TEST_F(FrameDeleteTest, AFormDeletedThroughTheFileMenuLeavesThePaintersList) {
  PainterDriver painter;
  painter.SelectRows("shop.kwl", {"w_orders"});
  // The question comes up while the dialog handles OK, so its answer is queued from inside. The
  // dialog stays open after a deletion, which is why it takes Cancel to end it.
  ExpectDialog([](DialogDriver& dialog) {
    dialog.Select(IDC_LIST, "w_orders");
    ExpectMessage("Delete w_orders?", IDYES);
    dialog.Click(IDOK);
    dialog.Click(IDCANCEL);
  });
  GiveCommand(ID_FRAME_DELETE_OBJECT);
  // Lets the painter handle what the deletion posted before its rows are read; the test itself
  // gives no refresh.
  PumpMessages();
  EXPECT_THAT(EntryNames(TestPath("shop.kwl")), Not(Contains("w_orders.srw")));
  EXPECT_THAT(painter.list().Rows(), ElementsAre("w_invoice"));
}

}  // namespace

namespace {

// Each file dialog of an Export opens where the one before it was left, and the environment's next dialog
// does too; the process's own folder stays.
TEST_F(LibraryCommandsTest, EachExportDialogOpensWhereTheOneBeforeWasLeft) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"w_invoice", "w_orders"});
  const std::string start = MakeFolder("start");
  const std::string first = MakeFolder("first");
  const std::string second = MakeFolder("second");
  ASSERT_EQ(services()->RegisterService(IUB_LastDirectory, UB_MakeString(start).get()), S_OK);
  const std::string before = CurrentDirectory();
  ExpectFileChooser({first + "\\w_invoice.srw"});
  ExpectFileChooser({second + "\\w_orders.srw"});
  // Empties the record of choosers shown so far, so that the two counted below are those of the
  // Export. The answers queued just above are kept, since the Export still uses them.
  TakeFileChoosers();
  painter.Command(ID_EXPORT);

  const std::vector<ShownFileChooser> shown = TakeFileChoosers();
  ASSERT_EQ(shown.size(), 2u);
  // The first dialog opens in "start", the registered folder. It is left in "first", where the
  // second one opens, and that one is left in "second", which the service must hold at the end.
  EXPECT_EQ(shown[0].folder, start);
  EXPECT_EQ(shown[1].folder, first);
  // The file dialogs of Windows can change the current folder of the process, so it is compared
  // with the one from before the Export.
  EXPECT_EQ(CurrentDirectory(), before);
  EXPECT_EQ(OptionalText(GetService<IUB_StringObject>(services(), IUB_LastDirectory)), second);
}

}  // namespace
