/*
 * Checks the list browser against a real list view control: sorting, column texts, fitted widths,
 * refreshing, selection and menus. The fixtures fill a tree of Thing values, show a folder of it
 * and read rows back from the control. Refresh tests change the tree after it was listed, refresh,
 * and compare the result with a new listing of the same folder. Tests that make allocations fail
 * accept a partial list, then require that going to a missing row completes it. A change to the
 * tree shows up only after a refresh or a new root.
 */
#include "api/command_ids.h"
#include "base/workspace_targets.h"
#include "framework/list/list_row_sink.h"
#include "tests/framework/browser_test.h"

using testing::ElementsAre;
using testing::IsEmpty;

class ListBrowserTest : public BrowserTest {
 protected:
  // The values are subitem numbers, so they must follow the order of the columns in the layout
  // that the constructor sets.
  enum Column { kName, kSize, kDate };

  ListBrowserTest() {
    docs.AddFolder("z_sub");
    // The values sort differently as text than by value: "10000" stands before "900" as text,
    // 5000000000 does not fit in 32 bits, and "01/02/2003" stands before "12/31/1999". The folder
    // z_sub has neither property.
    docs.AddLibrary("c.kwl").properties = {{"Size", "5000000000 bytes"}, {"Date", "01/02/2003 9:05:00 PM"}};
    fileA.properties = {{"Size", "900 bytes"}, {"Date", "12/31/1999 11:00:00 PM"}};
    fileB.properties = {{"Size", "10000 bytes"}, {"Date", "01/02/2003 10:00:00 AM"}};
    Open(BrowserKind::List, docs);
    // Each column takes four fields: label, kind, order and the property that fills it. The
    // closing comma belongs to the last field.
    EXPECT_EQ(Set(property::kColumnLayout, "Name,string,a,Label,Size,numeric,a,Size,Date,date,a,Date,"),
              S_OK);
  }

  HRESULT Set(const char* name, const std::string& text) const {
    return UB_SetProperty(browser(), name, text);
  }
  std::optional<std::string> Get(const char* name) const { return UB_GetProperty(browser(), name); }

  // Sends the notification of a header click and returns the first column as it then stands,
  // whichever column was clicked. Clicks add up, since each one moves on from the order that the
  // last one left.
  Texts ClickHeader(Column column) const {
    NMLISTVIEW click{.iSubItem = column};
    Notify(click.hdr, LVN_COLUMNCLICK);
    return Shown();
  }
};

TEST_F(ListBrowserTest, TheFirstColumnStepsThroughFourOrders) {
  // The four clicks give two orders, each followed by its exact reverse. The first puts the folder
  // before the library and the files, the third puts the files before the folder and the library.
  EXPECT_THAT(ClickHeader(kName), ElementsAre("z_sub", "c.kwl", "a.txt", "b.txt"));
  EXPECT_THAT(ClickHeader(kName), ElementsAre("b.txt", "a.txt", "c.kwl", "z_sub"));
  EXPECT_THAT(ClickHeader(kName), ElementsAre("a.txt", "b.txt", "z_sub", "c.kwl"));
  EXPECT_THAT(ClickHeader(kName), ElementsAre("c.kwl", "z_sub", "b.txt", "a.txt"));
  EXPECT_EQ(Get(property::kColumnSortingInfo), "0,tnd,");
}

TEST_F(ListBrowserTest, SortsNumbersAndDatesByValue) {
  // A row without a value comes first when ascending and last when descending.
  EXPECT_THAT(ClickHeader(kSize), ElementsAre("z_sub", "a.txt", "b.txt", "c.kwl"));
  EXPECT_THAT(Shown(kSize), ElementsAre("", "900 bytes", "10000 bytes", "5000000000 bytes"));
  EXPECT_THAT(ClickHeader(kSize), ElementsAre("c.kwl", "b.txt", "a.txt", "z_sub"));
  // A click on another column starts with ascending order again.
  EXPECT_THAT(ClickHeader(kDate), ElementsAre("z_sub", "a.txt", "b.txt", "c.kwl"));
  EXPECT_THAT(ClickHeader(kDate), ElementsAre("c.kwl", "b.txt", "a.txt", "z_sub"));
}

TEST_F(ListBrowserTest, OrdersTextsWithoutRegardToCaseAsItListsAndAsItSorts) {
  // By character codes "A2.txt" would stand before "a.txt". Without regard to case the second
  // character decides, and "." comes before "2".
  docs.AddFile("A2.txt");
  // The detour makes a new listing, so the first check sees the order before any header click.
  site->SetRoot(apps);
  site->SetRoot(docs);
  EXPECT_THAT(Shown(), ElementsAre("z_sub", "c.kwl", "a.txt", "A2.txt", "b.txt"));
  EXPECT_THAT(ClickHeader(kName), ElementsAre("z_sub", "c.kwl", "a.txt", "A2.txt", "b.txt"));
  EXPECT_THAT(ClickHeader(kName), ElementsAre("b.txt", "A2.txt", "a.txt", "c.kwl", "z_sub"));
}

