/*
 * Sets up a workspace under source control and checks the status images, versions and menus of its
 * items. Connect has to run first in each test: it creates the rig, gives the same four names to
 * window entries and to web files, puts them into different states, and opens the workspace last.
 * A name tells the state: "mine" is checked out to this user, "others" to a colleague, "free" to
 * nobody, and "new" was never added. The tests then ask for items by path and compare what they
 * report.
 */
#include "tests/support/source_control.h"
#include "platform/vm_library.h"
#include "tests/items/items_test.h"

namespace {

/// The text from `first` up to the Properties that end every menu.
std::string MenuFrom(const ItemPtr& item, const std::string& first) {
  // When `first` does not occur, the whole menu is returned, so that a failed comparison shows
  // what was there. An empty `first` is found at position 0 and means from the start. From "Edit,
  // Move, Delete | Properties" with "Move" comes "Move, Delete".
  const std::string menu = MenuOf(item);
  const std::size_t start = menu.find(first);
  return start == kNotFound ? menu : menu.substr(start, menu.rfind(" | Properties") - start);
}

/// Entries and files whose names tell who has them. Of those that are not checked out to this user, only the
/// entry "free" is known to be the archived version.
class ControlledItems : public ItemsTest {
 protected:
  void Connect(const host::ProviderOptions& options = {}) {
    // Creates the rig first, as the steps below add and check out through it. Its options are
    // fixed from here on.
    scc_.emplace(options);
    MakeLibrary("app.kwl", Compiled({"free.win", "mine.win", "new.win", "others.win"}));
    // Entered under the name of the source, free.srw, though the library holds free.win. This
    // record is what sets the entry "free" apart from the file free.dat, which has none.
    vm_LibEntrySetSccVersion(pool(), TestPath("app.kwl").c_str(), "free.srw", "1.1");
    // Belongs to no target, so its entry serves as the uncontrolled counterpart.
    MakeLibrary("loose.kwl", Compiled({"free.win"}));
    for (const std::string name : {"free", "mine", "new", "others"}) MakeFile("web\\" + name + ".dat");
    for (const std::string pattern : {"%s.srw", "web\\%s.dat"}) {
      // "new" is left out, which is what makes it uncontrolled. The check-outs follow the adding
      // because a name must be in the archive first.
      for (const char* name : {"free", "mine", "others"}) scc_->Colleague("bob").Add(Format(pattern, name));
      scc_->Self().CheckOut(Format(pattern, "mine"));
      scc_->Colleague("bob").CheckOut(Format(pattern, "others"));
    }
    scc_->Colleague("bob").Add("app.kwt");
    // Comes last, so that the states are complete by the time the workspace is connected. web.kwt
    // is not added, unlike app.kwt.
    scc_->Connect(
        MakeWorkspace("w.kww", {MakeTarget("app.kwt", {"app.kwl"}), MakeWebTarget("web\\web.kwt")}));
  }

  ItemPtr Window(const std::string& name) const { return EntryItem("app.kwl", name, "Window"); }

