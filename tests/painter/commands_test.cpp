/*
 * Runs the painter's commands against a sample workspace and checks what they do to its tree and
 * list, which commands the menu offers, and what the toolbar and the accelerator keys give. A test
 * builds a PainterDriver, puts the focus or the selection in a pane, and then sends a command or
 * asks whether it is enabled. Prompts, choosers and messages are announced before the command that
 * brings them up, because their answers have to be waiting by then. The key test needs no painter:
 * it loads the accelerator table and notes which command reaches a small window of its own.
 */
#include "api/events.h"
#include "base/host_string.h"
#include "base/services.h"
#include "platform/painter_windows.h"
#include "platform/workspace.h"
#include "resources/painter/painter_ids.h"
#include "tests/painter/painter_test.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::Not;
using testing::StartsWith;
using CommandsTest = PainterTest;

TEST_F(CommandsTest, OnlyTheActivePaneActs) {
  PainterDriver painter(PainterRoot::Workspace);
  for (const bool listIsActive : {false, true}) {
    (listIsActive ? painter.list() : painter.tree()).Focus();
    // A second pane that acted would bring up a second prompt, which nobody expects.
    ExpectDialog([](DialogDriver& prompt) { prompt.Click(IDCANCEL); });
    painter.Command(ID_CREATE_LIBRARY);
  }

  painter.tree().Select("sales/orders.kwl");
  painter.tree().Select("stock");
  painter.tree().Focus();
  // Back has two selections behind it, but with the tree focused the list goes on showing what
  // stock holds. Only the second try, with the list focused, brings back the three objects of
  // orders.kwl.
  painter.Command(ID_BACK);
  EXPECT_THAT(painter.list().Rows(), ElementsAre(StartsWith("shared.kwl")));
  painter.list().Focus();
  painter.Command(ID_BACK);
  EXPECT_THAT(painter.list().Rows(), ElementsAre("m_orders", "w_invoice", "w_orders"));
}

TEST_F(CommandsTest, RefreshReachesBothPanes) {
  PainterDriver painter;
  painter.list().Focus();
  // The library is made once the painter is up, so the panes have to be filled again to show it.
  // The focus is in the list, so the tree's new child shows that the command is not left to the
  // active pane.
  MakeLibrary("added.kwl");

  painter.Command(ID_REFRESH);

  EXPECT_THAT(painter.list().Rows(), Contains("added.kwl"));
  EXPECT_THAT(painter.tree().Children(), Contains(StartsWith("added.kwl")));
}

// As in Explorer, the keys stay with the row that had them when the list is filled again, or go to the row
// that stands in the place of one that went.
TEST_F(CommandsTest, TheKeysStayWithTheirRowAfterRefreshCopyAndDelete) {
  PainterDriver painter(PainterRoot::Workspace);
  const auto focusedRow = [&] {
    const int row = ListView_GetNextItem(painter.list().control(), -1, LVNI_FOCUSED);
    return row < 0 ? std::string() : painter.list().Rows().at(row);
  };
  painter.SelectRows("sales/orders.kwl", {"w_invoice"});
  // As a click on the row leaves it.
  ListView_SetItemState(painter.list().control(), 1, LVIS_FOCUSED, LVIS_FOCUSED);
  // The rows are m_orders, w_invoice, w_orders, so index 1 is w_invoice. The steps below mean
  // nothing without this start, hence an assertion that stops the test.
  ASSERT_EQ(focusedRow(), "w_invoice");

  painter.Command(ID_REFRESH);
  EXPECT_EQ(focusedRow(), "w_invoice");
  ExpectFileChooser({"archive\\old.kwl"});
  painter.Command(ID_COPY);
  EXPECT_EQ(focusedRow(), "w_invoice");
  EXPECT_THAT(painter.list().Selection(), ElementsAre("w_invoice"));
  ExpectMessage("Delete library entry w_invoice?", IDYES);
  painter.Command(ID_DELETE);
  EXPECT_THAT(painter.list().Rows(), ElementsAre("m_orders", "w_orders"));
  EXPECT_EQ(focusedRow(), "w_orders");
  // An entry that comes before the row moves the row, and its keys with it.
  PutEntries(TestPath("orders.kwl"), {{"a_new.srw", "x"}, {"a_new.win", "x"}});
  // Now a_new takes index 1 and w_orders goes to index 2. A focus kept by index would land on
  // a_new; it has to follow the name.
  painter.Command(ID_REFRESH);
  EXPECT_THAT(painter.list().Rows(), ElementsAre("m_orders", "a_new", "w_orders"));
  EXPECT_EQ(focusedRow(), "w_orders");
}

