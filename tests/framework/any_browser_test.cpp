/*
 * Runs each test twice, on a tree and on a detail list, through the real control in a window of
 * its own. A test opens the browser on a model thing or a real folder, drives it by window
 * messages or interface calls, and compares what the control shows, what the listener noted or
 * what lies on disk. Opening must come first, since the helpers reach the browser through the site
 * that it creates. Tests with faults repeat their whole setup or return to a known root each
 * round.
 */
#include "api/command_ids.h"
#include "base/files.h"
#include "resources/framework/framework_ids.h"
#include "tests/framework/browser_test.h"
#include "tests/support/screenshot.h"

using testing::ElementsAre;
using testing::IsEmpty;

TEST_P(AnyBrowserTest, GoesBackAndForwardWithoutCuttingOffTheHistory) {
  Open(GetParam(), *drive);
  // The drive is the first root, so there is nothing to go back to, and the menu below shows both
  // directions grayed.
  EXPECT_EQ(browser()->Back(), E_FAIL);
  EXPECT_THAT(ContextMenu(""), testing::IsSupersetOf({"(&Back)", "(&Forward)", "&Refresh", "&Set Root..."}));

  site->SetRoot(apps);
  site->SetRoot(docs);
  ContextMenu("", "&Back to apps");
  EXPECT_THAT(Children(), ElementsAre("old", "main.kwl"));
  Command(ID_BACK);
  ContextMenu("", "&Forward to apps");
  EXPECT_EQ(RootLabel(), "apps");

  // The history holds drive, apps and docs, with apps current. A new root is added after docs
  // instead of replacing what follows apps, so Forward has nowhere to go and Back leads to docs.
  site->SetRoot(old);
  EXPECT_EQ(browser()->Forward(), E_FAIL);
  browser()->Back();
  EXPECT_EQ(RootLabel(), "docs");
}

TEST_P(AnyBrowserTest, RemovingAnItemForgetsTheHistory) {
  Open(GetParam(), apps);
  site->SetRoot(docs);

  // ItemOf makes a new item, so the browser has to match it by the thing it stands for. Removal
  // also drops the history: Back fails although apps was the root before docs.
  EXPECT_EQ(browser()->RemoveItem(site->ItemOf(fileA).get()), S_OK);
  EXPECT_THAT(Children(), ElementsAre("b.txt"));
  EXPECT_EQ(browser()->Back(), E_FAIL);
  EXPECT_EQ(browser()->RemoveItem(site->ItemOf(fileA).get()), E_FAIL);

  listener->heard.clear();
  // Removing the root itself empties the view and is reported once, with the label of the root
  // that went.
  EXPECT_EQ(browser()->RemoveItem(site->ItemOf(docs).get()), S_OK);
  EXPECT_THAT(Shown(), IsEmpty());
  EXPECT_THAT(listener->LabelsOf(Either(Event::TreeRootRemoved, Event::ListRootRemoved)),
              ElementsAre("docs"));
}

TEST_P(AnyBrowserTest, ShowsWhatTheOptionsList) {
  Open(GetParam(), library);
  library.AddWindow("w_x@1");
  // In the second case w_?a* passes w_main, where ? takes the m, but neither w_about nor w_x@1,
  // whose fourth characters are b and @. In the last case the Menu entry and the second Library
  // entry change nothing, and the call still succeeds.
  const std::pair<const char*, Texts> cases[] = {
      {"Library,None,*,Windows;", {"w_main", "w_about", "w_x@1"}},
      {"Library,None,*,Menus,Windows;\nWindow,Select,w_?a*;", {"m_file", "w_main"}},
      {"Library,None,*;", {}},
      {"Library,None,*,Menus;Menu,Maybe,*;Library,None,*;", {"m_file"}},
  };
  for (const auto& [options, shown] : cases) {
    EXPECT_EQ(SetOptions(options), S_OK);
    // A tree needs the expansion, because Children reads only nodes that are visible.
    NavigateTo(library, true);
    EXPECT_THAT(Children(), testing::UnorderedElementsAreArray(shown)) << options;
  }

  host::SetEdition(kEditionReports);
  // In this edition the call is refused. The refreshed view lists the menu and two windows without
  // w_x@1, although the last accepted options asked for menus only.
  EXPECT_EQ(SetOptions("Library,None,*,Menus"), E_FAIL);
  browser()->Refresh();
  EXPECT_THAT(Children(), testing::UnorderedElementsAre("m_file", "w_main", "w_about"));
}