TEST_F(ListBrowserTest, ComparesTwoRowsOutsideASortByTheirItems) {
  // The compare function takes the data of two rows, so the test fetches what the control has
  // stored for each.
  const auto dataOf = [&](const std::string& label) {
    LVITEMA row{.mask = LVIF_PARAM, .iItem = Row(label)};
    ListView_GetItem(control(), &row);
    return row.lParam;
  };
  // This column belongs to the test and not to the browser; it must outlive both calls, which get
  // its address. By value 900 is less than 10000, while as text it would be greater.
  const CUB_ListColumn bySize{.label = "Size", .kind = ColumnKind::Numeric, .propertyName = "Size"};
  const auto column = reinterpret_cast<LPARAM>(&bySize);
  EXPECT_LT(UBListViewCompareFunction(dataOf("a.txt"), dataOf("b.txt"), column), 0);
  EXPECT_GT(UBListViewCompareFunction(dataOf("c.kwl"), dataOf("b.txt"), column), 0);
}

TEST_F(ListBrowserTest, AWorkspaceKeepsItsOrder) {
  Thing& workspace = apps.Add(IDS_TYPE_WORKSPACES, "shop.kww");
  for (const char* name : {"z.kwt", "a.kwt"}) workspace.Add(IDS_TYPE_TARGETS, name, IDS_TYPE_TARGETS);
  site->SetRoot(workspace);
  // The order in which the children were added stays, although the click asks for a sort by name.
  EXPECT_THAT(ClickHeader(kName), ElementsAre("z.kwt", "a.kwt"));

  workspace.Add(IDS_TYPE_TARGETS, "m.kwt", IDS_TYPE_TARGETS);
  // Moves the last child to the second place: z, a, m becomes z, m, a.
  std::ranges::rotate(workspace.children.begin() + 1, workspace.children.end() - 1, workspace.children.end());
  browser()->Refresh();
  EXPECT_THAT(Shown(), ElementsAre("z.kwt", "m.kwt", "a.kwt"));
}

TEST_F(ListBrowserTest, DamagedColumnTextsChangeNothingButWhatTheyCanSay) {
  EXPECT_EQ(Set(property::kColumnWidths, "135\n40,77,99"), S_OK);
  EXPECT_EQ(Set(property::kColumnWidths, "120,wide"), S_OK);
  // A word counts as 0, and a column that the text does not reach keeps its width. The 77 is left
  // from the first text, where the line break parts widths as a comma does: 135, 40, 77, with no
  // column for the 99.
  EXPECT_EQ(Get(property::kColumnWidths), "120,0,77,");

  EXPECT_EQ(Set(property::kColumnSortingInfo, "1,d"), S_OK);
  // In turn: nothing, no order, a column past the last, a negative column, an unknown order and a
  // number that overflows. Each is refused, and the sorting set before stands.
  for (const char* damaged : {"", "1", "3,a,", "-1,a,", "0,up,", "99999999999999999999,a"})
    EXPECT_EQ(Set(property::kColumnSortingInfo, damaged), E_FAIL) << damaged;
  EXPECT_EQ(Get(property::kColumnSortingInfo), "1,d,");
  EXPECT_EQ(UB_SetIntProperty(browser(), property::kAutoFitColumnWidth, 3), E_FAIL);

  // Each text with its result and the number of columns afterwards. The empty text leaves the
  // three of the fixture. Otherwise the new columns replace the old ones up to the damaged one,
  // even if the call fails: "money" is no kind, so A alone remains. A last field without its comma
  // drops its column but is no failure, and kinds may be in capitals.
  const std::tuple<const char*, HRESULT, int> layouts[] = {
      {"", E_FAIL, 3},
      {"A,string,a,Label,B,date,d,Date", S_OK, 1},
      {"A,string,a,Label,B,money,a,Size,", E_FAIL, 1},
      {"A,string,up,Label,", E_FAIL, 0},
      {",string,a,Label,", E_FAIL, 0},
      {"A,string,a,Label,B,DATE,tna,,", S_OK, 2},
  };
  for (const auto& [layout, result, columns] : layouts) {
    EXPECT_EQ(Set(property::kColumnLayout, layout), result) << layout;
    EXPECT_EQ(Header_GetItemCount(ListView_GetHeader(control())), columns) << layout;
  }
}

