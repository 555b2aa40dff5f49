#include "platform/compiler.h"

#include "host/vizi90/runtime.h"
#include "tests/support/environment_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string Type(const std::string& name, const std::string& ancestor) {
  return "global type " + name + " from " + ancestor + "\r\nend type\r\n";
}

class CompilerTest : public EnvironmentTest {
 protected:
  int Compile(const char* entry) { return vm_CompileEntry(runtime_, library_.c_str(), entry); }
  std::vector<std::string> messages() const { return runtime_->compiler.texts(); }

  const std::string library_ = MakeLibrary("app.kwl");
  Runtime* const runtime_ = OpenTarget({library_}).runtime;
};

TEST_F(CompilerTest, BrokenSourceFailsWithItsLineAndLeavesNoObject) {
  const std::pair<std::string, const char*> cases[] = {
      {Type("w_a", "window") + "event open;beep(1)\r\n", ".3: Error: Missing 'end event'"},
      {Type("w_a", "window") + "event open;\r\nend function\r\n", ".4: Error: Missing 'end event'"},
      {"\r\n" + Type("w_a", "w_absent"), ".2: Error: Unknown ancestor: w_absent"},
      {"hello", ".1: Error: Syntax error"},
      {"", ".1: Error: The source declares no global type"},
  };
  for (const auto& [source, message] : cases) {
    PutEntries(library_, {{"w_a.srw", source}});
    EXPECT_EQ(Compile("w_a.win"), 0);
    EXPECT_THAT(messages(), ElementsAre(HasSubstr(message)));
    EXPECT_THAT(EntryNames(library_), ElementsAre("w_a.srw"));
    cmp_ClearErrors(&runtime_->compiler);
  }
}

TEST_F(CompilerTest, ADescendantCompilesOnlyOnceItsAncestorIsDeclared) {
  PutEntries(library_,
             {{"w_child.srw", Type("w_child", "w_base")}, {"w_base.srw", Type("w_base", "window")}});
  EXPECT_EQ(Compile("w_child.win"), 0);
  EXPECT_EQ(vm_CompileEntryDecls(runtime_, library_.c_str(), "w_base.win"), 1);
  EXPECT_EQ(Compile("w_child.win"), 1);
}

TEST_F(CompilerTest, ARepairDropsTheMenuItemsThatTheAncestorHasLost) {
  const std::string kept = Type("m_child", "m_base");
  PutEntries(library_, {{"m_base.srm", Type("m_base", "menu")},
                        {"m_child.srm", kept + "type m_x from m_base`m_x within m_child\r\nend type\r\n"
                                               "event clicked;\r\nend event\r\n"}});
  ASSERT_EQ(Compile("m_base.men"), 1);
  EXPECT_EQ(vm_CheckInheritance(runtime_, library_.c_str(), "m_child.men", TRUE),
            InheritanceState::OrphanedItems);
  EXPECT_TRUE(vm_RepairInheritance(runtime_, library_.c_str(), "m_child.men"));
  EXPECT_EQ(EntryText(library_, "m_child.srm"), kept);
}

TEST_F(CompilerTest, AnObjectMovesWholeOrNotAtAll) {
  const std::vector<TestEntry> object = {{"w_a.bin", "data"}, {"w_a.srw", "new", "note"}, {"w_a.win", "new"}};
  const std::vector<TestEntry> old = {{"w_a.srw", "old"}, {"w_a.win", "old"}};
  ForEveryFault(CallKind::Library, [&](Fault& fault) {
    const std::string from = MakeLibrary("from.kwl", object);
    const std::string to = MakeLibrary("to.kwl", old);
    const auto move = [&] { return vm_ClassEntryMove(runtime_, "w_a.win", from.c_str(), to.c_str()); };
    const int moved = fault.During(move);
    // Where the library's calls went on failing, nothing could be put back; moving again finishes.
    if (!moved && fault.persists()) {
      EXPECT_TRUE(Entries(from).empty() || move());
      EXPECT_EQ(Entries(from), std::vector<TestEntry>());
      EXPECT_EQ(Entries(to), object);
      return;
    }
    EXPECT_EQ(Entries(from), moved ? std::vector<TestEntry>() : object);
    EXPECT_EQ(Entries(to), moved ? object : old);
  });
}

}  // namespace
