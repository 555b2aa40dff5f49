/*
 * Checks the tree below an object of a library: its categories, the members in each, and their
 * texts, pictures and pasted forms. A location names library, object, type and target; from it
 * comes an item whose children are the categories, and a category's children are wrappers whose
 * first child carries the visible label. The fixture writes sources to a library and opens its
 * target, on which the member listings depend. The tests at the end call the text functions
 * directly and need no library.
 */
#include "base/host_string.h"
#include "items/members/object_browser.h"
#include "platform/image_services.h"
#include "tests/items/items_test.h"

namespace {

// Holds the cases that are hard to read from source. Controls nest three deep: sle_name in
// tabpage_a in tab_pages in the window. The names of_returns_count and al_returns_x contain
// "returns", and the bounds of al_grid contain a comma, so neither a search for that word nor a
// split at commas gives the right text. One event has a return type and another throws.
constexpr char kShop[] = R"src(forward
global type w_shop from window
end type
type cb_ok from commandbutton within w_shop
end type
type tab_pages from tab within w_shop
end type
type tabpage_a from userobject within tab_pages
end type
type sle_name from singlelineedit within tabpage_a
end type
end forward

type str_point from structure within w_shop
	long x
	long y[]
end type

global type w_shop from window
string title = "Shop"
event ue_refresh ( integer ai_mode ) throws ex_busy
event type long ue_count ( )
end type
global w_shop w_shop

type variables
integer ii_count
string is_names[]
end variables

shared variables
long sl_opened
end variables

type prototypes
function long GetTickCount ( ) library "kernel32.dll"
end prototypes

forward prototypes
public function long of_calc (integer ai_a, ref string as_b[])
public subroutine of_returns_count (long al_returns_x, long al_grid[1 to 3, 2])
end prototypes

public function long of_calc (integer ai_a, ref string as_b[]) throws ex_bad, ex_worse;return 0
end function

public subroutine of_returns_count (long al_returns_x, long al_grid[1 to 3, 2]);
end subroutine

event open;of_calc(1, is_names)
end event

type cb_ok from commandbutton within w_shop
string text = "OK"
end type

event clicked;Close(parent)
end event

type tab_pages from tab within w_shop
end type

type tabpage_a from userobject within tab_pages
end type

type sle_name from singlelineedit within tabpage_a
end type
)src";

// One control in each of three bands, of three different kinds, in the order in which they are to
// be listed. The recordpane's own attributes are style and units, with retrieve nested in its
// table.
constexpr char kOrders[] = R"src(release 9;
recordpane(style=grid units=pixels)
table(column=(name=order_id type=long) retrieve="SELECT order_id FROM orders")
text(band=header x=8 name=order_id_t text="Order Id")
column(band=detail x=8 name=order_id)
compute(band=summary x=8 name=order_count expression="count(order_id)")
)src";

// One private and one public function, so that a descendant's list shows which of them is
// inherited.
constexpr char kBase[] = R"src(global type w_base from window
end type

forward prototypes
private function integer of_secret ()
public function integer of_shared ()
end prototypes

private function integer of_secret ();return 0
end function

public function integer of_shared ();return 1
end function
)src";

/// Redefines a function of the window class and one of its ancestor's, whose name it spells otherwise, and
/// adds a function of that name with other arguments.
constexpr char kOverride[] = R"src(global type w_override from w_base
end type

forward prototypes
public function integer hide ()
public function integer OF_Shared ()
public function integer of_shared (integer ai_x)
end prototypes

public function integer hide ();return 0
end function

public function integer OF_Shared ();return 2
end function

public function integer of_shared (integer ai_x);return ai_x
end function
)src";

// A function object's function bears the name of the object itself.
constexpr char kCalc[] = R"src(global type f_calc from function_object
end type

forward prototypes
global function long f_calc (long al_value)
end prototypes

global function long f_calc (long al_value);return al_value
end function
)src";