TEST_P(AnyBrowserTest, FilesCountUnderTheCategoryOfTheirType) {
  apps.AddFile("setup.ini");
  Open(GetParam(), apps);
  SetOptions("Folders,None,*,Libraries;");
  // The library is a file on disk too, but it counts under Libraries and stays out of Files in the
  // next step.
  EXPECT_THAT(Children(), ElementsAre("main.kwl"));
  SetOptions("Folders,None,*,Folders,Files;");
  EXPECT_THAT(Children(), ElementsAre("old", "setup.ini"));
  // Files of both types come in one category, each passed by the pattern of its own type.
  SetOptions("Folders,None,*,Files,Libraries;File,None,x*;");
  EXPECT_THAT(Children(), ElementsAre("main.kwl"));
  SetOptions("Folders,None,*,Files,Libraries;Library,None,x*;");
  EXPECT_THAT(Children(), ElementsAre("setup.ini"));
}

TEST_P(AnyBrowserTest, TheMenuRunsActionsAndSwitchesCategories) {
  // A leading "!" gives a grayed entry, and "S&how" turns into a submenu of categories instead of
  // an action to execute.
  library.actions = {"&Open", "!&Delete", "S&how"};
  Open(GetParam(), apps);

  EXPECT_THAT(ContextMenu("main.kwl", "&Open"),
              ElementsAre("&Open", "(&Delete)", "S&how/+Menus", "S&how/+Windows"));
  EXPECT_THAT(library.executed, ElementsAre("&Open"));
  EXPECT_THAT(Selection(), ElementsAre("main.kwl"));

  // Choosing a checked category unchecks it. The choice holds for the type, so it still applies
  // when the library becomes the root and its windows stay hidden.
  ContextMenu("main.kwl", "S&how/+Windows");
  EXPECT_THAT(ContextMenu("main.kwl"), testing::Contains("S&how/Windows"));
  site->SetRoot(library);
  EXPECT_THAT(Children(), ElementsAre("m_file"));
}

TEST_P(AnyBrowserTest, ReportsClicksKeysAndDrags) {
  Open(GetParam(), docs);
  Click("b.txt");
  DoubleClick("b.txt");
  SendMessageA(control(), WM_KEYDOWN, VK_F5, 0);
  // The tree is told of Enter by the notification that its control would send, the list by the key
  // itself.
  NMHDR enter;
  if (isTree)
    Notify(enter, NM_RETURN);
  else
    SendMessageA(control(), WM_KEYDOWN, VK_RETURN, 0);
  BeginDrag("b.txt");
  Command(ID_SET_ROOT);

  using enum Event;
  for (const Event code :
       {Either(TreeClick, ListClick), Either(TreeDoubleClick, ListDoubleClick), Either(TreeEnter, ListEnter),
        Either(TreeBeginDrag, ListBeginDrag), Either(TreeSelectionChanged, ListSelectionChanged)})
    EXPECT_THAT(listener->LabelsOf(code), testing::Contains("b.txt")) << std::hex << static_cast<UINT>(code);
  // These concern the whole view, so each must come exactly once and with an empty label.
  for (const Event code : {Either(TreeRefreshKey, ListRefreshKey), Either(TreeFocused, ListFocused),
                           Either(TreeSetRootRequested, ListSetRootRequested)})
    EXPECT_THAT(listener->LabelsOf(code), ElementsAre("")) << std::hex << static_cast<UINT>(code);

  listener->heard.clear();
  UB_SetIntProperty(browser(), property::kEnableNotifications, FALSE);
  DoubleClick("a.txt");
  EXPECT_THAT(listener->heard, IsEmpty());
}