TEST_F(ListBrowserTest, FitsEachColumnAsTheControlFitsIt) {
  docs.AddFile("the file with the longest name of them all.txt");
  fileA.properties = {{"Size", "a size wider than any other text"}, {"Date", std::string(300, 'W')}};
  // A state image takes up room beside the label, so the fit is checked without one and with one.
  for (const int stateImage : {kNoImage, 2}) {
    fileB.stateImage = stateImage;
    Broadcast(site->services(), Event::RefreshAllViews);
    for (const Column column : {kName, kSize, kDate}) {
      // Read before the control fits the column itself, which overwrites the width that the
      // browser chose.
      const int fitted = ListView_GetColumnWidth(control(), column);
      ListView_SetColumnWidth(control(), column, LVSCW_AUTOSIZE);
      EXPECT_EQ(fitted, ListView_GetColumnWidth(control(), column)) << column << " " << stateImage;
    }
  }
}

/// Counts the labels that the control asks its browser for.
LRESULT CALLBACK CountLabelRequests(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR count) {
  // The control sends its notifications to its parent, so this has to subclass the parent and not
  // the control.
  if (message == WM_NOTIFY) {
    // Only the header is common to all notifications; the item may be read once the code has
    // matched.
    const auto& asked = *reinterpret_cast<const NMLVDISPINFOA*>(lParam);
    if (asked.hdr.code == LVN_GETDISPINFOA && asked.item.iSubItem == 0) ++*reinterpret_cast<int*>(count);
  }
  // The message goes on to the browser, so counting does not change what the control gets as an
  // answer.
  return DefSubclassProc(window, message, wParam, lParam);
}

// The pane has the first column fitted when a root is shown. The widths that the fill measured answer that,
// unless a row or the columns went since, without the control asking for the label of every row.
TEST_F(ListBrowserTest, FittingAColumnAsTheRootIsShownAsksForNoLabels) {
  // Enough rows that asking for the label of each one reaches the limit checked below, while
  // asking for a screenful does not.
  constexpr int kFiles = 200;
  for (int file = 0; file < kFiles; ++file) docs.AddFile(Format("a file of the usual length %03d.txt", file));
  Thing& longest = docs.AddFile("the file with the longest name of them all.txt");
  // The third change moves the names to column 1, where the sizes stood during the fill. A
  // measured width still kept under that number would be the width of this text.
  fileA.properties["Size"] = std::string(80, 'W');  // Wider than any name.
  // What happens between the fill and the fitting, and the number that the column of names has
  // afterwards. The second takes away the row that made the measured width.
  const std::pair<std::function<void()>, int> changes[] = {
      {[] {}, 0},
      {[&] { browser()->RemoveItem(site->ItemOf(longest).get()); }, 0},
      {[&] { Set(property::kColumnLayout, "Date,date,a,Date,Name,string,a,Label,"); }, 1},
  };
  const HWND window = GetParent(control());
  for (std::size_t row = 0; row < std::size(changes); ++row) {
    SCOPED_TRACE("change " + std::to_string(row));
    const auto& [change, nameColumn] = changes[row];
    // Undoes the layout that the third change leaves behind.
    Set(property::kColumnLayout, "Name,string,a,Label,Size,numeric,a,Size,Date,date,a,Date,");
    site->SetRoot(apps);
    // The event comes once the rows are in, so the change falls after the widths were measured and
    // before the column is fitted.
    listener->Once(Event::ListRootShown, [&] {
      change();
      UB_SetIntProperty(browser(), property::kAutoFitColumnWidth, nameColumn);
    });
    int labelsAsked = 0;
    SetWindowSubclass(window, CountLabelRequests, 0, reinterpret_cast<DWORD_PTR>(&labelsAsked));
    site->SetRoot(docs);
    RemoveWindowSubclass(window, CountLabelRequests, 0);

    // Only the unchanged list must manage with the measured widths; after the other changes the
    // control may be asked to look at every row.
    if (row == 0) {
      EXPECT_LT(labelsAsked, kFiles);
    }
    const int fitted = ListView_GetColumnWidth(control(), nameColumn);
    ListView_SetColumnWidth(control(), nameColumn, LVSCW_AUTOSIZE);
    EXPECT_EQ(fitted, ListView_GetColumnWidth(control(), nameColumn));
  }
}

TEST_F(ListBrowserTest, RefreshKeepsTheOrderAndTheSelection) {
  Set(property::kColumnSortingInfo, "1,d,");
  browser()->SelectAll();
  fileB.Remove();
  // Added after everything was selected, so it must come up unselected. Its size of 1000 puts it
  // between 5000000000 and 900 in descending order.
  docs.AddFile("new.txt").properties["Size"] = "1000";
  // Forgets what the selecting caused, so that the last check is about the refresh alone.
  listener->heard.clear();

  Broadcast(site->services(), Event::RefreshAllViews);
  EXPECT_THAT(Shown(), ElementsAre("c.kwl", "new.txt", "a.txt", "z_sub"));
  EXPECT_THAT(Selection(), ElementsAre("c.kwl", "a.txt", "z_sub"));
  EXPECT_THAT(listener->heard, IsEmpty());
}

