/*
 * Tests the items that stand for the computer, drives, folders, files and libraries, using real
 * files in the test folder. A location goes to the providers, which give an item; its children are
 * categories, and the categories' children are the entries listed. The tests compare labels, types
 * and properties along that way, go back from an item to its location and its parents, and try
 * missing folders, failing allocations and double-byte names.
 */
#include "base/files.h"
#include "base/host_string.h"
#include "base/paths.h"
#include "items/file_system/file_details.h"
#include "tests/items/items_test.h"

namespace {

using FileSystem = ItemsTest;

Texts Types(const std::vector<ItemPtr>& items) {
  Texts types;
  for (const ItemPtr& item : items) types.push_back(TypeOf(item.get()));
  return types;
}

TEST_F(FileSystem, TheComputerListsItsDrives) {
  const ItemPtr computer = ItemAt(Location(kFileService, ""));
  EXPECT_EQ(TypeOf(computer.get()), "Computer");
  EXPECT_EQ(MenuOf(computer), "Show");

  // Takes the first drive listed to be C:, a fixed disk.
  const ItemPtr drive = Members(computer, "Drives").at(0);
  EXPECT_EQ(LocationOf(drive.get()).path(), "C:\\");
  EXPECT_EQ(Property(drive, property::kSortOn), "(C:)");
  EXPECT_EQ(Property(drive, "EntryType"), std::to_string(DRIVE_FIXED));
  // "C:" and "C:\" must lead to the same drive.
  EXPECT_EQ(LabelOf(ItemAt(Location(kFileService, "C:")).get()), LabelOf(drive.get()));

  const ItemPtr share = ItemAt(Location(kFileService, "\\\\server\\share"));
  EXPECT_EQ(Property(share, property::kSortOn), "\\\\server\\share");
  EXPECT_NE(Property(share, property::kImageIndex), Property(drive, property::kImageIndex));
}

TEST_F(FileSystem, AFolderListsSubfoldersAndFilesButLeavesLibrariesToTheirCategory) {
  // A folder named like a workspace is still a folder, and ".git" must not be listed.
  for (const char* folder : {"w\\sub", "w\\[x]", "w\\old.kww", "w\\.git"}) MakeFolder(folder);
  // "VSSVER.scc", the file hidden below and "broken.kwl", which has the extension but not the
  // content of a library, are expected in neither listing.
  for (const char* file : {"a & b.txt", "[draft].txt", "c.kwd", "d.kww", "E.KWT", "notes (old)", "VSSVER.scc",
                           "x.kwl.txt", "hidden.txt", "broken.kwl"})
    MakeFile(std::string("w\\") + file);
  SetFileAttributesA(TestPath("w\\hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
  MakeLibrary("w\\orders.kwl", {}, "Orders (2003)");
  MakeLibrary("w\\[old]a.kwl");
  MakeLibrary("w\\Admin.KWL");

  const ItemPtr folder = ItemAt("w");
  EXPECT_THAT(Labels(ChildrenOf(folder.get())),
              ElementsAre("Parents", "Folders", "Workspaces", "Targets", "Files", "Libraries"));
  const auto files = Members(folder, "Files");
  // Folders come first, then files, both sorted without regard to case. Real libraries are missing
  // here because they have a category of their own.
  EXPECT_THAT(Labels(files), ElementsAre("[x]", "old.kww", "sub", "[draft].txt", "a & b.txt", "c.kwd",
                                         "d.kww", "E.KWT", "notes (old)", "x.kwl.txt"));
  // The types run parallel to the labels above: "old.kww" is a folder but "d.kww" a workspace, and
  // only the last extension of "x.kwl.txt" counts.
  EXPECT_THAT(Types(files), ElementsAre("Folders", "Folders", "Folders", "File", "File", "Library",
                                        "Workspaces", "Targets", "File", "File"));
  const auto libraries = Members(folder, "Libraries");
  ASSERT_THAT(Labels(libraries), ElementsAre("[old]a.kwl", "Admin.KWL", "orders.kwl"));
  EXPECT_EQ(Property(libraries[2], property::kComment), "Orders (2003)");
  // Listing must leave the process's current directory as it was.
  EXPECT_EQ(CurrentDirectory(), TestPath());

  host::SetEdition(kEditionReports);
  // The same folder item answers by the edition in force when it is asked: two categories go, and
  // Files keeps nothing but the folders.
  EXPECT_THAT(Labels(ChildrenOf(folder.get())), ElementsAre("Parents", "Folders", "Files", "Libraries"));
  EXPECT_THAT(Labels(Members(folder, "Files")), ElementsAre("[x]", "old.kww", "sub"));
}

TEST_F(FileSystem, CategoriesWithNothingToListSayNoChildren) {
  // A folder named like a workspace has no workspaces in it, and without a workspace there are no targets.
  MakeFolder("w\\old.kww");
  const ItemPtr folder = Members(ItemAt("w"), "Files").at(0);
  ASSERT_EQ(LabelOf(folder.get()), "old.kww");
  for (const char* category : {"Workspaces", "Targets"}) {
    // Starts at TRUE, so the answer must really be written by the call.
    BOOL hasChildren = TRUE;
    EXPECT_EQ(Child(folder, category)->HasChildren(&hasChildren), S_OK) << category;
    EXPECT_FALSE(hasChildren) << category;
  }
}

TEST_F(FileSystem, AFolderThatIsGoneOrTooLongCannotBeListed) {
  std::string deep = TestPath("d");
  // At 256 characters the path itself is below the Windows limit of 260, but a separator and a
  // name hardly fit behind it.
  deep.resize(256, 'd');
  for (const std::string& path : {TestPath("gone"), deep}) {
    const ItemPtr libraries = Child(ItemAt(path), "Libraries");
    UB_InterfacePtr<IEnumUnknown> children;
    // A folder that cannot be read is an error here, not an empty list, while the question for
    // children is answered with no.
    EXPECT_EQ(libraries->GetChildren(children.put()), E_FAIL);
    EXPECT_FALSE(FetchValue(libraries, &IUB_Item::HasChildren, TRUE));
  }
}

TEST_F(FileSystem, AFileShowsItsSizeDateAndAttributes) {
  SetReadOnly(MakeFile("old (2)\\a.txt", "12345"), true);
  const ItemPtr file = ItemAt("old (2)\\a.txt");
  EXPECT_EQ(Property(file, property::kSize), "5 bytes");
  EXPECT_EQ(Property(file, property::kAttributes), "Read Only");
  // AM or PM, as the time of day at which the test runs is not known.
  EXPECT_THAT(Property(file, property::kModificationDate), testing::EndsWith("M"));

  const ItemPtr missing = UB_CreateFileItem(container(), Location(kFileService, TestPath("b.JSP")));
  // Property gives "(none)" for a property that is absent, so the empty text shows that both exist
  // and are blank.
  EXPECT_EQ(Property(missing, property::kSize) + Property(missing, property::kModificationDate), "");
  // The icon follows the extension, even though there is no such file.
  EXPECT_NE(Property(missing, property::kImageIndex), Property(file, property::kImageIndex));

  MakeFile("old (2)\\w.kww", "123");
  // Second in the list, after "a.txt".
  const ItemPtr workspace = Members(ItemAt("old (2)"), "Files").at(1);
  EXPECT_EQ(LabelOf(workspace.get()), "w.kww");
  EXPECT_EQ(Property(workspace, property::kSize), "3 bytes");
}

TEST_F(FileSystem, AListedChildShowsWhatItsFileShows) {
  MakeFile("w\\a.txt", "12345");
  // More than 16 bits can hold: a size cut to them would read 4464.
  MakeFile("w\\b.dat", std::string(70'000, 'b'));
  MakeFolder("w\\old");
  MakeFolder("w\\sub");
  FILETIME written{};
  for (const char* name : {"w\\a.txt", "w\\sub"}) {
    // CreateFileA opens a folder, here "w\sub", only with the backup flag.
    const KernelHandle file(CreateFileA(TestPath(name).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    // One step is about 228 years from 1601, so the file is dated 1829 and the folder 2057, and
    // neither can be confused with the present.
    written.dwHighDateTime += 0x01000000;
    ASSERT_TRUE(SetFileTime(file.get(), nullptr, nullptr, &written)) << name;
  }
  SetReadOnly(TestPath("w\\a.txt"), true);

  const auto listed = Members(ItemAt("w"), "Files");
  ASSERT_THAT(Labels(listed), ElementsAre("old", "sub", "a.txt", "b.dat"));
  EXPECT_EQ(Property(listed[2], property::kSize), "5 bytes");
  EXPECT_EQ(Property(listed[3], property::kSize), "70000 bytes");
  EXPECT_EQ(Property(listed[2], property::kAttributes), "Read Only");
  EXPECT_NE(Property(listed[1], property::kModificationDate),
            Property(listed[2], property::kModificationDate));
  for (const ItemPtr& child : listed) {
    SCOPED_TRACE(LabelOf(child.get()));
    // Made from the location alone, without the listing, so both ways of getting the values have
    // to agree.
    const ItemPtr read = ItemAt(LocationOf(child.get()));
    for (const char* name : {property::kSize, property::kModificationDate, property::kAttributes})
      EXPECT_EQ(Property(child, name), Property(read, name)) << name;
  }
}

TEST_F(FileSystem, TheCategoriesOfAFolderReadAgainSeeWhatChanged) {
  MakeFile("w\\a.txt");
  const ItemPtr folder = ItemAt("w");
  const ItemPtr files = Child(folder, "Files");
  const ItemPtr libraries = Child(folder, "Libraries");
  // Both categories are read once before the change, so a list they kept from that reading would
  // show up below.
  EXPECT_THAT(Labels(ChildrenOf(files.get())), ElementsAre("a.txt"));
  EXPECT_THAT(Labels(ChildrenOf(libraries.get())), ElementsAre());

  MakeFile("w\\b.txt");
  MakeLibrary("w\\c.kwl");
  EXPECT_THAT(Labels(ChildrenOf(files.get())), ElementsAre("a.txt", "b.txt"));
  EXPECT_THAT(Labels(ChildrenOf(libraries.get())), ElementsAre("c.kwl"));
}

TEST(FileDate, HasATwelveHourClock) {
  // Midnight stays 0 and is not written as 12, noon is 12 PM, and 13 becomes 1. Minutes and
  // seconds have two digits, the hour does not.
  const std::pair<WORD, std::string> cases[] = {
      {0, "0:05:02 AM"}, {11, "11:05:02 AM"}, {12, "12:05:02 PM"}, {13, "1:05:02 PM"}, {22, "10:05:02 PM"}};
  for (const auto& [hour, text] : cases)
    EXPECT_EQ(FileDates().Of(SYSTEMTIME{2001, 3, 0, 7, hour, 5, 2}), "03/07/2001 " + text);
}

TEST_F(FileSystem, TheProvidersTellLocationsApart) {
  MakeFile("x.kwtbak");
  const auto file = [](const std::string& path) { return Location(kFileService, path); };
  const auto entry = [](const char* type) {
    return Location(kLibraryService, "C:\\a.kwl").Set(part::kObject, "x").Set(part::kType, type);
  };
  // A type given as a part wins over the path, "x.kwtbak" is a plain file because its extension
  // only begins like a target's, and an entry without an object or with an unknown type gives no
  // type at all. "Windows" is the label of a category, not the type of an entry.
  const std::pair<Location, std::string> cases[] = {
      {file("").Set(part::kHost, "server"), "Drive"},
      {file("\\\\server\\share\\a.txt"), "Folders"},
      {file("C:\\old.kww\\src"), "Folders"},
      {file("C:\\A.KWL"), "Library"},
      {file("C:\\APP.KWT"), "Targets"},
      {file(TestPath("x.kwtbak")), "File"},
      {file("(no workspace)"), "Workspaces"},
      {file("C:\\any").Set(part::kType, "Library List"), "Library List"},
      {entry("User Object"), "User Object"},
      {entry("Form"), ""},
      {entry("Windows"), ""},
      {entry("Window").Remove(part::kObject), ""},
  };
  for (const auto& [location, type] : cases)
    EXPECT_EQ(TypeOf(ItemAt(location).get()), type) << location.Url();

  UB_InterfacePtr<IUB_Provider> provider;
  ASSERT_EQ(KL_CreateFileProvider(container(), IUB_Provider::kIid, provider.putVoid()), S_OK);
  ItemPtr item;
  // Asked directly, the file provider refuses a location that belongs to the library service.
  EXPECT_EQ(provider->CreateItem(UB_MakeString(entry("Window").Url()).get(), item.put()), E_UNEXPECTED);
}

TEST_F(FileSystem, EveryItemComesBackFromItsLocationAndLeadsUpToTheComputer) {
  // The names hold characters that have a meaning in URLs and must come back unchanged.
  const std::string library = MakeLibrary("a & (b) [c]\\100% = x.kwl", Compiled({"w_main.win"}));
  MakeFile("a & (b) [c]\\read me.txt");
  // The library list below is that of the open target, so this has to come first.
  OpenTarget({library});
  const ItemPtr folder = ItemAt("a & (b) [c]");
  const ItemPtr listed =
      Members(ItemAt(Location(kFileService, "").Set(part::kType, "Library List")), "Library List Libraries")
          .at(0);
  const ItemPtr items[] = {
      folder,
      Members(folder, "Files").at(0),
      Members(folder, "Libraries").at(0),
      Members(ItemAt(library), "Windows").at(0),
      ItemAt("app.kwt"),
      ItemAt("test.kww"),
      ItemAt(Location(kFileService, "").Set(part::kHost, "server")),
  };
  // A copy, since the loop below climbs by overwriting it.
  for (ItemPtr item : items) {
    SCOPED_TRACE(UrlOf(item.get()));
    const ItemPtr again = ItemAt(LocationOf(item.get()));
    for (const char* name : {property::kUrl, property::kLabel, property::kImageIndex})
      EXPECT_EQ(Property(again, name), Property(item, name));
    EXPECT_NE(Property(item, property::kImageIndex), "(none)");

    // The limit of 20 ends the climb if parents ever lead round in a circle; the type check then
    // fails.
    for (int level = 0; level < 20 && Parent(item); ++level) item = Parent(item);
    EXPECT_EQ(TypeOf(item.get()), "Computer");
  }

  EXPECT_EQ(LocationOf(Parent(ItemAt("test.kww")).get()).path(), TestPath());
  EXPECT_EQ(LabelOf(listed.get()), library);
  EXPECT_EQ(TypeOf(Parent(listed).get()), "Library List");
  // A window reached through the library list leads back to the library in that list, not to the
  // one in its folder.
  EXPECT_EQ(UrlOf(Parent(Members(listed, "Windows").at(0)).get()), UrlOf(listed.get()));
}

TEST_F(FileSystem, AListingThatRunsOutOfMemoryFailsWhole) {
  MakeFolder("w\\sub");
  MakeFile("w\\a.txt");
  MakeFile("w\\b.kwt");
  const ItemPtr files = Child(ItemAt("w"), "Files");
  ForEveryFault(CallKind::Allocation, [&](Fault& fault) {
    UB_InterfacePtr<IEnumUnknown> children;
    const HRESULT result = fault.During([&] { return files->GetChildren(children.put()); });
    // Either all three entries or none: a failure must not hand out the part that was already
    // collected.
    EXPECT_EQ(Elements<IUB_Item>(children).size(), SUCCEEDED(result) ? 3u : 0u);
  });
}

using DoubleByteNames = ItemsTest;

TEST_F(DoubleByteNames, AreNotCutAtATrailingBackslash) {
  ASSERT_TRUE(UB_IsMultiByte()) << "runs under a double-byte code page";
  // The second byte equals a backslash, so code that looks at single bytes would take the end of
  // the name for a separator.
  const std::string name = "\x95\x5c";
  const std::string library = MakeLibrary(name + "\\" + name + ".kwl", Compiled({name + ".win"}));

  const ItemPtr folder = Members(ItemAt(""), "Files").at(0);
  EXPECT_EQ(LabelOf(folder.get()), name);
  const ItemPtr listed = Members(folder, "Libraries").at(0);
  EXPECT_EQ(LabelOf(listed.get()), name + ".kwl");
  EXPECT_THAT(Labels(Members(listed, "Windows")), ElementsAre(name));
  // Cutting the path at its last backslash byte would give a wrong parent here.
  EXPECT_EQ(UrlOf(Parent(listed).get()), UrlOf(folder.get()));
}

}  // namespace