TEST_P(AnyBrowserTest, SurvivesAListenerThatRebuildsOrDestroysIt) {
  using enum Event;
  // Seven triggers meet three reactions, which makes 21 rounds for each kind of browser. A trigger
  // has to cause its event synchronously, because the round is judged as soon as it returns.
  const std::pair<Event, std::function<void()>> triggers[] = {
      {Either(TreeClick, ListClick), [&] { Click("apps"); }},
      {Either(TreeDoubleClick, ListDoubleClick), [&] { DoubleClick("apps"); }},
      {Either(TreeBeginDrag, ListBeginDrag), [&] { BeginDrag("apps"); }},
      {Either(TreeSelectionChanged, ListSelectionChanged), [&] { NavigateTo(apps, true); }},
      {Either(TreeSelectionChanged, ListSelectionChanged),
       [&] {
         // Without a menu the right click does no more than move the selection. Open turns the
         // menu on again for the next round.
         UB_SetIntProperty(browser(), property::kDisplayContextMenu, FALSE);
         RightClick("apps");
       }},
      {Either(TreeRootShown, ListRootShown), [&] { site->SetRoot(apps); }},
      {Either(TreeRootRemoved, ListRootRemoved), [&] { browser()->RemoveItem(site->ItemOf(*drive).get()); }},
  };
  const std::function<void()> reactions[] = {
      [&] { browser()->Refresh(); },
      [&] { site->SetRoot(docs); },
      [&] { site->DestroyBrowser(); },
  };
  for (const auto& [code, trigger] : triggers) {
    for (const auto& react : reactions) {
      Open(GetParam(), *drive);
      bool reacted = false;
      // Armed only after Open, whose own SetRoot also fires the event for a shown root and would
      // use the action up.
      listener->Once(code, [&] {
        react();
        reacted = true;
      });
      trigger();
      EXPECT_TRUE(reacted) << std::hex << static_cast<UINT>(code);
      // The listener outlives every site, so it is taken off this notifier before the next Open
      // advises it on a new one. The notifier is still there after DestroyBrowser, which drops
      // only the browser.
      site->notifier()->Unadvise(listener.get());
      site.reset();
    }
  }
}

TEST_P(AnyBrowserTest, TheCloseCommandTakesNoReferenceFromTheOwner) {
  Open(GetParam(), docs);
  // One surplus release for each command would soon use up the reference that the site holds, and
  // the root could no longer be read.
  for (int times = 0; times < 5; ++times) Command(ID_CLOSE_BROWSER);
  EXPECT_EQ(RootLabel(), "docs");
}

TEST_P(AnyBrowserTest, AnswersWhereAnItemIsShown) {
  Open(GetParam(), docs);
  Select("a.txt");
  IUB_Item* root = nullptr;
  BOOL answered = FALSE;

  // A second item for the same thing is not the object the browser shows, so the query goes
  // unanswered. Only the item taken from the selection is recognized.
  const ItemPtr twin = site->ItemOf(fileA);
  RootQuery query{twin.get(), &root};
  Fire(Event::FindRootOfItem, &query, &answered);
  EXPECT_FALSE(answered);

  query.item = site->SelectedItems().at(0).get();
  Fire(Event::FindRootOfItem, &query, &answered);
  EXPECT_TRUE(answered);
  EXPECT_EQ(LabelOf(root), "docs");
}

TEST_P(AnyBrowserTest, FindsTheItemAtAPointOfTheScreen) {
  Open(GetParam(), docs);
  for (const std::string label : {"b.txt", ""}) {
    PointAt(label);
    POINT cursor{};
    GetCursorPos(&cursor);
    UINT flags = 0;
    ItemPtr item;
    // The point is in screen coordinates, as GetCursorPos gives it. Over empty space the call
    // still succeeds, and the label is empty.
    EXPECT_EQ(browser()->HitTest(cursor.x, cursor.y, &flags, item.put()), S_OK);
    EXPECT_EQ(LabelOf(item.get()), label);
  }
}

TEST_P(AnyBrowserTest, FollowsAWritableWorkspaceFileAndOnlyBorrowsTheWorkspace) {
  const std::string file = MakeWorkspace("shop.kww");
  const auto workspace = OpenWorkspace(file);
  Open(GetParam(), docs);
  // The file leaves the model but not the view, so the number of rows tells whether the browser
  // has refreshed: 2 before, 1 after. The read-only round must come first, while the stale row is
  // still there.
  fileA.Remove();

  for (const bool readOnly : {true, false}) {
    SetReadOnly(file, readOnly);
    // The event carries a plain pointer. A receiver that released it would take away the reference
    // that workspace holds.
    IUB_Workspace* borrowed = workspace.get();
    Broadcast(services(), Event::WorkspaceFileChanged, &borrowed);
    EXPECT_EQ(Children().size(), readOnly ? 2u : 1u);
  }
}

TEST_P(AnyBrowserTest, CutsALongPropertyToItsCallersBuffer) {
  fileA.properties["Comment"] = std::string(1000, 'x');
  Open(GetParam());
  // The call takes no length and counts on MAX_PATH characters, which is 260. Of the 1000 only 259
  // fit before the terminator at index 259, and the "#" at index 260 shows that nothing was
  // written past the end.
  std::string text(MAX_PATH + 1, '#');
  browser()->GetItemPropertyText(site->ItemOf(fileA).get(), "Comment", text.data());
  EXPECT_EQ(text, std::string(MAX_PATH - 1, 'x') + '\0' + '#');
}