TEST_F(CommandsTest, MenuStatesFollowThePaneAndItsSelection) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("sales/orders.kwl");
  EXPECT_FALSE(painter.IsEnabled(ID_UP_ONE_LEVEL));
  painter.list().Focus();
  EXPECT_TRUE(painter.IsEnabled(ID_UP_ONE_LEVEL));
  painter.list().DoubleClick("m_orders");
  EXPECT_TRUE(painter.IsEnabled(ID_CREATE_LIBRARY));
  painter.tree().Focus();
  EXPECT_FALSE(painter.IsEnabled(ID_UP_ONE_LEVEL));
}

// One selection and what the menu must make of it. A command named in neither list is left
// unchecked.
struct SelectionCase {
  std::string library;
  Texts rows;  ///< None: the library is selected in the tree.
  std::vector<UINT> enabled;
  std::vector<UINT> grayed;
};

TEST_F(CommandsTest, TheSelectionDecidesWhatCanRun) {
  // The first two cases name the same library and trade places: with the library selected in the
  // tree ID_OPTIMIZE can run and ID_COPY cannot, with the row w_orders it is the other way round.
  const SelectionCase cases[] = {
      {"sales/orders.kwl", {}, {ID_OPTIMIZE, ID_PRINT_DIRECTORY}, {ID_EXPORT, ID_COPY}},
      {"sales/orders.kwl", {"w_orders"}, {ID_EXPORT, ID_EDIT, ID_COPY}, {ID_OPTIMIZE, ID_PRINT_DIRECTORY}},
      // A proxy cannot be edited, but goes wherever the others go.
      {"stock/shared.kwl", {"f_total", "p_remote"}, {ID_EXPORT, ID_COPY, ID_MOVE}, {ID_EDIT, ID_OPTIMIZE}},
  };
  PainterDriver painter(PainterRoot::Workspace);
  for (const auto& [library, rows, enabled, grayed] : cases) {
    SCOPED_TRACE(library + " " + testing::PrintToString(rows));
    painter.tree().Select(library);
    if (!rows.empty()) painter.list().SelectRows(rows);
    for (const UINT command : enabled) EXPECT_TRUE(painter.IsEnabled(command)) << command;
    for (const UINT command : grayed) EXPECT_FALSE(painter.IsEnabled(command)) << command;
  }
}

// The menu offers what the command would do: nothing is deleted unless something is selected, a library that
// a target lists stays, and Import from a list goes into the library that it shows.
TEST_F(CommandsTest, DeleteAndImportAreOfferedWhereTheyWork) {
  {
    PainterDriver painter(PainterRoot::Workspace);
    painter.tree().Select("sales/orders.kwl");
    EXPECT_FALSE(painter.IsEnabled(ID_DELETE));
    EXPECT_FALSE(painter.IsEnabled(ID_DELETE_LIBRARY));
    // The line reads (&Delete) while ID_DELETE is grayed, and plain &Delete in the folder view at
    // the end, where the command is enabled.
    EXPECT_THAT(painter.tree().ContextMenu("sales/orders.kwl"), Contains("(&Delete)"));
    painter.list().ClearSelection();
    EXPECT_FALSE(painter.IsEnabled(ID_DELETE));
    EXPECT_TRUE(painter.IsEnabled(ID_IMPORT));
    painter.list().Select("w_orders");
    EXPECT_TRUE(painter.IsEnabled(ID_DELETE));
    EXPECT_TRUE(painter.IsEnabled(ID_IMPORT));
    EXPECT_TRUE(painter.IsEnabled(ID_MOST_RECENT_OBJECT));
  }
  PainterDriver inFolders;
  inFolders.list().DoubleClick("archive");
  inFolders.list().Select("old.kwl");
  EXPECT_TRUE(inFolders.IsEnabled(ID_DELETE));
  EXPECT_THAT(inFolders.list().ContextMenu("old.kwl"), Contains("&Delete"));
}

