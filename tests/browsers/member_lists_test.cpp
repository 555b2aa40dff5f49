/*
 * Checks what the right pane lists for the object selected in the left one: functions, events,
 * variables, properties, structures, enumerated values and the attributes of a recordpane. The
 * fixture adds objects with fuller source to the application, and Members makes one whole pass
 * over the panes: fill the left, select, fill the categories, fill one category and read its
 * children. A line read back is the member's text followed by its picture number, so one string
 * checks both. Inherited members depend on a check mark in the right pane's menu, so tests that
 * turn on it set it before they call Members.
 */
#include "browsers/member_lists.h"

#include "resources/browsers/browser_ids.h"
#include "tests/browsers/browser_fixture.h"

namespace {

using testing::ElementsAre;

// Has a public and a private function, a plain variable and an array, and the event create beside
// a declared one, so the tests can tell which of each pair is listed.
constexpr char kBase[] =
    "forward\r\nglobal type w_base from window\r\nend type\r\nend forward\r\n\r\n"
    "global type w_base from window\r\nend type\r\nglobal w_base w_base\r\n\r\n"
    "type variables\r\ninteger ii_count\r\nstring is_names[]\r\nend variables\r\n\r\n"
    "forward prototypes\r\npublic function integer of_a (integer ai_a)\r\n"
    "private function long of_secret ()\r\nend prototypes\r\n\r\n"
    "public function integer of_a (integer ai_a);return ai_a\r\nend function\r\n\r\n"
    "private function long of_secret ();return 0\r\nend function\r\n\r\n"
    "event create;\r\nend event\r\n\r\nevent ue_go ( );\r\nend event\r\n";
// Adds a control, a structure and a function that throws, but no variables or events, so the
// variables listed for w_child with inheritance on come from w_base.
constexpr char kChild[] =
    "forward\r\nglobal type w_child from w_base\r\nend type\r\ntype cb_ok from commandbutton within "
    "w_child\r\n"
    "end type\r\nend forward\r\n\r\n"
    "type s_pair from structure within w_child\r\n\tinteger first\r\n\tstring second\r\nend type\r\n\r\n"
    "global type w_child from w_base\r\nend type\r\nglobal w_child w_child\r\n\r\n"
    "forward prototypes\r\n"
    "public function integer of_b (string as_path) throws ex_io, ex_auth\r\nend prototypes\r\n\r\n"
    "public function integer of_b (string as_path) throws ex_io, ex_auth;return 1\r\nend function\r\n\r\n"
    "type cb_ok from commandbutton within w_child\r\nend type\r\n";

// order_id is both a column of the table and a column in the detail band, yet it is expected once
// among the objects.
constexpr char kOrders[] =
    "release 9;\r\nrecordpane(style=grid units=pixels)\r\n"
    "table(column=(name=order_id type=long) retrieve=\"SELECT order_id FROM orders\")\r\n"
    "text(band=header x=8 name=order_id_t text=\"Order Id\")\r\ncolumn(band=detail x=8 name=order_id)\r\n"
    "compute(band=summary x=8 name=order_count expression=\"count(order_id)\")\r\n";

/// The members of the object that the left pane selects, as the categories of the right pane list them.
class MemberListsTest : public BrowserPanesTest {
 protected:
  MemberListsTest() {
    // The base constructor has already opened the application, so these entries go into a library
    // that is in use, and the panes must be filled afterwards to show them.
    PutEntries(app_.currentApplication->library, {{"w_base.srw", kBase},
                                                  {"w_base.win"},
                                                  {"w_child.srw", kChild},
                                                  {"w_child.win"},
                                                  {"r_orders.srd", kOrders},
                                                  {"r_orders.rpo", "compiled"}});
  }

  void ShowInherited(bool shown) const {
    // The choice lives in the menu of the right pane, not in the record, and holds across later
    // calls of Members.
    SendMessageA(Right(), PNM_CHECKMENUITEM, ID_BROWSER_SHOW_INHERITED, shown ? MF_CHECKED : MF_UNCHECKED);
  }