TEST_P(AnyBrowserTest, RenamesAFileWithinItsFolderOnly) {
  const std::string longName = std::string(100, 'n') + ".txt";
  MakeFile("work\\" + longName, "text");
  OpenFolder(GetParam(), TestPath("work"));
  const auto edit = [&] {
    Select(longName);
    browser()->EditItemLabel(site->SelectedItems().at(0).get());
  };

  for (const std::string& hostile :
       Texts{"", ".", "..", "..\\out.txt", "../out.txt", "a:b", std::string(250, 'x')}) {
    // Return ends the edit, so each name needs a new one. Select would also fail here if an
    // earlier name had been accepted.
    edit();
    Type(hostile);
    EXPECT_THAT(FileNames("work"), ElementsAre(longName)) << hostile;
  }
  edit();
  Type("cancelled.txt", VK_ESCAPE);
  EXPECT_THAT(Children(), ElementsAre(longName));

  edit();
  Type("new.txt");
  EXPECT_EQ(FileText("work\\new.txt"), "text");
  EXPECT_THAT(Children(), ElementsAre("new.txt"));
}

TEST_P(AnyBrowserTest, RenamingNeverReplacesAFile) {
  MakeFile("work\\a.txt", "a");
  MakeFile("work\\b.txt", "b");
  OpenFolder(GetParam(), TestPath("work"));
  // Expected of the tree alone, and set up before Type, since the message appears while the key is
  // being handled.
  if (isTree) ExpectMessage("A file with the name you specified already exists");

  Select("a.txt");
  browser()->EditItemLabel(site->SelectedItems().at(0).get());
  Type("b.txt");
  EXPECT_EQ(FileText("work\\b.txt"), "b");
  EXPECT_THAT(Children(), ElementsAre("a.txt", "b.txt"));
}

TEST_P(AnyBrowserTest, AFailingFileCallLeavesARenamedFileWholeUnderOneOfItsNames) {
  ForEveryFault(CallKind::File, [&](Fault& fault) {
    // The round before may have left the file under either name, so both are put back to a known
    // state.
    std::filesystem::remove(TestPath("work\\b.txt"));
    MakeFile("work\\a.txt", "a");
    OpenFolder(GetParam(), TestPath("work"));
    Select("a.txt");
    browser()->EditItemLabel(site->SelectedItems().at(0).get());
    // Only the rename runs under the fault; the setup before it and the checks after it do not.
    fault.During([&] { Type("b.txt"); });

    const Texts names = FileNames("work");
    ASSERT_EQ(names.size(), 1u) << testing::PrintToString(names);
    EXPECT_EQ(FileText("work\\" + names[0]), "a");
  });
}

TEST_P(AnyBrowserTest, RefusesAnEditThatItsOwnerDidNotStart) {
  Open(GetParam(), docs);
  // These controls start a label edit only with the focus. Without this line the test would pass
  // even if the browser refused nothing.
  browser()->SetFocus();
  if (isTree)
    SendPointer(control(), TVM_EDITLABELA, 0, Node("a.txt"));
  else
    SendMessageA(control(), LVM_EDITLABELA, 0, 0);
  EXPECT_FALSE(Editor());
}

TEST_P(AnyBrowserTest, MakesANewFolderAndEditsItsName) {
  MakeFolder("work\\New Folder");
  const ItemPtr item = OpenFolder(GetParam(), TestPath("work"));
  Select("New Folder");

  // A folder that does not exist can take no new one, so the call fails and no editor opens. With
  // null, below, the new folder goes into the item's own folder.
  EXPECT_EQ(browser()->NewFolder(item.get(), !isTree, TestPath("absent").c_str()), E_FAIL);
  EXPECT_FALSE(Editor());

  EXPECT_EQ(browser()->NewFolder(item.get(), !isTree, nullptr), S_OK);
  EXPECT_EQ(WindowText(Editor()), "New Folder (2)");
  EXPECT_THAT(Selection(), ElementsAre("New Folder (2)"));
  Type("reports");
  EXPECT_THAT(Children(), ElementsAre("New Folder", "reports"));

  // Enter on the name as offered keeps it, and the name in another case is no other file's.
  EXPECT_EQ(browser()->NewFolder(item.get(), !isTree, nullptr), S_OK);
  // The number 2 is free again, because the folder that had it is now called reports.
  Type(WindowText(Editor()));
  Select("reports");
  browser()->EditItemLabel(site->SelectedItems().at(0).get());
  Type("Reports");
  EXPECT_THAT(Children(), ElementsAre("New Folder", "New Folder (2)", testing::StrCaseEq("reports")));
}