TEST_F(CommandsTest, OpenWorkspaceTakesTheSelectedOneOrAsksForIt) {
  const std::string depot = MakeWorkspace("depot.kww", {MakeTarget("depot.kwt", {"shared.kwl"})});
  const auto openWorkspace = [&] {
    return FetchText(GetService<IUB_Workspace>(services()), &IUB_Workspace::GetFileName);
  };
  {
    PainterDriver painter;
    painter.list().ClearSelection();
    painter.Command(ID_OPEN_WORKSPACE);
    EXPECT_EQ(openWorkspace(), TestPath("shop.kww"));

    painter.list().Select("depot.kww");
    painter.Command(ID_OPEN_WORKSPACE);
    EXPECT_EQ(openWorkspace(), depot);
  }
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("");
  // The chooser gives back no file, so the depot that the first painter opened stays the open
  // workspace.
  ExpectFileChooser({});
  painter.Command(ID_OPEN_WORKSPACE);
  EXPECT_EQ(openWorkspace(), depot);
}

TEST_F(CommandsTest, OpenWorkspaceRefusesAFileThatIsNotOne) {
  // The file exists, so the refusal is about what it is and not about a missing file.
  MakeFile("notes.txt", "shop");
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("");
  ExpectFileChooser({"notes.txt"});
  ExpectMessage(TestPath("notes.txt") + " is not a workspace.");
  painter.Command(ID_OPEN_WORKSPACE);

  EXPECT_EQ(LastFileChooser().title, "Open Workspace");
  EXPECT_EQ(LastFileChooser().filter, "Workspace Files (*.kww)|*.kww");
  const auto shown = TakeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Open Workspace");
  EXPECT_EQ(FetchText(GetService<IUB_Workspace>(services()), &IUB_Workspace::GetFileName),
            TestPath("shop.kww"));
}

struct EditionCase {
  std::uint32_t edition;
  UINT present;
  UINT absent;
};

// Each edition has its own menu; in every one the states follow the pane.
TEST_F(CommandsTest, EachEditionHasItsMenu) {
  const EditionCase cases[] = {
      {kEditionWorkspace, ID_SEARCH_TARGET, ID_CREATE_EXECUTABLE},
      {kEditionReduced, ID_DELETE_LIBRARY, ID_CREATE_EXECUTABLE},
      {kEditionReportsOrForms, ID_CREATE_EXECUTABLE, ID_SEARCH_TARGET},
  };
  for (const auto& [edition, present, absent] : cases) {
    SCOPED_TRACE(edition);
    // The edition is set first and each round builds a painter of its own, so that the menu read
    // below is the one for this edition.
    host::SetEdition(edition);
    PainterDriver painter;
    const auto lines = LinesOfMenu(FrameMenu());
    EXPECT_THAT(lines, Contains(Field(&MenuLine::command, present)));
    EXPECT_THAT(lines, Not(Contains(Field(&MenuLine::command, absent))));

    painter.list().DoubleClick("archive");
    EXPECT_TRUE(painter.IsEnabled(ID_UP_ONE_LEVEL));
    EXPECT_TRUE(painter.IsEnabled(ID_BACK));
    painter.tree().Focus();
    EXPECT_FALSE(painter.IsEnabled(ID_UP_ONE_LEVEL));
  }
}

struct ToolbarCase {
  std::uint32_t edition;
  ToolbarList list;
  std::size_t count;
};