  /// The page, the object selected on it and the members that the category lists, with their pictures.
  std::vector<std::string> Members(BrowsePage page, const char* object, const char* category, int tab = 2) {
    // The order counts: the categories are filled for the object selected on the left, and the
    // category item can be found only once they exist.
    Fill(page);
    TreeView_SelectItem(Left(), Item(Left(), object));
    BrowseFillCategories(record_, multiTree_, page);
    const HTREEITEM item = Item(Right(), category);
    BrowseFillMembers(record_, tab, Left(), Right(), item);
    std::vector<std::string> members;
    for (HTREEITEM member = TreeView_GetChild(Right(), item); member;
         member = TreeView_GetNextSibling(Right(), member))
      members.push_back(BrowseGetItemText(Right(), member) + " " +
                        std::to_string(BrowseGetItemImage(Right(), member)));
    return members;
  }
};

TEST_F(MemberListsTest, FunctionsShowTheirDeclarationsAndTheInheritedOnesOnlyWhenAsked) {
  ShowInherited(false);
  EXPECT_THAT(Members(BrowsePage::Window, "w_child", "Functions"),
              ElementsAre("of_b ( string as_path )  returns integer throws ex_io,ex_auth 15"));
  // Filling a category also notes in the shared record which one it was.
  EXPECT_EQ(record_.category, kCodeFunctions);
  ShowInherited(true);
  const std::vector<std::string> all = Members(BrowsePage::Window, "w_child", "Functions");
  // The private function of the ancestor stays out; the inherited ones are 48 pictures further.
  EXPECT_THAT(all, testing::Contains("of_a ( integer ai_a )  returns integer 63"));
  EXPECT_THAT(all, testing::Not(testing::Contains(testing::StartsWith("of_secret"))));
  // Neither source declares hide, so it comes from window, the built-in ancestor of w_base.
  EXPECT_THAT(all, testing::Contains("hide ( )  returns integer 63"));
  // Whole lines are compared, so own and inherited functions must form one sorted list and not two
  // groups: of_a of the ancestor comes before of_b.
  EXPECT_TRUE(std::ranges::is_sorted(all));
  // The member id is the function's.
  const BrowseNode* node = BrowseNodeOf(Right(), TreeView_GetChild(Right(), Item(Right(), "Functions")));
  EXPECT_NE(node->memberId, kNoMemberId);
}

// w_loop derives from w_knot and w_knot from w_loop. A walk up the ancestors that stopped only at
// a class without one would not end here. w_knot declares no members, so what it lists is
// inherited from w_loop.
TEST_F(MemberListsTest, TheMembersOfClassesWhoseAncestorsFormACircleAreListed) {
  const std::string function = "public function integer __peek ()";
  PutEntries(app_.currentApplication->library,
             {{"w_loop.srw",
               "global type w_loop from w_knot\r\ninteger ii_size\r\nend type\r\n"
               "forward prototypes\r\n" +
                   function + "\r\nend prototypes\r\n\r\n" + function + ";return 1\r\nend function\r\n"},
              {"w_loop.win"},
              {"w_knot.srw", Object("w_knot", "w_loop")},
              {"w_knot.win"}});
  ShowInherited(true);
  EXPECT_THAT(Members(BrowsePage::Window, "w_knot", "Functions"),
              testing::Contains("__peek ( )  returns integer 63"));
  EXPECT_THAT(Members(BrowsePage::Window, "w_knot", "Properties"),
              ElementsAre(testing::StartsWith("integer ii_size ")));
}

TEST_F(MemberListsTest, EventsLeaveOutTheOnesEveryObjectHas) {
  ShowInherited(false);
  // The source of w_base declares create as well, which must not appear.
  EXPECT_THAT(Members(BrowsePage::Window, "w_base", "Events"), ElementsAre("ue_go ( ) 15"));
  EXPECT_EQ(record_.category, kCodeEvents);
}

TEST_F(MemberListsTest, VariablesShowTheirTypesAndArrays) {
  ShowInherited(false);
  EXPECT_THAT(Members(BrowsePage::Window, "w_base", "Instance Variables"),
              ElementsAre("integer ii_count 15", "string is_names[] 15"));
  // A control is a property named as its type, which the run time hides; the window's own come by
  // inheritance.
  EXPECT_THAT(Members(BrowsePage::Window, "w_child", "Properties"), ElementsAre("< Empty List > 65534"));
  // An empty category is not left without children: it gets one placeholder item, so one line is
  // read back and not none.
  EXPECT_THAT(Members(BrowsePage::Window, "w_child", "Instance Variables"),
              ElementsAre("< Empty List > 65534"));
  ShowInherited(true);
  // window brings many more properties, so a few are picked out here. The variables below come
  // from w_base alone and are checked as a complete list.
  EXPECT_THAT(Members(BrowsePage::Window, "w_child", "Properties"),
              testing::IsSupersetOf({"boolean visible 63", "windowobject control[] 63", "string title 63"}));
  EXPECT_THAT(Members(BrowsePage::Window, "w_child", "Instance Variables"),
              ElementsAre("integer ii_count 63", "string is_names[] 63"));
}

TEST_F(MemberListsTest, StructuresListTheirFieldsByName) {
  // A structure gives one line for each field, with the type in brackets after the name.
  EXPECT_THAT(Members(BrowsePage::Window, "w_child", "Structures"),
              ElementsAre("s_pair.first (integer) 47", "s_pair.second (string) 47"));
  EXPECT_THAT(Members(BrowsePage::Window, "w_base", "Structures"), ElementsAre("< Empty List > 65534"));
}

TEST_F(MemberListsTest, AnEnumeratedTypeListsItsValuesInTheirOrder) {
  // This is not alphabetical order, which would put maximized! first and normal! last.
  EXPECT_THAT(Members(BrowsePage::Enumerated, "windowstate", "Properties", 8),
              ElementsAre("normal! 14", "minimized! 14", "maximized! 14"));
}

TEST_F(MemberListsTest, ARecordpaneListsItsObjectsAndTheirAttributes) {
  const std::vector<std::string> own = Members(BrowsePage::Recordpane, "r_orders", "Properties", 1);
  // all_of is true for an empty range, so an empty list has to be ruled out first.
  EXPECT_FALSE(own.empty());
  EXPECT_TRUE(std::ranges::all_of(own, [](const std::string& line) { return line.ends_with(" 63"); }));
  Expand("r_orders");
  std::vector<std::string> objects;
  for (HTREEITEM item = TreeView_GetChild(Left(), Item(Left(), "r_orders")); item;
       item = TreeView_GetNextSibling(Left(), item))
    objects.push_back(BrowseGetItemText(Left(), item) + " " +
                      std::to_string(BrowseGetItemImage(Left(), item)));
  // The pictures tell the sorts apart: 10 for the text, 37 for the column and 38 for the computed
  // field.
  EXPECT_THAT(objects, ElementsAre("order_id_t 10", "order_id 37", "order_count 38"));
  // An object of the Recordpane shows its own attributes.
  TreeView_SelectItem(Left(), Item(Left(), "order_id"));
  // The selection has moved from the recordpane to one of its objects, so the categories are
  // filled again before "Properties" is looked up.
  BrowseFillCategories(record_, multiTree_, BrowsePage::Recordpane);
  const HTREEITEM properties = Item(Right(), "Properties");
  BrowseFillMembers(record_, 1, Left(), Right(), properties);
  EXPECT_NE(TreeView_GetChild(Right(), properties), nullptr);
  EXPECT_EQ(BrowseGetItemImage(Right(), TreeView_GetChild(Right(), properties)), 63);
}

TEST_F(MemberListsTest, TheImageOfAMemberTellsItsAccess) {
  struct Case {
    MemberAccess access;
    std::uint32_t read;
    std::uint32_t write;
    bool isWritable;
    bool isInherited;
    int image;
  };
  constexpr std::uint32_t kNone = 7;
  // Inheritance adds 48 to the image: 105 is 57 + 48, and 74 is 26 + 48, where 26 is the picture
  // that the legend reads as protected, neither readable nor writable. kNone in place of a level
  // takes that access away.
  const Case cases[] = {
      {MemberAccess::Public, 0, 0, true, false, 15},  {MemberAccess::Protected, 2, 2, true, false, 36},
      {MemberAccess::Private, 1, 1, true, true, 105}, {MemberAccess::Public, kNone, 1, true, false, 13},
      {MemberAccess::Public, 0, 1, false, false, 14}, {MemberAccess::Protected, kNone, kNone, true, true, 74},
  };
  // The expected images all differ, so the image printed on a failure names the row.
  for (const Case& row : cases)
    EXPECT_EQ(BrowseMemberImage(static_cast<std::uint32_t>(row.access), row.read, row.write, row.isWritable,
                                row.isInherited),
              row.image)
        << row.image;
  // The argument list counts too: an event named create that takes an argument is not an implicit
  // one.
  EXPECT_TRUE(BrowseIsImplicitEvent("create ( )"));
  EXPECT_FALSE(BrowseIsImplicitEvent("create ( integer a )"));
}

}  // namespace