TEST_P(AnyBrowserTest, ANewFolderIsReportedMadeExactlyWhenItIs) {
  ForEveryFault(CallKind::File, [&](Fault& fault) {
    std::filesystem::remove_all(TestPath("work"));
    MakeFolder("work");
    const ItemPtr item = OpenFolder(GetParam(), TestPath("work"));

    const HRESULT result = fault.During([&] { return browser()->NewFolder(item.get(), !isTree, nullptr); });

    // Where the disk cannot tell, a folder may have been made that is not reported, never the other way.
    const bool isMade = IsDirectory(TestPath("work\\New Folder"));
    EXPECT_TRUE(result == S_OK ? isMade : !isMade || fault.blinds());
    // An editor left open belongs to a folder that the next round deletes, so it is closed first.
    if (Editor()) Type("New Folder");
  });
}

TEST_P(AnyBrowserTest, RecoversWhenMemoryRunsOut) {
  Open(GetParam(), docs);
  // The listener allocates for each event it notes. Keeping it quiet leaves the faults to the
  // browser's own work.
  UB_SetIntProperty(browser(), property::kEnableNotifications, FALSE);
  ForEveryFault(CallKind::Allocation, [&](Fault& fault) {
    const ItemPtr item = site->ItemOf(old);
    fault.During([&] { return browser()->SetRoot(item.get()); });

    // The result under the fault may be anything; what counts is that the next SetRoot succeeds
    // and lists both files.
    ASSERT_EQ(site->SetRoot(docs), S_OK);
    ASSERT_THAT(Children(), ElementsAre("a.txt", "b.txt"));
  });
}

TEST_P(AnyBrowserTest, TheOptionsDialogShowsTheOptionsOfEachType) {
  Open(GetParam(), docs);
  SetOptions("Library,Root,*,Windows,Menus;Drive,None,*,Folders;");
  ExpectDialog([](DialogDriver& dialog) {
    // Types and categories appear in alphabetical order, not in the order of the options text.
    EXPECT_THAT(dialog.Lines(IDC_OPTIONS_TYPES), ElementsAre("Drive", "Library"));
    dialog.Select(IDC_OPTIONS_TYPES, "Library");
    EXPECT_THAT(dialog.Lines(IDC_OPTIONS_CATEGORIES), ElementsAre("Menus", "Windows"));
    EXPECT_TRUE(dialog.IsChecked(IDC_RESPONSE_ROOT));
    dialog.Click(IDOK);
  });
  Command(ID_BROWSER_OPTIONS);
}

TEST_P(AnyBrowserTest, ShowsEachOfTheFourteenStateImages) {
  docs.children.clear();
  // Adding 100 keeps the numbers equally long, "state 101" to "state 114", so that sorting by text
  // keeps them in order.
  for (int state = 1; state <= 14; ++state)
    docs.AddFile("state " + std::to_string(100 + state)).stateImage = state;
  Open(GetParam(), docs);
  support::SaveScreenshot(site->window(), isTree ? "State images in a tree" : "State images in a list");

  // A tree never shows the first image of its list, so the two lists differ by a placeholder.
  const bool tree = GetParam() == BrowserKind::Tree;
  const HIMAGELIST images =
      tree ? TreeView_GetImageList(control(), TVSIL_STATE) : ListView_GetImageList(control(), LVSIL_STATE);
  EXPECT_EQ(ImageList_GetImageCount(images), tree ? 15 : 14);
  for (int state = 1; state <= 14; ++state) {
    const std::string label = "state " + std::to_string(100 + state);
    const UINT shown = tree ? TreeView_GetItemState(control(), Node(label), TVIS_STATEIMAGEMASK)
                            : ListView_GetItemState(control(), Row(label), LVIS_STATEIMAGEMASK);
    // Both controls keep the state index in bits 12 to 15, so state 3 reads as 0x3000.
    EXPECT_EQ(shown, UINT{INDEXTOSTATEIMAGEMASK(state)}) << label;
  }
}

// Each name must be unique within the suite. This function calls everything but the tree "List",
// so a further kind would need a name of its own.
INSTANTIATE_TEST_SUITE_P(Browsers, AnyBrowserTest,
                         testing::Values(BrowserKind::Tree, BrowserKind::DetailList),
                         [](const auto& test) { return test.param == BrowserKind::Tree ? "Tree" : "List"; });