/// An object of a library of the open workspace's target.
class ObjectMembers : public ItemsTest {
 protected:
  ObjectMembers() {
    // Sources stand beside a compiled entry of the same name. Two objects are special: w_broken
    // has no "end type" and does not compile, and r_blank has a header without any controls.
    library_ = MakeLibrary("app.kwl", {{"w_shop.srw", kShop},
                                       {"w_shop.win", "compiled"},
                                       {"r_orders.srd", kOrders},
                                       {"r_orders.rpo", "compiled"},
                                       {"w_broken.srw", "global type w_broken"},
                                       {"w_broken.win", "compiled"},
                                       {"r_blank.srd", "release 9;"},
                                       {"r_blank.rpo", "compiled"},
                                       {"w_base.srw", kBase},
                                       {"w_base.win", "compiled"},
                                       {"w_derived.srw", "global type w_derived from w_base\r\nend type\r\n"},
                                       {"w_derived.win", "compiled"},
                                       {"w_override.srw", kOverride},
                                       {"w_override.win", "compiled"},
                                       {"f_calc.srf", kCalc},
                                       {"f_calc.fun", "compiled"},
                                       {"a_shop.sra", "global type a_shop from application\r\nend type\r\n"},
                                       {"a_shop.apl", "compiled"}});
    OpenTarget({library_});
  }

  // The target is part of the address: the same object with another target lists no members. The
  // object need not exist for the address to be built.
  Location ObjectAt(const std::string& name, const std::string& type) const {
    return Location(kLibraryService, library_)
        .Set(part::kObject, name)
        .Set(part::kType, type)
        .Set(part::kTarget, TestPath("app.kwt"));
  }

  // The location carries no category letter here, so the children are the categories that suit the
  // type.
  ItemPtr Categories(const std::string& name, const std::string& type) const {
    return UB_CreateBrowseCategoriesItem(container(), ObjectAt(name, type));
  }

  /// The texts of the members that a category lists, as the tree shows them.
  static Texts TextsOf(const std::vector<ItemPtr>& members) {
    // The label is read from the member's first child, since the member itself is a wrapper.
    Texts texts;
    for (const ItemPtr& member : members) texts.push_back(LabelOf(ChildrenOf(member.get()).at(0).get()));
    return texts;
  }

  // The returned pointer is a copy, so the item outlives the temporary list. A member without
  // children makes at() throw, which fails the test.
  static ItemPtr TextOf(const ItemPtr& member) { return ChildrenOf(member.get()).at(0); }

  // The path that MakeLibrary returned, set by the constructor before ObjectAt can use it.
  std::string library_;
};

// The functions inherited from the window class come first, then the object's own in source order,
// then the external ones. A function without a return value says "returns (none)", and array
// bounds stay whole inside their brackets.
TEST_F(ObjectMembers, AWindowListsItsFunctionsThenItsExternalFunctions) {
  const std::vector<ItemPtr> functions = Members(Categories("w_shop", "Window"), "Functions");
  EXPECT_THAT(TextsOf(functions),
              ElementsAre("hide ( )  returns integer", "show ( )  returns integer",
                          "move ( integer x, integer y )  returns integer",
                          "setredraw ( boolean redraw )  returns integer",
                          "of_calc ( integer ai_a, ref string as_b[] )  returns long throws ex_bad,ex_worse",
                          "of_returns_count ( long al_returns_x, long al_grid[1 to 3, 2] ) returns (none)",
                          "GetTickCount ( )  returns long"));
  // Ids count from 1 over the list, inherited functions included: the function at index 4 has id
  // 5.
  const Location calc = Location::Parse(Property(TextOf(functions[4]), property::kUrl));
  EXPECT_EQ(calc.Get(part::kFunctionId), "5");
  EXPECT_EQ(Location::Parse(Property(functions[4], property::kUrl)).Get(part::kBrowse), "f");
  // An external function shares the folder but keeps its own letter, "x" instead of "f".
  EXPECT_EQ(Location::Parse(Property(functions[6], property::kUrl)).Get(part::kBrowse), "x");
}

TEST_F(ObjectMembers, FunctionsAreThoseThatTheObjectMayCall) {
  struct Case {
    const char* object;
    const char* type;
    Texts shown;
    Texts left;  ///< Out of the list.
  };
  const Case cases[] = {
      {"w_base", "Window", {"of_secret ( )  returns integer", "of_shared ( )  returns integer"}, {}},
      // An ancestor's private function is its own.
      {"w_derived", "Window", {"of_shared ( )  returns integer"}, {"of_secret ( )  returns integer"}},
      // A function object is its one global function, without what its class inherits.
      {"f_calc", "Function", {"f_calc ( long al_value )  returns long"}, {"classname ( )  returns string"}},
  };
  for (const Case& row : cases) {
    // The lists also hold what the window class supplies, so the expected texts need only be among
    // them; the texts in the last column must be absent.
    const Texts texts = TextsOf(Members(Categories(row.object, row.type), "Functions"));
    EXPECT_THAT(texts, testing::IsSupersetOf(row.shown)) << row.object;
    for (const std::string& left : row.left)
      EXPECT_THAT(texts, testing::Not(testing::Contains(left))) << row.object;
  }
}