  std::optional<SourceControlRig> scc_;
};

Texts Values(const std::vector<ItemPtr>& items, const char* name) {
  Texts values;
  for (const ItemPtr& item : items) values.push_back(Property(item, name));
  return values;
}

TEST_F(ControlledItems, ShowTheirStatusAndVersionInsideATarget) {
  Connect();
  const auto entries = Members(ItemAt("app.kwl"), "Windows");
  // In name order: free, mine, new, others. The versions below run in the same order; "new" and
  // "others" show a single blank, not an empty text.
  EXPECT_THAT(Values(entries, property::kStateImageIndex), ElementsAre("4", "1", "3", "7"));
  EXPECT_THAT(Values(entries, property::kVersion), ElementsAre("1.1", "1.1", " ", " "));
  // The file "free" has image 5 where the entry has 4, because only the entry has a recorded
  // version. The fifth value is that of web.kwt, which is uncontrolled like "new" and shares its
  // image 3.
  EXPECT_THAT(Values(Members(ItemAt("web"), "Files"), property::kStateImageIndex),
              ElementsAre("5", "1", "3", "7", "3"));
  EXPECT_EQ(Property(ItemAt("app.kwt"), property::kStateImageIndex), "5");

  const ItemPtr loose = Members(ItemAt("loose.kwl"), "Windows").at(0);
  EXPECT_EQ(Property(loose, property::kStateImageIndex), "(none)");
  // The menu stops at Print: outside a target no source control group follows.
  EXPECT_EQ(MenuFrom(loose, "Print"), "Print");
}

TEST_F(ControlledItems, HaveMenusThatFollowTheirStatus) {
  // The items in the cases below are created at once, so the connection must already stand.
  Connect();
  const std::string tail = " | Show Differences, Show History, SCC Properties, Refresh Status";
  const std::string free = "Check Out, (Check In), (Undo Check Out) | Remove from Source Control" + tail;
  const std::string mine = "(Check Out), Check In, Undo Check Out | (Remove from Source Control)" + tail;
  const std::string others =
      "(Check Out), (Check In), (Undo Check Out) | (Remove from Source Control)" + tail;
  const std::string entry = " | Export, Regenerate, Search, Print | ";
  const std::string file = " | Build, Deploy | ";
  // The middle value is where the comparison starts, which keeps the commands before it out of the
  // expected text. Being controlled puts Delete in brackets for entries and files alike, but Get
  // Latest Version differs for "mine": the entry offers it, the file does not.
  const std::tuple<ItemPtr, std::string, std::string> cases[] = {
      {Window("new"), "Move", "Move, Delete" + entry + "Add to Source Control"},
      {Window("free"), "Move", "Move, (Delete)" + entry + "Get Latest Version, " + free},
      {Window("mine"), "Move", "Move, (Delete)" + entry + "Get Latest Version, " + mine},
      {Window("others"), "Move", "Move, (Delete)" + entry + "Get Latest Version, " + others},
      {ItemAt("web\\new.dat"), "", "Rename, Delete" + file + "Add to Source Control, Refresh Status"},
      {ItemAt("web\\free.dat"), "", "(Rename), (Delete)" + file + "Get Latest Version, " + free},
      {ItemAt("web\\mine.dat"), "", "(Rename), (Delete)" + file + "(Get Latest Version), " + mine},
      {ItemAt("app.kwl"), "Show",
       "Show | Get Latest Version, Check Out, Check In, Undo Check Out | Add to Source Control, "
       "Remove from Source Control | Refresh Status"},
      {ItemAt("loose.kwl"), "Show",
       "Show | (Get Latest Version), (Check Out), (Check In), (Undo Check Out) | Add to Source Control, "
       "(Remove from Source Control) | (Refresh Status)"},
      {ItemAt("app.kwt"), "",
       "New, Get Latest Version, Check Out, Check In, Undo Check Out | Add to Source Control, "
       "Remove from Source Control" +
           tail + " | Show"},
      {ItemAt("web\\web.kwt"), "Remove",
       "Remove from Source Control | (Show Differences), (Show History), SCC Properties, Refresh Status | "
       "Show"},
      {ItemAt("w.kww"), "Open",
       "Open Workspace | Check In, Run Source Control Management Tool, Add to Source Control, Refresh "
       "Status, "
       "Backup Scc Status Cache | Show"},
  };
  for (const auto& [item, first, menu] : cases) EXPECT_EQ(MenuFrom(item, first), menu) << UrlOf(item.get());
  EXPECT_THAT(MenuOf(ItemAt("app.kwl")), testing::StartsWith("(Delete)"));
}

TEST_F(ControlledItems, OfferOnlyWhatTheProviderCan) {
  // Set before connecting. Together with the provider's allowsMultipleCheckouts it makes Check Out
  // available for an entry that a colleague already has, and gives it image 14 in place of 7. The
  // commands in brackets are those that the reduced capabilities leave out.
  SetSccProfile("sccmulticheckout", 1);
  Connect({.capabilities = kSccCapQueryInfo, .allowsMultipleCheckouts = true});
  EXPECT_EQ(MenuFrom(Window("others"), "Check Out"),
            "Check Out, (Check In), (Undo Check Out) | (Remove from Source Control) | (Show Differences), "
            "(Show History), (SCC Properties), Refresh Status");
  EXPECT_EQ(Property(Window("others"), property::kStateImageIndex), "14");
  EXPECT_THAT(MenuOf(ItemAt("w.kww")), testing::HasSubstr("(Run Source Control Management Tool)"));
}

TEST_F(ControlledItems, HaveNoSourceControlCommandsDuringARefresh) {
  Connect();
  // A named object, so the refresh state lasts until the test ends; a temporary would be gone
  // before the first menu is built.
  const SccRefreshHold refreshing(CurrentSourceControl().get());
  for (const ItemPtr& item :
       {Window("free"), ItemAt("web\\free.dat"), ItemAt("app.kwl"), ItemAt("app.kwt"), ItemAt("w.kww")})
    EXPECT_THAT(MenuOf(item), testing::Not(testing::HasSubstr("Source Control")));
}

}  // namespace