/// What a row shows, and the sink that it carries.
struct ShownRow {
  Texts texts;  ///< Of every column.
  int image;
  UINT stateImage;
  LPARAM data;

  // Leaves out the sink, because a new listing has other sinks for the same rows. Tests that care
  // about a kept row compare data themselves.
  bool operator==(const ShownRow& other) const {
    return std::tie(texts, image, stateImage) == std::tie(other.texts, other.image, other.stateImage);
  }
  // The number of the state image stands from bit 12 upwards, so 0x2000 is printed as 2.
  friend void PrintTo(const ShownRow& row, std::ostream* out) {
    *out << testing::PrintToString(row.texts) << " image " << row.image << " state "
         << (row.stateImage >> 12);
  }
};

struct ShownList {
  std::vector<ShownRow> rows;
  std::vector<int> widths;
};

class ListRefreshTest : public ListBrowserTest {
 protected:
  static constexpr int kColumns = 3;

  ShownList Picture() const {
    ShownList shown;
    for (int row = 0; row < ListView_GetItemCount(control()); ++row) {
      // The state mask limits the state to the image, so selection and focus do not make two equal
      // rows differ.
      LVITEMA item{
          .mask = LVIF_IMAGE | LVIF_STATE | LVIF_PARAM, .iItem = row, .stateMask = LVIS_STATEIMAGEMASK};
      ListView_GetItem(control(), &item);
      ShownRow& shownRow = shown.rows.emplace_back(ShownRow{{}, item.iImage, item.state, item.lParam});
      for (int column = 0; column < kColumns; ++column) shownRow.texts.push_back(Shown(column)[row]);
    }
    for (int column = 0; column < kColumns; ++column)
      shown.widths.push_back(ListView_GetColumnWidth(control(), column));
    return shown;
  }

  /// What a new listing of the root shows.
  ShownList FreshPicture(Thing& root) {
    // Showing another folder first takes the rows out, so nothing of the earlier listing is left
    // to merge with.
    site->SetRoot(apps);
    site->SetRoot(root);
    return Picture();
  }

  void Focus(const std::string& label) const {
    // The mask names the focus alone, which leaves the selection as it is.
    const LVITEMA focused{.state = LVIS_FOCUSED, .stateMask = LVIS_FOCUSED};
    SendPointer(control(), LVM_SETITEMSTATE, Row(label), &focused);
  }
  std::string Focused() const {
    // The search begins before the first row; with no focused row it gives -1 and the label is
    // empty.
    const int row = ListView_GetNextItem(control(), -1, LVNI_FOCUSED);
    return row < 0 ? "" : Shown()[row];
  }

  /// A folder as the fixture's docs, whose widest size is that of its library.
  Thing& Folder(const std::string& name) const {
    // Each folder has a path of its own, so changes made for one case do not reach the next.
    Thing& folder = drive->AddFolder(name);
    folder.AddFolder("z_sub");
    folder.AddLibrary("c.kwl").properties = {{"Size", "5000000000 bytes"}, {"Date", "01/02/2003 9:05:00 PM"}};
    folder.AddFile("b.txt").properties = {{"Size", "10000 bytes"}, {"Date", "01/02/2003 10:00:00 AM"}};
    folder.AddFile("a.txt").properties = {{"Size", "900 bytes"}, {"Date", "12/31/1999 11:00:00 PM"}};
    return folder;
  }

  static Thing& Child(Thing& folder, const std::string& name) {
    const auto found =
        std::ranges::find(folder.children, name, [](const auto& child) { return child->name; });
    EXPECT_NE(found, folder.children.end()) << name;
    return **found;
  }
};