// The redefined hide keeps the first place, and OF_Shared replaces the ancestor's of_shared, as
// names compare without case, and shows the new spelling. The version with an argument is a
// function of its own and follows. The ancestor's private of_secret does not appear.
TEST_F(ObjectMembers, ARedefinedFunctionTakesThePlaceOfTheOneThatItRedefines) {
  EXPECT_THAT(TextsOf(Members(Categories("w_override", "Window"), "Functions")),
              ElementsAre("hide ( )  returns integer", "show ( )  returns integer",
                          "move ( integer x, integer y )  returns integer",
                          "setredraw ( boolean redraw )  returns integer", "OF_Shared ( )  returns integer",
                          "of_shared ( integer ai_x )  returns integer"));
}

// Neither property is in the source of a_shop; both belong to the application class, and the
// obsolete one is filtered out of what is inherited.
TEST_F(ObjectMembers, AnObsoletePropertyIsLeftOut) {
  const Texts texts = TextsOf(Members(Categories("a_shop", "Application"), "Properties"));
  EXPECT_THAT(texts, testing::Contains("string appname"));
  EXPECT_THAT(texts, testing::Not(testing::Contains("string microhelpdefault")));
}

// The window class's events come before the object's own, and open is listed once although the
// source has a script for it. An event without a return value gets no "returns (none)", unlike a
// function.
TEST_F(ObjectMembers, EventsLeaveOutCreateAndDestroy) {
  EXPECT_THAT(TextsOf(Members(Categories("w_shop", "Window"), "Events")),
              ElementsAre("open ( )", "close ( )", "closequery ( )  returns long", "activate ( )",
                          "resize ( long sizetype, integer newwidth, integer newheight )",
                          "ue_refresh ( integer ai_mode ) throws ex_busy", "ue_count ( )  returns long"));
}

TEST_F(ObjectMembers, PropertiesAreFollowedByInstanceAndSharedVariables) {
  const Texts texts = TextsOf(Members(Categories("w_shop", "Window"), "Properties"));
  EXPECT_THAT(texts, testing::IsSupersetOf({"string title", "windowobject control[]", "integer ii_count",
                                            "string is_names[]", "long sl_opened"}));
  // A control is also a variable of its window, with its own name as type. It belongs under
  // Controls and must not show up here as well.
  EXPECT_THAT(texts, testing::Not(testing::Contains("cb_ok cb_ok")));
  EXPECT_EQ(texts.back(), "long sl_opened");
}

// The field y is declared as an array but shows its plain type, "y (long)". The pasted text has
// the structure's name in a comment before the dot, as the tree knows the type but not the
// variable that holds it.
TEST_F(ObjectMembers, AStructureListsItsFieldsWhichPasteQualified) {
  const ItemPtr structure =
      ChildrenOf(Members(Categories("w_shop", "Window"), "Structures").at(0).get()).at(0);
  EXPECT_EQ(LabelOf(structure.get()), "str_point");
  const std::vector<ItemPtr> fields = ChildrenOf(structure.get());
  EXPECT_THAT(TextsOf(fields), ElementsAre("x (long)", "y (long)"));
  EXPECT_EQ(Property(TextOf(fields[0]), "Paste"), "/* str_point */.x");
}

// The window lists the controls placed directly in it, so tabpage_a and sle_name are missing at
// the top. A control's children are its categories item, then a wrapper for each control inside
// it: the tab has two children, the categories and the wrapper of tabpage_a.
TEST_F(ObjectMembers, ControlsHoldTheirCategoriesAndTheControlsNestedInThem) {
  const auto controlNamed = [](const std::vector<ItemPtr>& wrappers) {
    Texts names;
    for (const ItemPtr& wrapper : wrappers) names.push_back(LabelOf(ChildrenOf(wrapper.get()).at(0).get()));
    return names;
  };
  const std::vector<ItemPtr> controls = Members(Categories("w_shop", "Window"), "Controls");
  EXPECT_THAT(controlNamed(controls), ElementsAre("cb_ok", "tab_pages"));
  EXPECT_EQ(Property(controls[0], "Paste"), "ControlItem");

  const ItemPtr tab = ChildrenOf(controls[1].get()).at(0);
  const std::vector<ItemPtr> inTab = ChildrenOf(tab.get());
  ASSERT_EQ(inTab.size(), 2u);
  EXPECT_THAT(Labels(ChildrenOf(inTab[0].get())), ElementsAre("Properties", "Events", "Functions"));
  const ItemPtr page = ChildrenOf(inTab[1].get()).at(0);
  EXPECT_EQ(LabelOf(page.get()), "tabpage_a");
  std::vector<ItemPtr> inPage = ChildrenOf(page.get());
  // The first child is the page's categories item, not a control, and its first child is a
  // category that has no control's name.
  inPage.erase(inPage.begin());
  EXPECT_THAT(controlNamed(inPage), ElementsAre("sle_name"));

  // Three steps down: from the wrapper to the control, from there to its categories item, whose
  // children are the folders.
  const ItemPtr okCategories = ChildrenOf(ChildrenOf(controls[0].get()).at(0).get()).at(0);
  EXPECT_THAT(TextsOf(Members(okCategories, "Properties")), testing::Contains("string text"));
  EXPECT_THAT(TextsOf(Members(okCategories, "Events")), testing::Contains("clicked ( )"));
}

