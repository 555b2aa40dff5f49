/*
 * Drives tree items over library files that the tests write to disk, and checks the folders,
 * entries, properties and records that come back. A test usually makes a library, gets its item by
 * path, goes down through the folder of a kind to the entries and reads their properties. The
 * edition, the clock, the open target and the container's services are state that a test sets
 * beforehand, because the listings depend on it.
 */
#include "api/item_records.h"
#include "base/counted_object.h"
#include "base/date_text.h"
#include "base/files.h"
#include "base/pool.h"
#include "items/libraries/entry_item.h"
#include "items/libraries/library_items.h"
#include "library/entry_records.h"
#include "platform/image_services.h"
#include "platform/system_services.h"
#include "tests/items/items_test.h"

namespace {

using Libraries = ItemsTest;

// The order is that of the folders in the full edition, so the types gathered folder by folder
// come out in the same sequence.
const Texts kOneOfEachKind = {"x.apl", "x.rpo", "x.fun", "x.men", "x.pip", "x.jjj",
                              "x.xxy", "x.qry", "x.str", "x.udo", "x.win"};

TEST_F(Libraries, HaveTheFoldersOfTheEdition) {
  // The test makes no library itself, as the folders follow from the edition and not from the
  // entries. Against 0x0E, 0x10E adds Pipelines; 0x106, which lacks bit 0x08, adds Forms as well.
  const std::pair<std::uint32_t, Texts> cases[] = {
      {0x01,
       {"Parents", "Applications", "Recordpanes", "Functions", "Menus", "Pipelines", "Projects", "Proxies",
        "Queries", "Structures", "User Objects", "Windows"}},
      {0x0E, {"Parents", "Reports", "Queries"}},
      {0x10E, {"Parents", "Reports", "Pipelines", "Queries"}},
      {0x106, {"Parents", "Reports", "Pipelines", "Queries", "Forms"}},
  };
  for (const auto& [edition, folders] : cases) {
    host::SetEdition(edition);
    EXPECT_EQ(Labels(ChildrenOf(ItemAt("a.kwl").get())), folders);
  }
}

TEST_F(Libraries, ListEachObjectOnceWithThePictureOfItsKind) {
  std::vector<ItemPtr> folders = ChildrenOf(ItemAt(MakeLibrary("a.kwl", Compiled(kOneOfEachKind))).get());
  // The first folder is "Parents", which stands for no kind of entry, so it goes before the loop
  // expects children and pictures.
  folders.erase(folders.begin());
  Texts types;
  std::set<int> images;
  for (const ItemPtr& folder : folders) {
    EXPECT_TRUE(FetchValue(folder, &IUB_Item::HasChildren));
    for (const ItemPtr& entry : ChildrenOf(folder.get())) {
      types.push_back(TypeOf(entry.get()));
      images.insert(UB_GetIntProperty(entry.get(), property::kImageIndex).value());
    }
  }
  EXPECT_THAT(types, ElementsAre("Application", "Recordpane", "Function", "Menu", "Pipeline", "Project",
                                 "Proxy", "Query", "Structure", "User Object", "Window"));
  // The set drops repeated indexes, so equal sizes mean that all eleven kinds have different
  // pictures.
  EXPECT_EQ(images.size(), types.size());
}

TEST_F(Libraries, ShowWindowsAsFormsAndRecordpanesAsReportsInTheEditionsForThem) {
  constexpr int kFormPicture = 1030;
  constexpr int kReportPicture = 1034;
  MakeLibrary("a.kwl", Compiled({"x.win", "x.rpo"}));
  host::SetEdition(kEditionRestricted | kEditionReportsOrForms);
  const auto pictureOf = [&](int kind) {
    // The index stays -1 if the lookup writes nothing; it is returned as text because Property
    // gives text.
    int index = -1;
    GetService<IUB_ObjectTypeImages>(container())->GetImageIndex(kind, &index);
    return std::to_string(index);
  };

  EXPECT_EQ(Property(Members(ItemAt("a.kwl"), "Forms").at(0), property::kImageIndex),
            pictureOf(kFormPicture));
  EXPECT_EQ(Property(Members(ItemAt("a.kwl"), "Reports").at(0), property::kImageIndex),
            pictureOf(kReportPicture));
}

// Source and compiled entry pair up whatever their case: W_MAIN.srw lends w_main its comment and
// modification date, while the size, 5 for "12345", and the compilation date are the compiled
// entry's. Without a source, w_only shows its compilation date twice and a blank comment, not
// "(compiled)". The query q has a source alone, which supplies everything.
TEST_F(Libraries, AnEntryTakesItsCommentAndModificationFromItsSource) {
  constexpr std::int32_t kWritten = 1'000'000'000;
  constexpr std::int32_t kCompiled = 1'100'000'000;
  const std::string comment = "Main (really) window) (";
  // Entries are stamped with the clock's time as they are written, so the clock is set before each
  // of the two writes.
  host::host_SetClock(kWritten);
  MakeLibrary("a.kwl", {{"W_MAIN.srw", "source", comment}, {"q.srq", "select", "A (query)"}});
  host::host_SetClock(kCompiled);
  PutEntries("a.kwl", {{"w_main.win", "12345", "(compiled)"}, {"w_only.win", "1", "(compiled)"}});

  // A list writes what it shows into a buffer of its own, which gives the same texts, cut to fit.
  const auto columns = [](const ItemPtr& entry) {
    Texts texts;
    for (const char* name : {"Paste", "Size", "CompilationDate", "Modification Date", "Comment"}) {
      texts.push_back(Property(entry, name));
      // Five bytes hold four characters and the terminating null, so "w_main" must come back as
      // "w_ma".
      char shown[MAX_PATH], cut[5];
      EXPECT_EQ(UB_GetPropertyIn(shown, entry.get(), name), texts.back()) << name;
      EXPECT_EQ(UB_GetPropertyIn(cut, entry.get(), name), texts.back().substr(0, 4)) << name;
    }
    return texts;
  };
  const std::string written = Lib_FormatDateMask(kWritten);
  const std::string compiled = Lib_FormatDateMask(kCompiled);
  const auto windows = Members(ItemAt("a.kwl"), "Windows");
  EXPECT_THAT(columns(windows.at(0)), ElementsAre("w_main", "5", compiled, written, comment));
  EXPECT_THAT(columns(windows.at(1)), ElementsAre("w_only", "1", compiled, compiled, " "));
  EXPECT_THAT(columns(Members(ItemAt("a.kwl"), "Queries").at(0)),
              ElementsAre("q", "6", written, written, "A (query)"));
  // An entry item made directly, not by a listing, knows its name but has blanks for the other
  // columns.
  EXPECT_THAT(columns(EntryItem("a.kwl", "w_main", "Window")), ElementsAre("w_main", " ", " ", " ", " "));
}

// The dates of one day are written once, unless the date's mask shows the time of the day too.
TEST_F(Libraries, EntryTimesWriteEachTimeAsItsMasksHaveIt) {
  constexpr std::int32_t kMorning = 1'000'000'000;
  // The second time is 3 hours, 1 minute and 1 second later and the third a full day later; going
  // back to the first shows that a date kept from another day is not reused.
  constexpr std::int32_t kTimes[] = {kMorning, kMorning + 3 * 3600 + 61, kMorning + 24 * 3600, kMorning};
  const std::string timeMask = FormatMask("[TIME]");
  for (const char* dateFormat : {"[SHORTDATE]", "[SHORTDATE] [TIME]"}) {
    std::string dateMask = FormatMask(dateFormat);
    // The object gets the mask with its spaces; they are erased afterwards for the expected text,
    // in which one space parts date and time.
    const EntryTimes times(dateMask, timeMask);
    std::erase(dateMask, ' ');
    for (const std::int32_t time : kTimes) {
      const VmDateTime local = LocalDateTime(time);
      EXPECT_EQ(times.Of(time),
                MaskedDateText(local, dateMask.c_str()) + ' ' + MaskedDateText(local, timeMask.c_str()))
          << dateFormat << ' ' << time;
    }
  }
}

// The order ignores case. Left out are a.b, whose name holds a dot, source_only, which has no
// compiled window, and darwin and x.twin, which end in "win" but not in ".win". W_C has both
// source and compiled entry and is listed once.
TEST_F(Libraries, ListOddNamesInOrderAndSkipThoseThatCommandsWouldMistake) {
  const std::string longName(200, 'z');
  MakeLibrary("a.kwl", Compiled({longName + ".win", "w_B.Win", "W_a (1) & [2].win", "a.b.win", "a.win"}));
  PutEntries(
      "a.kwl",
      {{"source_only.srw", "x"}, {"darwin", "x"}, {"x.twin", "x"}, {"W_C.SRW", "x"}, {"W_C.WIN", "x"}});
  EXPECT_THAT(Labels(Members(ItemAt("a.kwl"), "Windows")),
              ElementsAre("a", "W_a (1) & [2]", "w_B", "W_C", longName));
}

// Both cases answer S_OK with an empty list instead of an error: a folder item that outlived its
// file, and a folder of a text file named like a library.
TEST_F(Libraries, OneThatVanishedOrIsNoLibraryIsEmpty) {
  const ItemPtr vanished = Child(ItemAt(MakeLibrary("a.kwl", Compiled({"w.win"}))), "Windows");
  ASSERT_TRUE(RemoveFile(TestPath("a.kwl")));
  for (const ItemPtr& folder : {vanished, Child(ItemAt(MakeFile("b.kwl", "text")), "Windows")}) {
    UB_InterfacePtr<IEnumUnknown> children;
    EXPECT_EQ(folder->GetChildren(children.put()), S_OK);
    EXPECT_THAT(Elements<IUB_Item>(children), IsEmpty());
    EXPECT_FALSE(FetchValue(folder, &IUB_Item::HasChildren, TRUE));
  }
}

TEST_F(Libraries, AFailedReadNeverGivesHalfAListing) {
  const ItemPtr windows =
      Child(ItemAt(MakeLibrary("a.kwl", Compiled({"a.win", "b.win"}, "note"))), "Windows");
  ForEveryFault(CallKind::Library, [&](Fault& fault) {
    // The listing alone runs under the fault; the comments are read after it, so an entry that was
    // listed must have its full data.
    const auto entries = fault.During([&] { return ChildrenOf(windows.get()); });
    EXPECT_THAT(entries.size(), testing::AnyOf(0u, 2u));
    for (const ItemPtr& entry : entries) EXPECT_EQ(Property(entry, property::kComment), "note");
  });
}

TEST_F(Libraries, WithTheListingServiceOnlyCompiledEntriesMakeAFolderExpandable) {
  MakeLibrary("a.kwl", {{"s.srs", "source"}, {"app.apl", "compiled"}});
  // The items are made anew at each call, so no answer from before the service was registered can
  // linger in them.
  const auto expandable = [&](const char* folder) {
    return FetchValue(Child(ItemAt("a.kwl"), folder), &IUB_Item::HasChildren);
  };
  EXPECT_TRUE(expandable("Structures"));

  container()->RegisterService(SID_UBLibraryListing, &environment());
  EXPECT_FALSE(expandable("Structures"));
  EXPECT_TRUE(expandable("Applications"));
  EXPECT_THAT(Labels(Members(ItemAt("a.kwl"), "Applications")), ElementsAre("app"));
  container()->RevokeService(SID_UBLibraryListing);
}

// The same list item is asked before and after the target opens, so it must read the target at
// each call. "B.KWL" differs from "b.kwl" in case alone and is dropped; the target's order stays,
// b before a.
TEST_F(Libraries, TheLibraryListShowsEachLibraryOnce) {
  const ItemPtr list = UB_CreateLibraryListItem(container());
  EXPECT_THAT(Members(list, "Library List Libraries"), IsEmpty());
  OpenTarget({"b.kwl", "a.kwl", "B.KWL"});
  EXPECT_THAT(Labels(Members(list, "Library List Libraries")),
              ElementsAre(TestPath("b.kwl"), TestPath("a.kwl")));
}

// The record's name carries the extension, "w_main.win", while the address that opens it names the
// bare entry, "w_main".
TEST_F(Libraries, AnEntryBecomesARecordThatOpensIt) {
  const std::string library = MakeLibrary("App.kwl", Compiled({"w_main.win"}, "Main"));
  const UtilEntryPtr record = Lib_EntryFromItem(*painter(), Members(ItemAt(library), "Windows").at(0).get());
  EXPECT_EQ(record->kind, EntryKind::Window);
  EXPECT_STREQ(record->name, "w_main.win");
  EXPECT_STREQ(record->comment, "Main");
  EXPECT_EQ(record->path, library);
  EXPECT_EQ(record->libraryRecord->path, library);
  EXPECT_EQ(record->openUrl, Location("Window", library).Set("action", "open").Set("entry", "w_main").Url());

  EXPECT_EQ(Lib_EntryFromItem(*painter(), ItemAt(library).get())->kind, EntryKind::Library);
  EXPECT_EQ(Lib_EntryFromItem(*painter(), ItemAt("").get())->kind, EntryKind::Unspecified);
}

TEST_F(Libraries, TheSearchGetsTheEntriesOfTheListOrOfOneLibrary) {
  OpenTarget({MakeLibrary("b.kwl", Compiled({"w.win", "f.fun"})), MakeLibrary("a.kwl", Compiled({"m.men"}))});
  const auto names = [&] {
    Texts found;
    for (const UtilEntryPtr& record : Lib_CollectLibraryListEntries(*painter()))
      found.push_back(record->name);
    return found;
  };
  EXPECT_THAT(names(), ElementsAre("f.fun", "w.win", "m.men"));

  std::string chosen = ToUpper(TestPath("a.kwl"));
  painter()->state().SearchLibraryPath = chosen.data();
  EXPECT_THAT(names(), ElementsAre("m.men"));
}

}  // namespace