TEST_F(CommandsTest, TheToolbarListsFollowTheEdition) {
  // Each case gives the length of one list in one edition. A list number that is neither Shown nor
  // Available, like 8, gives 0.
  const ToolbarCase cases[] = {
      {kEditionWorkspace, ToolbarList::Shown, 19},
      {kEditionWorkspace, ToolbarList::Available, 24},
      {kEditionRecordpanes, ToolbarList::Shown, 14},
      {kEditionReportsOrForms, ToolbarList::Shown, 12},
      {kEditionReportsOrForms, ToolbarList::Available, 14},
      {0x01, ToolbarList::Available, 24},
      {kEditionWorkspace, ToolbarList{8}, 0},
  };
  for (const auto& [edition, list, count] : cases) {
    SCOPED_TRACE(edition);
    host::SetEdition(edition);
    PainterDriver painter;
    std::uint16_t commands[kMaxToolbarCommands] = {};
    EXPECT_EQ(SendMessageA(painter.window(), kMessageGetToolbar, static_cast<WPARAM>(list),
                           reinterpret_cast<LPARAM>(commands)),
              static_cast<LRESULT>(count));
  }
}

struct KeyCase {
  UINT key;
  UINT modifier;
  UINT command;  ///< 0 for none.
};

// Shared because NoteCommand hears of the command and CommandOfKey returns it. 0 stands for no
// command.
UINT lastCommand = 0;

// TranslateAccelerator sends its finding as WM_COMMAND with the command in the low word of wParam;
// the high word marks an accelerator and is cut off.
LRESULT CALLBACK NoteCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) lastCommand = LOWORD(wParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

/// What the accelerators make of the key.
UINT CommandOfKey(HACCEL keys, UINT key, UINT modifier) {
  // The class stays registered after the first call. Later registrations fail because the name is
  // taken, and the window is then made from the class that is there.
  const WNDCLASSA noting{.lpfnWndProc = NoteCommand, .lpszClassName = "KeyNoting"};
  RegisterClassA(&noting);
  const HWND window =
      CreateWindowExA(0, noting.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  // TranslateAccelerator looks up the modifiers in the thread's key state and not in the message.
  // The bit 0x80 says that a key is down.
  BYTE state[256] = {};
  if (modifier) state[modifier] = 0x80;
  SetKeyboardState(state);
  lastCommand = 0;
  MSG message{.hwnd = window, .message = WM_KEYDOWN, .wParam = key};
  TranslateAcceleratorA(window, keys, &message);
  // A table can hold a key by its code or by its character, so both messages are tried. Control
  // with a letter arrives as a control character: M gives 'M' - 'A' + 1 = 13.
  if (modifier && key >= 'A' && key <= 'Z') {
    message = {.hwnd = window, .message = WM_CHAR, .wParam = key - 'A' + 1};
    TranslateAcceleratorA(window, keys, &message);
  }
  // Enter's character is 13 too, the same as that of Control+M. A table that held Move as that
  // character would therefore run it on Enter, which the first case of KeysGiveTheirCommands rules
  // out. For other keys the value is 0 and nothing is sent.
  message = {.hwnd = window, .message = WM_CHAR, .wParam = WPARAM{key == VK_RETURN ? 13u : 0u}};
  if (message.wParam) TranslateAcceleratorA(window, keys, &message);
  // The modifier is released again, or the next key would be taken with Control down. Without a
  // modifier this clears entry 0, which is 0 already.
  state[modifier] = 0;
  SetKeyboardState(state);
  DestroyWindow(window);
  return lastCommand;
}

TEST_F(CommandsTest, KeysGiveTheirCommands) {
  const HACCEL keys = LoadAcceleratorsA(ModuleUnderTest(), MAKEINTRESOURCEA(IDR_PAINTER_KEYS));
  ASSERT_TRUE(keys);
  const KeyCase cases[] = {
      {VK_RETURN, 0, 0},  // Enter is the menu's Edit, and never Move.
      {'M', VK_CONTROL, ID_MOVE}, {'C', VK_CONTROL, ID_COPY}, {'A', VK_CONTROL, ID_SELECT_ALL},
      {VK_DELETE, 0, ID_DELETE},  {VK_F5, 0, ID_REFRESH},
  };
  for (const auto& [key, modifier, command] : cases) {
    SCOPED_TRACE(key);
    EXPECT_EQ(CommandOfKey(keys, key, modifier), command);
  }
}

}  // namespace