// The rows that stay keep their sinks, and the list then shows what a new listing shows, with the same
// selection and the keys on the same item.
TEST_F(ListRefreshTest, ARefreshShowsWhatANewListingShowsAndKeepsTheRowsThatStay) {
  // One change to a listed folder. The setup runs before the folder is listed and the change after
  // it, so only the change is news to the refresh.
  struct Case {
    const char* name;
    const char* sorting;
    std::function<void(Thing&)> change;
    Texts selected;
    std::string focused;
    // In the order of the rows, not of the selecting: a.txt and then c.kwl come back as c.kwl,
    // a.txt.
    Texts selectedAfter;
    // If the focused item is gone, the focus is on the row that took its place. Under "0,d," b.txt
    // stands first, and without it a.txt does.
    std::string focusedAfter;
    bool keepsRows = true;  ///< False where the rows cannot be paired with the children by their locations.
    std::function<void(Thing&)> setUp = [](Thing&) {};
  };
  const Case cases[] = {
      {"nothing changed", "0,a,", [](Thing&) {}, {"a.txt", "c.kwl"}, "b.txt", {"c.kwl", "a.txt"}, "b.txt"},
      {"entries added",
       "0,a,",
       [](Thing& folder) {
         folder.AddFile("aa.txt");
         folder.AddFile("the file with the longest name of them all.txt");
         folder.AddFolder("a_sub");
       },
       {"b.txt"},
       "a.txt",
       {"b.txt"},
       "a.txt"},
      {"entries removed, the widest among them",
       "0,d,",
       [](Thing& folder) {
         // This entry has the widest size, so its column has to become narrower too.
         Child(folder, "c.kwl").Remove();
         Child(folder, "b.txt").Remove();
       },
       {"b.txt", "a.txt"},
       "b.txt",
       {"a.txt"},
       "a.txt"},
      {"every entry replaced",
       "0,a,",
       [](Thing& folder) {
         folder.children.clear();
         folder.AddFile("x.txt");
         folder.AddFile("y.txt");
       },
       {"a.txt"},
       "",
       {},
       "x.txt"},
      {"a size changed, which moves its row",
       "1,a,",
       [](Thing& folder) { Child(folder, "a.txt").properties["Size"] = "90000000000 bytes, the widest"; },
       {"a.txt"},
       "a.txt",
       {"a.txt"},
       "a.txt"},
      {"a date changed under a descending sort",
       "2,d,",
       [](Thing& folder) { Child(folder, "a.txt").properties["Date"] = "05/06/2007 1:00:00 PM"; },
       {"z_sub"},
       "c.kwl",
       {"z_sub"},
       "c.kwl"},
      {"renamed",
       "0,a,",
       [](Thing& folder) {
         Thing& file = Child(folder, "a.txt");
         file.name = "zz.txt";
         // Rows are paired with children by location, so the new path makes this a new row, and
         // the selection of the old one is not carried over.
         file.location.Set(part::kPath, JoinPath(folder.location.path(), file.name));
       },
       {"a.txt", "b.txt"},
       "a.txt",
       {"b.txt"},
       "b.txt"},
      {"pictures changed",
       "0,tna,",
       [](Thing& folder) {
         Child(folder, "b.txt").image = 3;
         Child(folder, "b.txt").stateImage = 2;
         Child(folder, "c.kwl").stateImage = 4;
       },
       {},
       "b.txt",
       {},
       "b.txt"},
      {"the font changed",
       "0,a,",
       [&](Thing& folder) {
         // The widest name in one font is not the widest in the other.
         folder.AddFile("WWWWWWWWWW.txt");
         folder.AddFile("iiiiiiiiiiiiiiiiiiiiiiiii.txt");
         // Rows that stay keep their texts but not their widths, so a refresh must not reuse what
         // it measured in the old font.
         SendMessageA(control(), WM_SETFONT, WPARAM(GetStockObject(ANSI_FIXED_FONT)), TRUE);
       },
       {"c.kwl"},
       "c.kwl",
       {"c.kwl"},
       "c.kwl"},
      {"more entries added than a refresh inserts among the rows",
       "0,a,",
       [](Thing& folder) {
         // The loop includes its limit, so it adds one file more than a refresh changes in place,
         // and every row is made anew.
         for (std::size_t i = 0; i <= kMostRowsChangedInPlace; ++i) folder.AddFile(Format("n%04zu.txt", i));
       },
       {"b.txt"},
       "b.txt",
       {"b.txt"},
       "b.txt",
       false},
      {"two entries of one location",
       "0,a,",
       [](Thing& folder) { folder.AddFile("a.txt").image = 5; },
       {"b.txt"},
       "b.txt",
       {"b.txt"},
       "b.txt",
       false},
      {"one of two rows of one location goes",
       "0,a,",
       [](Thing& folder) { folder.children.pop_back(); },
       {"b.txt"},
       "b.txt",
       {"b.txt"},
       "b.txt",
       false,
       [](Thing& folder) { folder.AddFile("a.txt").image = 5; }},
      {"an entry without a location comes",
       "0,a,",
       [](Thing& folder) { folder.AddFile("nowhere").location = {}; },
       {"b.txt"},
       "b.txt",
       {"b.txt"},
       "b.txt",
       false},
      {"an entry without a location goes",
       "0,a,",
       [](Thing& folder) { Child(folder, "nowhere").Remove(); },
       {"b.txt"},
       "b.txt",
       {"b.txt"},
       "b.txt",
       false,
       [](Thing& folder) { folder.AddFile("nowhere").location = {}; }},
  };
  // Kept because one case changes the font of the control, which all cases share.
  const auto font = SendMessageA(control(), WM_GETFONT, 0, 0);
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    Set(property::kColumnLayout, "Name,string,a,Label,Size,numeric,a,Size,Date,date,a,Date,");
    Thing& folder = Folder(row.name);
    row.setUp(folder);
    site->SetRoot(folder);
    Set(property::kColumnSortingInfo, row.sorting);
    for (const std::string& label : row.selected) Select(label);
    if (!row.focused.empty()) Focus(row.focused);
    // Taken before the tree changes, to tell later which rows kept their sinks.
    const ShownList before = Picture();
    row.change(folder);

    browser()->Refresh();
    const ShownList merged = Picture();
    EXPECT_THAT(Selection(), testing::ElementsAreArray(row.selectedAfter));
    EXPECT_EQ(Focused(), row.focusedAfter);
    // Items are made anew for each listing, so a row that stayed must still be found by the item
    // that it now carries.
    for (const ItemPtr& item : site->SelectedItems()) {
      BOOL contains = FALSE;
      browser()->ContainsItem(item.get(), &contains);
      EXPECT_TRUE(contains) << LabelOf(item.get()) << " is not found by the item that its row shows";
    }
    for (const ShownRow& shown : merged.rows) {
      // Finds the former row of the same label. It must have the same sink where rows are kept and
      // another one where the list was filled anew; a label that is new has nothing to compare.
      const auto stood =
          std::ranges::find(before.rows, shown.texts[0], [](const ShownRow& r) { return r.texts[0]; });
      if (stood != before.rows.end() && row.keepsRows) {
        EXPECT_EQ(shown.data, stood->data) << shown.texts[0] << " has a new row";
      } else if (stood != before.rows.end()) {
        EXPECT_NE(shown.data, stood->data) << shown.texts[0] << " kept its row";
      }
    }
    // The merged rows were read before this, since the new listing replaces them.
    const ShownList fresh = FreshPicture(folder);
    EXPECT_EQ(merged.rows, fresh.rows);
    EXPECT_EQ(merged.widths, fresh.widths);
    SendMessageA(control(), WM_SETFONT, font, TRUE);
  }
}

