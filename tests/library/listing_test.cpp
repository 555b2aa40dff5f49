#include "base/controls.h"
#include "library/entry_listing.h"
#include "library/entry_records.h"
#include "tests/library/library_test.h"

namespace {

/// A list box that shows a folder with two libraries.
class ListingTest : public LibraryTest {
 protected:
  ListingTest() {
    constexpr std::int32_t kMid2001 = 993'945'607;
    host::host_SetClock(kMid2001);
    state.entryListBox = CreateWindowA("ListBox", "", WS_CHILD | LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL, 0, 0,
                                       200, 200, frame(), nullptr, nullptr, nullptr);
    state.libraryLists = lists.get();
    AppendToList(lists.get(), &current);
    root->children = MakeList(app.pool).release();
    first = AddLibrary("first", library);
    second = AddLibrary("second", MakeLibrary("second.kwl", {{"q_z.srq"}}));
  }

  UtilEntry* AddLibrary(const char* name, const std::string& path) {
    UtilEntry* record = MakeUtilEntry(app, EntryKind::Library, name, path).release();
    AppendToList(root->children, record);
    SendPointer(state.entryListBox, LB_ADDSTRING, 0, record);
    return record;
  }

  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(state.entryListBox, message, wParam, lParam);
  }

  /// A star marks a selected line.
  Texts Lines() {
    Texts lines;
    for (int i = 0; i < Send(LB_GETCOUNT); ++i)
      lines.push_back(reinterpret_cast<UtilEntry*>(Send(LB_GETITEMDATA, i))->name +
                      std::string(Send(LB_GETSEL, i), '*'));
    return lines;
  }

  UtilEntryPtr root = MakeUtilEntry(app, EntryKind::ExpandedFolder, "folder", TestPath());
  LibraryListRecord current{root->name, root.get()};
  ListHandle lists = MakeList(app.pool);
  UtilEntry* first;
  UtilEntry* second;
};

TEST_F(ListingTest, ListsEachObjectOnceWithItsSourcesComment) {
  PutEntries(library, {{"a_win.win", "12345"},
                       {"a_win.srw", "", "Main"},
                       {"a_win.bin"},
                       {"q_x.srq"},
                       {"m_x.men"},
                       {"logo.ico"},
                       {"nodot"}});
  state.IncludeMenus = FALSE;

  EXPECT_TRUE(Lib_FillEntryListBox(state, *first));

  EXPECT_THAT(Lines(), ElementsAre("first", "logo.ico", "q_x.qry", "a_win.win", "second"));
  const auto children = ListItems<UtilEntry>(first->children);
  EXPECT_EQ(first->kind, EntryKind::ExpandedLibrary);
  EXPECT_TRUE(children[1]->kind == EntryKind::Query && children[1]->hasNextSibling);
  EXPECT_TRUE(children[2]->kind == EntryKind::Window && !children[2]->hasNextSibling);
  EXPECT_THAT((Texts{children[2]->comment, children[2]->extraText2, children[2]->extraText3}),
              ElementsAre(" Main", "(5) ", "2001 07  "));

  SetPoolText(state.pool, state.nameFilter, "m?x*");
  EXPECT_TRUE(Lib_FillEntryListBox(state, *first));
  EXPECT_THAT(Lines(), ElementsAre("first", "second"));
  EXPECT_EQ(first->kind, EntryKind::Library);
}

TEST_F(ListingTest, ARefreshKeepsSelectionAndCaret) {
  PutEntries(library, {{"q_b.srq"}, {"q_c.srq"}});
  for (UtilEntry* record : {first, second}) Lib_FillEntryListBox(state, *record);
  for (const int line : {4, 2}) Send(LB_SETSEL, TRUE, line);
  Send(LB_SETCARETINDEX, 2);
  const int lineHeight = static_cast<int>(Send(LB_GETITEMHEIGHT));
  SetWindowPos(state.entryListBox, nullptr, 0, 0, 200, 2 * lineHeight, SWP_NOMOVE | SWP_NOZORDER);
  Send(LB_SETTOPINDEX, 1);

  PutEntries(library, {{"q_a.srq"}});
  KL_LibRefresh(&state, nullptr, TRUE);
  EXPECT_THAT(Lines(), ElementsAre("first", "q_a.qry", "q_b.qry", "q_c.qry*", "second", "q_z.qry*"));
  EXPECT_EQ(Send(LB_GETCARETINDEX), 3);
  EXPECT_EQ(Send(LB_GETTOPINDEX), 1);

  for (const char* name : {"app.kwl", "second.kwl"}) RemoveFile(TestPath(name));
  const UniqueHandle<VmHash*, vm_HashDestroy> changed(vm_HashCreate(1, nullptr, TRUE, 0, app.pool, 0));
  vm_HashInsert(changed.get(), first->path);
  KL_LibRefresh(&state, changed.get(), FALSE);
  EXPECT_THAT(Lines(), ElementsAre("first", "second", "q_z.qry*"));
  EXPECT_EQ(first->kind, EntryKind::Library);
}

TEST_F(ListingTest, TheCallbacksWriteLinesOfText) {
  state.workListBox = CreateWindowA("ListBox", "", WS_CHILD, 0, 0, 9, 9, frame(), nullptr, nullptr, nullptr);
  char name[] = "q_a.srq";
  EntryInfo entry{{-100'000'000, 12, name, "Late"}, 'r'};

  KL_LibEntryList(&entry, &state);
  state.listKindLetters = state.listSizes = state.listDates = TRUE;
  KL_LibEntryList(&entry, &state);
  KL_UtilLibEntryListExt(&entry, &state);

  EXPECT_THAT(ListBoxLines(state.workListBox),
              ElementsAre("q_a.srq", "sq_a.srq (12)  ", "qq_a.qry (r) (12) 2001 07 Late"));
}

}  // namespace