// A recordpane has neither events nor functions. A nested attribute is named after its holder,
// "table.retrieve", and the controls keep the order of the source.
TEST_F(ObjectMembers, ARecordpaneListsTheControlsOfItsPresentationAndTheirAttributes) {
  const ItemPtr categories = Categories("r_orders", "Recordpane");
  EXPECT_THAT(Labels(ChildrenOf(categories.get())), ElementsAre("Properties", "Controls"));
  EXPECT_THAT(TextsOf(Members(categories, "Properties")), ElementsAre("style", "units", "table.retrieve"));

  const std::vector<ItemPtr> controls = Members(categories, "Controls");
  Texts names;
  for (const ItemPtr& control : controls) {
    const ItemPtr item = ChildrenOf(control.get()).at(0);
    names.push_back(LabelOf(item.get()) + " " +
                    Location::Parse(Property(item, property::kUrl)).Get(part::kRecordpaneType));
  }
  EXPECT_THAT(names, ElementsAre("order_id_t text", "order_id column", "order_count compute"));

  const ItemPtr compute = ChildrenOf(ChildrenOf(controls[2].get()).at(0).get()).at(0);
  const std::vector<ItemPtr> attributes = Members(compute, "Properties");
  EXPECT_THAT(TextsOf(attributes), testing::IsSupersetOf({"expression", "name", "band"}));
  // Attributes paste as their bare name; band is the first of the compute's list.
  EXPECT_EQ(Property(TextOf(attributes[0]), "Paste"), "band");
  // A recordpane without controls gives an empty list, not a failure.
  EXPECT_THAT(Members(Categories("r_blank", "Recordpane"), "Controls"), IsEmpty());
}

// Both failures are E_FAIL and not an empty list. In the first the library and the object exist,
// and the target alone is wrong.
TEST_F(ObjectMembers, AreNotListedWithoutTheTargetOrForAnObjectThatDoesNotCompile) {
  const Location elsewhere = ObjectAt("w_shop", "Window").Set(part::kTarget, TestPath("other.kwt"));
  // Set changes the location it is called on, so the constant one is copied first.
  const ItemPtr functions = UB_CreateClassItem(container(), Location(elsewhere).Set(part::kBrowse, "f"));
  EXPECT_EQ(functions->GetChildren(UB_InterfacePtr<IEnumUnknown>().put()), E_FAIL);
  const ItemPtr broken =
      UB_CreateClassItem(container(), ObjectAt("w_broken", "Window").Set(part::kBrowse, "f"));
  EXPECT_EQ(broken->GetChildren(UB_InterfacePtr<IEnumUnknown>().put()), E_FAIL);
}

// No object named x was written, so the categories follow from the location alone. The type is
// matched without regard to case, and a category letter changes the outcome: a query has no
// categories by itself but three with "B".
TEST_F(ObjectMembers, CategoriesFollowTheKindOfObject) {
  const std::pair<Location, Texts> cases[] = {
      {ObjectAt("x", "window"), {"Properties", "Events", "Functions", "Structures", "Controls"}},
      {ObjectAt("x", "Application"), {"Properties", "Events", "Functions", "Structures"}},
      {ObjectAt("x", "Function"), {"Functions", "Structures"}},
      {ObjectAt("x", "Query").Set(part::kBrowse, "B"), {"Properties", "Events", "Functions"}},
      {ObjectAt("x", "Structure").Set(part::kBrowse, "p"), {"Properties"}},
  };
  for (const auto& [location, labels] : cases)
    EXPECT_EQ(Labels(ChildrenOf(UB_CreateBrowseCategoriesItem(container(), location).get())), labels)
        << location.Url();

  // A type without categories reports no children, and asking for them anyway fails instead of
  // giving an empty list.
  const ItemPtr none = UB_CreateBrowseCategoriesItem(container(), ObjectAt("x", "Query"));
  EXPECT_FALSE(FetchValue(none, &IUB_Item::HasChildren));
  EXPECT_EQ(none->GetChildren(UB_InterfacePtr<IEnumUnknown>().put()), E_FAIL);
}