// Memory that runs out in the middle of a refresh leaves the rows as they stood, or rows of the new listing,
// each once and in its place; going to a row that is missing lists them all.
TEST_F(ListRefreshTest, ARefreshThatFailedPartWayShowsPartOfTheNewListingAndIsFilledAgain) {
  // One row goes, one comes, one changes its text and one its picture, so that a failure can fall
  // between different kinds of change.
  const auto change = [](Thing& folder) {
    Child(folder, "b.txt").Remove();
    folder.AddFile("new.txt").properties["Size"] = "20 bytes";
    Child(folder, "a.txt").properties["Size"] = "1 bytes";
    Child(folder, "z_sub").stateImage = 2;
  };
  // A second category, which can fail after the first has given its rows.
  const auto withLibraries = [&](const std::string& name) -> Thing& {
    Thing& folder = Folder(name);
    folder.Add(IDS_TYPE_LIBRARY, "d.kwl", IDS_TYPE_LIBRARIES);
    return folder;
  };
  Thing& reference = withLibraries("reference");
  // The same change without a failure gives the listing to measure the others against. The four
  // entries and d.kwl lose b.txt and gain new.txt, which makes five.
  change(reference);
  const ShownList complete = FreshPicture(reference);
  ASSERT_EQ(complete.rows.size(), 5u);

  int partialListings = 0;
  int round = 0;
  ForEveryFault(CallKind::Allocation, [&](Fault& fault) {
    // Each round changes its folder, so the next one needs a fresh one under another name.
    Thing& folder = withLibraries(Format("folder %d", ++round));
    site->SetRoot(folder);
    const ShownList before = Picture();
    change(folder);
    // Only the refresh runs with the failing allocation; preparing the folder and reading the rows
    // do not.
    const HRESULT refreshed = fault.During([&] { return browser()->Refresh(); });

    const ShownList merged = Picture();
    // Equal sinks in the same order mean that no row was added, removed or replaced.
    const auto sinks = [](const ShownList& list) {
      std::vector<LPARAM> data;
      for (const ShownRow& row : list.rows) data.push_back(row.data);
      return data;
    };
    if (FAILED(refreshed) && sinks(merged) == sinks(before)) return;  // It failed before it changed a row.
    // The search goes on behind the last match, so the rows must be a selection of the complete
    // ones in their order. From 1, 2, 3 the rows 1, 3 pass, while 3, 1 and 1, 1 run to the end and
    // fail.
    auto next = complete.rows.begin();
    for (const ShownRow& shown : merged.rows) {
      next = std::find(next, complete.rows.end(), shown);
      ASSERT_NE(next, complete.rows.end()) << testing::PrintToString(shown) << " out of place or not listed";
      ++next;
    }
    if (merged.rows.size() == complete.rows.size()) {
      // A refresh that failed may have all its rows and still not have fitted the columns.
      if (refreshed == S_OK) {
        EXPECT_EQ(merged.widths, complete.widths);
      }
      return;
    }
    ++partialListings;
    const auto missing = std::ranges::find_if(
        folder.children, [&](const auto& child) { return std::ranges::count(Shown(), child->name) == 0; });
    ASSERT_NE(missing, folder.children.end());
    // Going to a row that is not there has to fill the list again and select that row alone.
    NavigateTo(**missing);
    EXPECT_EQ(Picture().rows, complete.rows);
    EXPECT_THAT(Selection(), ElementsAre((*missing)->name));
  });
  // Without this the test would pass if no failure ever left a partial list.
  EXPECT_GT(partialListings, 0);
}

