// What the run time lists of every class of its application, with the ancestry of each.

#include "base/runtime_block.h"
#include "base/text.h"
#include "tests/support/environment_test.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

std::string Source(const std::string& name, const std::string& ancestor) {
  return Format("global type %s from %s\r\nend type\r\n", name, ancestor);
}

class ClassListingTest : public EnvironmentTest {
 protected:
  struct Listed {
    std::vector<std::string> names;
    std::map<std::string, TypeId, NoCaseLess> types;
  };

  Listed EveryClass() {
    int count = 0;
    const auto elements = OwnRuntimeBlock(app.runtime, ListApplicationClasses(app.runtime, &count));
    Listed listed;
    for (int i = 0; i < count; ++i) {
      const ClassListElement& element = elements.get()[i];
      EXPECT_STREQ(vm_ClassGetName(app.runtime, element.type), element.name);
      listed.names.push_back(element.name);
      listed.types.emplace(element.name, element.type);
    }
    return listed;
  }

  std::string AncestorOf(const Listed& listed, const std::string& name) {
    const TypeId ancestor = vm_ClassGetAncestor(app.runtime, listed.types.at(name));
    return IsClass(ancestor) ? vm_ClassGetName(app.runtime, ancestor) : "";
  }

  const std::string first =
      MakeLibrary("first.kwl", {{"w_base.srw", Source("w_base", "window")},
                                {"w_base.win"},
                                {"w_sheet.srw", Source("w_sheet", "w_base")},
                                {"w_sheet.win"},
                                {"n_link.sru", Source("n_link", "transaction")},
                                {"n_link.udo"},
                                {"w_broken.srw", "global type w_broken from window\r\n"},
                                {"w_broken.win"},
                                {"w_draft.srw", Source("w_draft", "window")}});
  const std::string second = MakeLibrary("second.kwl", {{"w_sheet.srw", Source("w_sheet", "window")},
                                                        {"w_sheet.win"},
                                                        {"m_main.srm", Source("m_main", "menu")},
                                                        {"m_main.men"}});
  IUB_Environment& app = OpenTarget({first, second});
};

TEST_F(ClassListingTest, ListsTheLanguagesClassesAndTheFirstCompiledObjectOfEachName) {
  const Listed listed = EveryClass();
  const auto at = [&](const char* name) {
    return std::ranges::find(listed.names, name) - listed.names.begin();
  };
  EXPECT_LT(at("window"), at("w_base")) << "the language's own come first";
  EXPECT_LT(at("transaction"), at("w_base"));
  EXPECT_EQ(std::ranges::count(listed.names, "w_sheet"), 1);
  EXPECT_THAT(listed.names, Contains("m_main"));
  EXPECT_THAT(listed.names, Not(Contains("w_broken"))) << "its source does not read";
  EXPECT_THAT(listed.names, Not(Contains("w_draft"))) << "it is not compiled";

  EXPECT_EQ(AncestorOf(listed, "w_sheet"), "w_base") << "the first library's w_sheet";
  for (const char* name : {"w_sheet", "w_base", "n_link"})
    EXPECT_EQ(listed.types.at(AncestorOf(listed, name)),
              vm_ClassGetAncestor(app.runtime, listed.types.at(name)))
        << "an ancestor is named by the type under which it is listed";
  EXPECT_EQ(AncestorOf(listed, "w_base"), "window");
  EXPECT_EQ(AncestorOf(listed, "n_link"), "transaction");
  EXPECT_EQ(AncestorOf(listed, "m_main"), "menu");
  EXPECT_EQ(AncestorOf(listed, "window"), "") << "a class of the language is a root";
}

TEST_F(ClassListingTest, AClassThatWasListedKeepsItsTypeAcrossListings) {
  const Listed before = EveryClass();
  const Listed after = EveryClass();
  EXPECT_EQ(before.names, after.names);
  EXPECT_EQ(before.types, after.types);
  EXPECT_EQ(vm_ClassFind(app.runtime, first.c_str(), "w_sheet", kObjectKindWindow),
            ClassHandleOf(before.types.at("w_sheet")));
}

}  // namespace