// These members appear in the Functions or Properties folder where an object has them, so their
// own categories have no list to give. They still have a label and a picture; without a letter the
// label is a single blank.
TEST_F(ObjectMembers, ACategoryWithoutAListOfItsOwnIsALeafFolder) {
  for (const auto& [letter, label] : {std::pair{"x", "External Functions"},
                                      {"g", "Global Variables"},
                                      {"i", "Instance Variables"},
                                      {"v", "Shared Variables"},
                                      {"", " "}}) {
    Location location = ObjectAt("w_shop", "Window");
    // The empty row tests a location without the category part, not one with an empty value.
    if (*letter) location.Set(part::kBrowse, letter);
    const ItemPtr category = UB_CreateClassItem(container(), location);
    EXPECT_EQ(LabelOf(category.get()), label);
    EXPECT_EQ(TypeOf(category.get()), "Category");
    EXPECT_EQ(category->GetChildren(UB_InterfacePtr<IEnumUnknown>().put()), E_FAIL) << letter;
    EXPECT_NE(Property(category, property::kImageIndex), "(none)");
  }
}

// The second listing makes new items, yet the container's image list must not grow, or each
// expansion of the tree would add the same pictures again.
TEST_F(ObjectMembers, EachStripOfPicturesIsAddedOnce) {
  const auto imageCount = [&] {
    HIMAGELIST list = nullptr;
    GetService<IUB_ImageList>(container())->GetHandle(&list);
    return ImageList_GetImageCount(list);
  };
  const Texts first = TextsOf(Members(Categories("w_shop", "Window"), "Events"));
  const int count = imageCount();
  const Texts again = TextsOf(Members(Categories("w_shop", "Window"), "Events"));
  EXPECT_EQ(imageCount(), count);
  EXPECT_EQ(again, first);
}

// An index depends on how many pictures the list held when the strip was added, so the test
// compares differences. The command button at place 12 and the structure at place 7 are 5 apart,
// wherever the strip begins.
TEST_F(ObjectMembers, StructuresAndControlsShowThePictureOfTheirKind) {
  const auto imageOf = [](const ItemPtr& wrapper) {
    // stoi throws on a text such as "(none)", so an item without a picture fails the test.
    return std::stoi(Property(ChildrenOf(wrapper.get()).at(0), property::kImageIndex));
  };
  const ItemPtr window = Categories("w_shop", "Window");
  const int structure = imageOf(Members(window, "Structures").at(0));
  const std::vector<ItemPtr> controls = Members(window, "Controls");
  // Their places in the strip: structure 7, command button 12, tab 21.
  EXPECT_EQ(imageOf(controls.at(0)) - structure, 12 - 7);
  EXPECT_EQ(imageOf(controls.at(1)) - structure, 21 - 7);

  // Recordpane controls are compared with one another: the column lies 27 places after the text
  // and the compute 28.
  const std::vector<ItemPtr> recordpane = Members(Categories("r_orders", "Recordpane"), "Controls");
  // Text 10, column 37, compute 38.
  EXPECT_EQ(imageOf(recordpane.at(1)) - imageOf(recordpane.at(0)), 37 - 10);
  EXPECT_EQ(imageOf(recordpane.at(2)) - imageOf(recordpane.at(0)), 38 - 10);
}

// The expected difference is 1 - 7 = -6, so the part shows the picture at place 1 of the strip, in
// front of the structure's.
TEST_F(ObjectMembers, APartThatIsAWindowHasThePictureOfEveryKindWithoutOneOfItsOwn) {
  const auto imageOf = [](const ItemPtr& item) { return std::stoi(Property(item, property::kImageIndex)); };
  const ItemPtr window = Categories("w_shop", "Window");
  const std::vector<ItemPtr> controls = Members(window, "Controls");
  const ItemPtr okButton = ChildrenOf(controls.at(0).get()).at(0);
  const int structure = imageOf(ChildrenOf(Members(window, "Structures").at(0).get()).at(0));

  // The same part, naming the window that holds it as its class.
  Location windowPart = LocationOf(okButton.get());
  // The holder is read from the location before the next line overwrites the part's own class with
  // it.
  const TypeId holder = HolderTypeIdOf(windowPart);
  SetTypeId(windowPart, ClassIdOf(holder), holder);
  EXPECT_EQ(imageOf(ItemAt(windowPart)) - structure, 1 - 7);
}

