#include "library/operations/object_transfer.h"
#include "library/operations/runtime_library.h"
#include "library/transfer/entry_import.h"
#include "tests/support/environment_test.h"

namespace {

using RoundTripTest = EnvironmentTest;

TEST_F(RoundTripTest, AnExportFileBecomesAnObjectOfARuntimeLibrary) {
  IUB_Environment& app = OpenTarget({"inbox.kwl", "forms.kwl"});
  const std::string inbox = TestPath("inbox.kwl");
  const std::string forms = TestPath("forms.kwl");
  const std::string source = "global type w_main from window\r\nend type\r\n";
  const std::string file = MakeFile(
      "w_main.srw", "$KWExportHeader$w_main.srw\r\n$KWExportComments$One~ttwo\r\n" + source +
                        "\r\nStart of Kestrelworks Binary Data Section : Do NOT Edit\r\n00w_main.bin \r\n"
                        "2061746164" +
                        std::string(3984, '0') + "\r\n10w_main.bin \r\n");
  const RuntimeLibraryOptions options{};

  ASSERT_TRUE(MODULE_EXPORT(KL_UtilImportFile)(&app, nullptr, frame(), file.c_str(), inbox.c_str(),
                                               "w_main.srw", ImportPass::ImportAndCompile, FALSE, TRUE));
  ASSERT_EQ(
      MODULE_EXPORT(KL_ObjectMove)(&app, frame(), "w_main", inbox.c_str(), forms.c_str(), ObjectKind::Form),
      TransferResult::Done);
  ASSERT_EQ(MODULE_EXPORT(KL_LibraryDynamic)(&app, frame(), forms.c_str(), nullptr, TRUE, &options), 0);

  EXPECT_THAT(EntryNames(inbox), testing::IsEmpty());
  EXPECT_THAT(Entries(forms), testing::Contains(TestEntry{"w_main.srw", source, "One\ttwo"}));
  EXPECT_THAT(EntryNames("forms.kwd"), testing::ElementsAre("w_main.bin", "w_main.win"));
  EXPECT_EQ(EntryText("forms.kwd", "w_main.bin"), "data" + std::string(1992, '\0'));
}

}  // namespace