// A listing that its listeners hear tells them that the root went, as a new listing does.
TEST_F(ListRefreshTest, AReRootThatTheListenersHearListsAnewAndTellsThem) {
  const ShownList before = Picture();
  listener->heard.clear();
  // Shows the root that is already shown, so the rows look the same afterwards but carry new
  // sinks, unlike after a refresh.
  Fire(Event::RerootForItem, Fetch(browser(), &IUB_Browser::GetRoot).get());
  EXPECT_THAT(listener->LabelsOf(Event::ListRootRemoved), ElementsAre("docs"));
  const ShownList after = Picture();
  ASSERT_EQ(after.rows, before.rows);
  EXPECT_NE(after.rows[0].data, before.rows[0].data);
}

TEST_F(ListRefreshTest, ARefreshFitsTheColumnsWithoutAskingForEveryLabel) {
  constexpr int kFiles = 200;
  for (int file = 0; file < kFiles; ++file) docs.AddFile(Format("a file of the usual length %03d.txt", file));
  site->SetRoot(apps);
  site->SetRoot(docs);
  // Comes after the listing, so the refresh inserts it among the rows that stay and must widen the
  // column for it.
  docs.AddFile("the file with the longest name of them all.txt");
  const HWND window = GetParent(control());
  int labelsAsked = 0;
  SetWindowSubclass(window, CountLabelRequests, 0, reinterpret_cast<DWORD_PTR>(&labelsAsked));
  browser()->Refresh();
  RemoveWindowSubclass(window, CountLabelRequests, 0);

  EXPECT_LT(labelsAsked, kFiles);
  const int fitted = ListView_GetColumnWidth(control(), kName);
  ListView_SetColumnWidth(control(), kName, LVSCW_AUTOSIZE);
  EXPECT_EQ(fitted, ListView_GetColumnWidth(control(), kName));
}

TEST_F(ListBrowserTest, NavigatingToTheShownItemOrIntoARowTouchesNoRow) {
  site->SetRoot(apps);
  EXPECT_EQ(NavigateTo(apps), E_FAIL);
  EXPECT_EQ(NavigateTo(notes, true), E_FAIL);
  EXPECT_THAT(Selection(), IsEmpty());
  // The item is itself a row here, and going into it succeeds while the list goes on showing the
  // rows of apps.
  EXPECT_EQ(NavigateTo(old, true), S_OK);
  EXPECT_THAT(Shown(), ElementsAre("old", "main.kwl"));
}

TEST_F(ListBrowserTest, FindsARowAgainAfterOthersWereRemoved) {
  // Moves the rows behind it up by one, so a row number remembered for b.txt from before would now
  // be wrong.
  browser()->RemoveItem(site->ItemOf(fileA).get());
  NavigateTo(fileB);
  EXPECT_THAT(Selection(), ElementsAre("b.txt"));
}

TEST_F(ListBrowserTest, SeveralRowsOfferTheActionsThatAllOfThemHave) {
  fileA.actions = {"Open", "Delete", "Print", "Properties"};
  fileB.actions = {"Properties", "Print", "Delete", "Edit"};
  docs.AddFile("c.txt").actions = {"Properties", "Open", "Delete"};
  browser()->Refresh();

  Select("a.txt");
  // Both rows are selected. "Open" is missing from b.txt and "Edit" from a.txt, so neither is
  // offered; c.txt below has no "Print" either. The chosen action is executed for a.txt alone.
  EXPECT_THAT(ContextMenu("b.txt", "Delete"), ElementsAre("Properties", "Print", "Delete"));
  EXPECT_THAT(fileA.executed, ElementsAre("Delete"));
  EXPECT_THAT(fileB.executed, IsEmpty());
  EXPECT_THAT(ContextMenu("c.txt"), ElementsAre("Properties", "Delete"));
}

