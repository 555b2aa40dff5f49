/*
 * Builds runtime libraries from source libraries, both by direct call and through the build
 * dialog, and checks what becomes of the output file. The main concern is an output that already
 * exists: it must survive a refusal, a cancelled build, an unreadable resource file and storage
 * faults. Where it cannot be put back, a message must name the file that holds it.
 */
#include "library/operations/runtime_library.h"

#include <regex>

#include "base/paths.h"

#include "host/vuver90/controls.h"
#include "library/dialogs/build_dialog.h"
#include "platform/compiler.h"
#include "platform/vm_library.h"
#include "tests/library/library_test.h"

namespace {

class RuntimeLibraryTest : public LibraryTest {
 protected:
  // The step is kept by the host, outside the fixture, so it is reset here to keep a cancellation
  // from reaching the next test.
  ~RuntimeLibraryTest() override { host::host_CancelBuildAtStep(0); }

  int Build(const std::string& path, bool asks = false, const char* resource = nullptr) {
    const RuntimeLibraryOptions options{};
    return KL_LibraryDynamic(&app, frame(), path.c_str(), resource, asks, &options);
  }

  const std::vector<TestEntry> entries = {{"w_a.srw", Window("w_a")}, {"w_a.win", "object"}};
};

TEST_F(RuntimeLibraryTest, TheOutputIsNeverTheLibraryItself) {
  // The dot in the folder name must not be taken for the start of an extension: "v1.0\plain"
  // becomes "v1.0\plain.kwd". The output receives the compiled entry but not the source.
  EXPECT_EQ(Build(MakeLibrary("v1.0\\plain", entries)), 0);
  EXPECT_THAT(EntryNames("v1.0\\plain.kwd"), ElementsAre("w_a.win"));

  // Here the output would have the library's own name, so the build fails and the entries stay.
  EXPECT_EQ(Build(MakeLibrary("b.kwd", entries)), kLibraryFailure);
  EXPECT_EQ(Entries("b.kwd"), entries);
}

TEST_F(RuntimeLibraryTest, AnOutputThatIsKeptIsNotTouched) {
  const std::string old = *FileText(MakeLibrary("app.kwd"));
  ExpectMessage("Replace existing", IDNO);

  // Declining the replacement returns 0, just as a finished build does, so only the file's content
  // can tell the two apart.
  EXPECT_EQ(Build(library, true, MakeFile("app.kwr", "logo.bmp").c_str()), 0);

  EXPECT_EQ(FileText("app.kwd"), old);
}

// Where the old output cannot come back, the user is told where it is; once the fault is over, building
// again finishes.
TEST_F(RuntimeLibraryTest, AFailedBuildLeavesTheOldOutput) {
  const std::string path = MakeLibrary("libs\\a.kwl", entries);
  const std::string resource = MakeFile("a.kwr", "logo.bmp");
  AnswerEveryMessage(IDOK);
  const std::regex waitsAside(R"(could not be put back in its place\.\nWhat it held before is in (.*)\.)");
  ForEveryStorageFault([&](Fault& fault) {
    MakeFile("libs\\a.kwd", "old");
    // Drops the messages of the previous round, or an old path could be mistaken for the one told
    // now.
    TakeMessages();

    const bool isBuilt = fault.During([&] { return Build(path, false, resource.c_str()); }) == 0;
    std::string told;
    if (isBuilt) {
      EXPECT_EQ(EntryText("libs\\a.kwd", "w_a.win"), "object");
      EXPECT_EQ(EntryText("libs\\a.kwd", "a.kwr"), "logo.bmp");
    } else if (FileText("libs\\a.kwd") != "old") {
      // The build failed and the old output is not in its place, so one of the messages must give
      // its path. The expression captures that path, and the file there must hold the old content.
      std::smatch aside;
      for (const ShownMessage& message : TakeMessages())
        if (std::regex_search(message.text, aside, waitsAside)) told = aside[1];
      ASSERT_FALSE(told.empty()) << "the old output is not where the user looks for it";
      EXPECT_EQ(FileText(told), "old");
    }
    // What nothing could delete any more is a temporary of the build's.
    for (const std::string& name : FileNames("libs")) {
      const bool isKnown = name == "a.kwd" || name == "a.kwl" || name == FileNameOf(told);
      EXPECT_TRUE(isKnown || (fault.persists() && name.starts_with("~kw"))) << name << " is left";
    }
    cmp_ClearErrors(app.compiler);
    // Removes leftover temporaries so that the listing in the next round shows only what that
    // round left.
    for (const std::string& name : FileNames("libs"))
      if (name.starts_with("~kw")) RemoveFile(TestPath("libs\\" + name));
    if (isBuilt) return;
    // Runs outside During, with the fault over, and must replace the old output.
    EXPECT_EQ(Build(path, false, resource.c_str()), 0) << "building again finishes";
    EXPECT_EQ(EntryText("libs\\a.kwd", "a.kwr"), "logo.bmp");
  });
}

TEST_F(RuntimeLibraryTest, AResourceFileThatCannotBeReadFailsTheBuild) {
  const std::string path = MakeLibrary("libs\\a.kwl", entries);
  MakeFile("libs\\a.kwd", "old");
  ExpectMessage(TestPath("gone.kwr") + " cannot be read");

  EXPECT_EQ(Build(path, false, TestPath("gone.kwr").c_str()), kLibraryFailure);

  EXPECT_EQ(FileText("libs\\a.kwd"), "old");
}

TEST_F(RuntimeLibraryTest, TheDialogStaysOpenUntilABuildSucceeds) {
  // Only the source entry is put in here, whereas the finished app.dll must contain w_a.win.
  PutEntries(library, {entries.front()});
  MakeFile("app.dll", "old");
  ExpectDialog([&](DialogDriver& dialog) {
    EXPECT_EQ(dialog.Text(IDC_BUILD_TYPE), "Incremental");
    // Optimization can be chosen only once machine code is checked.
    EXPECT_FALSE(dialog.IsEnabled(IDC_OPTIMIZATION));
    dialog.Check(IDC_MACHINE_CODE);
    dialog.Select(IDC_OPTIMIZATION, "Space");
    ExpectFileChooser({MakeFile("app.kwr", "logo.bmp")});
    dialog.Click(IDC_BROWSE_RESOURCE);

    // The cancelled build has already been allowed to replace app.dll, so it must bring the old
    // file back. That is why the second OK asks the same question again.
    host::host_CancelBuildAtStep(2);
    ExpectMessage("app.dll?", IDYES);
    dialog.Click(IDOK);
    EXPECT_EQ(FileText("app.dll"), "old");
    EXPECT_THAT(host::StatusTexts(), Contains("Build aborted, cleaning-up ..."));

    ExpectMessage("app.dll?", IDYES);
    dialog.Click(IDOK);
  });

  EXPECT_TRUE(ShowBuildRuntimeLibraryDialog(state, frame(), library));

  EXPECT_THAT(EntryNames("app.dll"), ElementsAre("app.kwr", "w_a.win"));
  EXPECT_EQ(StatusText(), "Ready");
}

}  // namespace
