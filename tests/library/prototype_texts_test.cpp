/*
 * Checks how function prototypes and their declared exceptions are turned into text. The
 * formatting test passes hand-made argument records. The exceptions test goes through the runtime
 * instead: it finds the class in a library built from source, picks a function by name and asks
 * for its throws list. Both write into a buffer that the caller owns.
 */
#include "api/object_dialogs.h"
#include "tests/library/library_test.h"

namespace {

class PrototypeTextsTest : public EnvironmentTest {
 protected:
  // Works in two steps: the class is first found in the library by name, and the number that comes
  // back is then exchanged for its descriptor.
  TypeId TypeOf(const std::string& name) {
    const std::uint16_t found = vm_ClassFind(app.runtime, library.c_str(), name.c_str(), kObjectKindWindow);
    return vm_ClassGetDescriptor(app.runtime, found, name.c_str());
  }

  /// The function of the class with that name.
  FunctionId FunctionNamed(TypeId type, const std::string& name) {
    // Lists the ids of the class and fetches each prototype just to compare its name. The result
    // is 0 when no name matches and the last match when several do. The caller frees the id list
    // as well as each set of argument records.
    int count = 0;
    FunctionId* ids = vm_ClassListFunctions(app.runtime, type, 0, 0, &count);
    FunctionId found = 0;
    for (int i = 0; i < count; ++i) {
      std::int32_t arguments = 0;
      const char* functionName = nullptr;
      const char* returnType = nullptr;
      MemberAccess access{};
      std::int32_t external = 0, hidden = 0, inherited = 0;
      std::uint16_t reserved16 = 0;
      std::uint32_t reserved32 = 0;
      FunctionArgument* records =
          vm_FuncGetPrototype(app.runtime, type, ids[i], &arguments, &functionName, &returnType, &access,
                              &external, &hidden, &reserved16, &reserved32, &inherited);
      if (TextOf(functionName) == name) found = ids[i];
      vm_RtFree(app.runtime, records);
    }
    vm_RtFree(app.runtime, ids);
    return found;
  }

  // Must stay above app, which opens its target with this path: members are initialized in the
  // order of their declaration. One function declares two exceptions and the other none.
  const std::string library = MakeLibrary(
      "app.kwl", {{"w_main.srw",
                   "global type w_main from window\r\nend type\r\nglobal w_main w_main\r\n\r\n"
                   "forward prototypes\r\npublic function integer of_a (integer ai) throws ex_one, ex_two\r\n"
                   "public subroutine of_b ()\r\nend prototypes\r\n\r\n"
                   "public function integer of_a (integer ai) throws ex_one, ex_two;return ai\r\n"
                   "end function\r\n\r\npublic subroutine of_b ();\r\nend subroutine\r\n"},
                  {"w_main.win"}});
  IUB_Environment& app = OpenTarget({library});
};

TEST_F(PrototypeTextsTest, WritesAPrototypeAndCutsItAtTheBuffer) {
  char bounds[] = "[1 to 10]";
  // The third argument carries array bounds, but the text expected for it below does not show
  // them.
  FunctionArgument arguments[] = {{"a", "integer", ArgumentPassing::Reference, 0, nullptr},
                                  {"b", "string", ArgumentPassing::Value, 0, nullptr},
                                  {"c", "long", ArgumentPassing::ReadOnly, 0, bounds},
                                  {"", "", ArgumentPassing::VariableList, 0, nullptr}};
  char text[4000];
  EXPECT_STREQ(KL_UtilFormatFunction(&app, text, "f", 2, arguments, "integer"),
               "f ( ref integer a, string b )  returns integer");
  EXPECT_STREQ(KL_UtilFormatFunction(&app, text, "f", 0, nullptr, nullptr), "f ( )");
  // Starting at arguments + 2 formats the last two records. A return type that begins with the
  // byte 1 is left out, as a null one is.
  EXPECT_STREQ(KL_UtilFormatFunction(&app, text, "f", 2, arguments + 2, "\x01internal"),
               "f ( readonly long c, ... )");

  const std::string longName(5000, 'n');
  KL_UtilFormatFunction(&app, text, longName.c_str(), 0, nullptr, nullptr);
  // Of the 5000 characters 3999 remain, which with the terminator fill the buffer of 4000.
  EXPECT_EQ(std::string(text), std::string(3999, 'n'));
}

TEST_F(PrototypeTextsTest, NamesTheExceptionsThatAFunctionDeclares) {
  const TypeId type = TypeOf("w_main");
  // Neither start value is a valid answer, so both outputs must really be written.
  int count = -1;
  char text[4000] = "old";
  KL_UtilGetThrowsInfo(&app, type, FunctionNamed(type, "of_a"), &count, text);
  EXPECT_EQ(count, 2);
  EXPECT_STREQ(text, "ex_one,ex_two");
  // The buffer still holds the names from the first call, so a function without exceptions has to
  // clear it.
  KL_UtilGetThrowsInfo(&app, type, FunctionNamed(type, "of_b"), &count, text);
  EXPECT_EQ(count, 0);
  EXPECT_STREQ(text, "");
}

}  // namespace