TEST_F(ListBrowserTest, KnowsWhetherSeveralLibrariesAreSelected) {
  const auto several = [&] {
    browser()->SelectAll();
    // Set beforehand, so that it is defined even if nothing answers the event.
    BOOL answer = FALSE;
    Fire(Event::AreSeveralLibrariesSelected, &answer);
    return answer;
  };
  // Everything is selected, but c.kwl is the only library; the folder and the files do not count.
  EXPECT_FALSE(several());
  docs.AddLibrary("d.kwl");
  browser()->Refresh();
  EXPECT_TRUE(several());
}

TEST_F(ListBrowserTest, GoesUpToTheTop) {
  ContextMenu("", "&Up One Level");
  EXPECT_EQ(RootLabel(), "Q:");
  // The drive has nothing above it, so the entry comes back in parentheses and going up fails.
  EXPECT_THAT(ContextMenu(""), testing::Contains("(&Up One Level)"));
  EXPECT_EQ(browser()->Up(), E_FAIL);
}

TEST_F(ListBrowserTest, TheFileFilterSparesFolders) {
  // Patterns are parted by semicolons and ignore case, so c.kwl passes. The folder matches neither
  // pattern and stays.
  browser()->SetFileFilter("*.KWL;*.kwd");
  browser()->Refresh();
  EXPECT_THAT(Shown(), ElementsAre("z_sub", "c.kwl"));
}

TEST_F(BrowserTest, ADetailListSortsByName) {
  // Uses the plain fixture, so neither the folder and library nor the column layout of the list
  // tests are present.
  Open(BrowserKind::DetailList, docs);
  EXPECT_THAT(Shown(), ElementsAre("a.txt", "b.txt"));
  EXPECT_THAT(Shown(2), ElementsAre("File", "File"));
  EXPECT_EQ(UB_GetProperty(browser(), property::kColumnWidths), "250,100,150,150,100,");
}

// Memory that runs out in the middle of a fill leaves some rows; going to a row that is missing fills the
// list again, with each row once.
TEST_F(ListBrowserTest, AFillThatFailedPartWayIsFilledAgainWithEachRowOnce) {
  // A second category, which can fail after the first has given its rows.
  docs.Add(IDS_TYPE_LIBRARY, "d.kwl", IDS_TYPE_LIBRARIES);
  Command(ID_REFRESH);
  const Texts complete = Shown();
  ASSERT_EQ(complete.size(), 5u);
  int partialFills = 0;
  ForEveryFault(CallKind::Allocation, [&](Fault& fault) {
    // Leaves docs, so that every round fills the list from nothing.
    site->SetRoot(apps);
    // Made before the failure is armed, so that only the fill itself can run out of memory.
    const ItemPtr item = site->ItemOf(docs);
    fault.During([&] { return browser()->SetRoot(item.get()); });
    // If the failure kept the root from changing, it is shown now without one; no row is missing
    // then and the round ends.
    if (RootLabel() != "docs") site->SetRoot(docs);

    const Texts shown = Shown();
    const auto missing = std::ranges::find_if(
        docs.children, [&](const auto& child) { return std::ranges::count(shown, child->name) == 0; });
    if (missing == docs.children.end()) return;
    // Counts only lists with some rows, since an empty one is no fill that stopped part way.
    partialFills += !shown.empty();
    NavigateTo(**missing);
    EXPECT_EQ(Shown(), complete);
    EXPECT_THAT(Selection(), ElementsAre((*missing)->name));
  });
  EXPECT_GT(partialFills, 0);
}

TEST_F(ListBrowserTest, ShowsATargetOfTheOpenWorkspaceByTheNameThatTheWorkspaceGivesIt) {
  const std::string target = MakeTarget("zeta.kwt", {"zeta.kwl"});
  const auto workspace = OpenWorkspace(MakeWorkspace("shop.kww", {target}));
  const std::string shownName =
      FetchText(Query<IUB_TargetInfo>(FindTarget(workspace.get(), target)), &IUB_TargetInfo::GetDisplayName);
  // If both names were equal, the test could not tell which of them the row shows.
  ASSERT_NE(shownName, target);
  Thing& folder = apps.Add(IDS_TYPE_WORKSPACES, "shop.kww");
  folder.Add(IDS_TYPE_TARGETS, target, IDS_TYPE_TARGETS);
  site->SetRoot(folder);
  EXPECT_THAT(Shown(), ElementsAre(shownName));
  const int fitted = ListView_GetColumnWidth(control(), kName);
  ListView_SetColumnWidth(control(), kName, LVSCW_AUTOSIZE);
  EXPECT_EQ(fitted, ListView_GetColumnWidth(control(), kName)) << "fitted to the name shown";
}