// Other members have no menu, and asking for their actions gives E_FAIL instead of an empty
// enumeration.
TEST_F(ObjectMembers, OnlyFunctionsAndEventsOfferTheirProperties) {
  const ItemPtr categories = Categories("w_shop", "Window");
  EXPECT_EQ(MenuOf(TextOf(Members(categories, "Functions").at(0))), "Properties");
  EXPECT_EQ(MenuOf(TextOf(Members(categories, "Events").at(0))), "Properties");
  EXPECT_EQ(
      TextOf(Members(categories, "Properties").at(0))->GetActions(UB_InterfacePtr<IEnumUnknown>().put()),
      E_FAIL);
}

// In a call, each argument becomes a comment to be filled in, and what follows the closing
// parenthesis, "returns" or "throws", is dropped. Commas inside brackets do not part arguments:
// "long al[1 to 3, 2], long b[,,]" gives two comments, not five. A variable loses its type but
// keeps its brackets, a structure field gets the structure's name before it, and labels of other
// categories paste unchanged.
TEST(MemberTexts, PasteWhatAScriptCanUse) {
  const struct {
    const char* label;
    const char* category;
    const char* paste;
  } cases[] = {
      {"of_calc ( integer ai_a, ref string as_b )  returns long", "f",
       "of_calc( /*integer ai_a*/, /*ref string as_b */)"},
      {"of_reset ( )  returns integer", "f", "of_reset( )"},
      {"ue_close ( ) returns (none)", "e", "ue_close( )"},
      {"of_x ( integer a ) returns (none) throws ex", "F", "of_x( /*integer a */)"},
      {"ue_x ( ) throws ex", "e", "ue_x( )"},
      {"ue_y ( long a ) throws ex_a,ex_b", "e", "ue_y( /*long a */)"},
      {"wf_go ( string as_name )", "x", "wf_go( /*string as_name */)"},
      {"of_returns ( long al_returns_x )  returns long", "f", "of_returns( /*long al_returns_x */)"},
      {"of_grid ( long al[1 to 3, 2], long b[,,] )", "f",
       "of_grid( /*long al[1 to 3, 2]*/, /*long b[,,] */)"},
      {"of_v ( ... )", "f", "of_v( /*... */)"},
      {"integer li_count", "i", "li_count"},
      {"string is_names[]", "g", "is_names[]"},
      {"color", "p", "color"},
      {"width (long)", "d", "/* str_size */.width"},
      {"any label", "s", "any label"},
      {"any label", "", "any label"},
  };
  for (const auto& [label, category, paste] : cases)
    EXPECT_EQ(PasteText(label, category, "str_size"), paste) << label << " [" << category << "]";
}

// The flag tells functions from events: "returns (none)" is added to a function whose text has no
// return type, and never to an event.
TEST(MemberTexts, AFunctionThatReturnsNothingSaysSo) {
  EXPECT_EQ(MemberFunctionText("f ( )", true, ""), "f ( ) returns (none)");
  EXPECT_EQ(MemberFunctionText("f ( )  returns long", true, "ex"), "f ( )  returns long throws ex");
  EXPECT_EQ(MemberFunctionText("ue ( )", false, ""), "ue ( )");
  // The long name must not be cut: 5000 letters, 4 for " ( )", 15 for " returns (none)" and 10 for
  // " throws ex".
  EXPECT_EQ(MemberFunctionText(std::string(5000, 'a') + " ( )", true, "ex").size(), 5000u + 4 + 15 + 10);
}

// The answer is split at tabs and line ends alike. The sample has two empty pieces between the
// second "a" and "c", which are skipped, while the repeated "a" is kept.
TEST(MemberTexts, EngineAnswersHaveNoEmptyNames) {
  EXPECT_THAT(EngineNames("a\tb\na\t\n\tc"), ElementsAre("a", "b", "a", "c"));
  EXPECT_THAT(EngineNames(""), IsEmpty());
}

}  // namespace
