/*
 * Drives the library painter's property pages and its print options through scripted dialogs, then
 * checks what the user's work left behind in the painter's state, the profile, the files and the
 * library entries. A script is queued with ExpectDialog, and an expected message with
 * ExpectMessage, before the call or click that brings it up, because that call returns only when
 * the dialog is closed. The option pages also report changes to the painter window as commands,
 * which the fixture records. Fault makes calls fail while a click is handled, to show that a page
 * stays open and can be confirmed again.
 */
#include "api/command_ids.h"
#include "base/library_file.h"
#include "base/services.h"
#include "library/dialogs/dialog_procedures.h"
#include "library/dialogs/print_options_dialog.h"
#include "library/pages/entry_page.h"
#include "library/pages/file_page.h"
#include "library/pages/library_page.h"
#include "library/pages/option_pages.h"
#include "platform/compiler.h"
#include "platform/image_services.h"
#include "tests/library/library_test.h"

namespace {

class PagesTest : public LibraryTest {
 protected:
  PagesTest() {
    // A plain child window stands in for the painter. The members are already constructed when
    // this body runs, so the address of commands can be given to the subclass as its reference
    // data.
    state.painterWindow =
        CreateWindowA("Static", "", WS_CHILD, 0, 0, 0, 0, frame(), nullptr, nullptr, nullptr);
    SetWindowSubclass(state.painterWindow, RecordCommand, 0, reinterpret_cast<DWORD_PTR>(&commands));
  }
  // The window must go here, while commands still exists: members are destroyed after this body,
  // and the subclass procedure writes through a pointer to that vector.
  ~PagesTest() override { DestroyWindow(state.painterWindow); }

  /// The commands that reach the painter when the user works the page and presses OK.
  std::vector<WPARAM> Apply(UINT templateId, DLGPROC procedure,
                            const std::function<void(DialogDriver&)>& work) {
    ExpectDialog([&](DialogDriver& page) {
      work(page);
      page.Click(IDOK);
    });
    ShowPropertyPage(frame(), templateId, procedure, &state);
    // Taking the record also empties it, so that a later Apply in the same test reports its own
    // commands alone.
    return std::exchange(commands, {});
  }

 private:
  // Keeps the whole wParam, notification code included, so a comparison with a bare command id
  // also demands a high word of zero. The message is passed on in either case.
  static LRESULT CALLBACK RecordCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR commands) {
    if (message == WM_COMMAND) reinterpret_cast<std::vector<WPARAM>*>(commands)->push_back(wParam);
    return DefSubclassProc(window, message, wParam, lParam);
  }

  std::vector<WPARAM> commands;
};

TEST_F(PagesTest, ShortensPathsAndWritesTimes) {
  const std::string forty = "c:\\projects\\harbor\\orders\\released\\libs1";
  // The path is exactly 40 characters long, so the limit is inclusive and nothing is cut.
  EXPECT_EQ(Lib_ShortenPath(forty, 40), forty);
  // One character more makes 41. Replacing "harbor" with "..." saves three and gives 38, so no
  // further folder has to go.
  EXPECT_EQ(Lib_ShortenPath(forty + "2", 40), "c:\\projects\\...\\orders\\released\\libs12");
  // With no separator after the drive's there is no tail to keep, and the whole name gives way to
  // the dots.
  EXPECT_EQ(Lib_ShortenPath("c:\\" + std::string(60, 'x'), 40), "c:\\...");

  // Only hours above 12 are reduced: 13 becomes 1 PM and noon stays 12 PM, while midnight is
  // written as 0 AM, not 12. The 0 between month and day is the day of the week.
  for (const auto& [hour, text] :
       {std::pair<WORD, std::string>{0, "0:05:09 AM"}, {12, "12:05:09 PM"}, {13, "1:05:09 PM"}})
    EXPECT_EQ(FileTimeText({2003, 1, 0, 31, hour, 5, 9}), "01/31/2003 " + text);
}

/// Under code page 932 the second byte of "\x95\x5C" is a backslash.
TEST(DoubleBytePath, IsShortenedAtSeparatorsAlone) {
  // Under another code page 0x5C could be a real separator and the expectation below would mean
  // nothing, so the test stops here.
  ASSERT_EQ(GetACP(), 932u);
  const std::string table = "\x95\x5C";
  // The real last part, with its separator, takes 7 bytes and would make 13 with "c:\...", which
  // is over 10. Splitting inside the double-byte character would leave "\cd" and give 9, which
  // fits, so a wrong split would show in the result.
  EXPECT_EQ(Lib_ShortenPath("c:\\" + std::string(40, 'x') + "\\ab" + table + "cd", 10), "c:\\...");
}

TEST_F(PagesTest, TheFilePageStaysOpenWhenTheAttributeCannotBeSet) {
  const std::string file = MakeFile("notes.txt", "12345");
  ExpectDialog([&](DialogDriver& page) {
    EXPECT_EQ(page.Text(IDC_FILE_SIZE), "5 bytes");
    page.Check(IDC_READ_ONLY);
    // The fault is confined to this click. The second OK can succeed only if the page survived the
    // first.
    Fault(CallKind::File, 1).During([&] { page.Click(IDOK); });
    EXPECT_FALSE(IsReadOnly(file));
    page.Click(IDOK);
  });
  int image = 0;
  GetService<IUB_ImageList>(services())->AddIcon(LoadIcon(nullptr, IDI_INFORMATION), &image);
  EXPECT_TRUE(KL_DlgFileProp(&app, frame(), TestPath().c_str(), "notes.txt", image));
  EXPECT_TRUE(IsReadOnly(file));

  MakeFolder("sub");
  // The script presses no button, and the call then yields false. The final M belongs to AM or PM.
  ExpectDialog([](DialogDriver& page) { EXPECT_THAT(page.Text(IDC_FILE_DATE), testing::EndsWith("M")); });
  EXPECT_FALSE(KL_DlgDirProp(&app, frame(), TestPath().c_str(), "sub", 0));
}

TEST_F(PagesTest, TheEntryPageStoresTheCommentOrSaysWhyNot) {
  // The two entries differ in length, 6 bytes of source and 3 of object, so the size of 3 shown
  // below is that of the compiled entry.
  PutEntries(library, {{"w_a.srw", "source", " Main "}, {"w_a.win", "obj"}});
  const auto show = [&](bool readOnly) {
    KL_DlgEntryProp(&app, frame(), "w_a", library.c_str(), ObjectKind::Window, readOnly);
  };

  ExpectDialog([](DialogDriver& page) {
    EXPECT_FALSE(page.IsEnabled(IDC_COMMENTS));
    page.Click(IDOK);
  });
  show(true);
  // A read-only page writes nothing back: the blanks around the comment, which the page trims for
  // display, are still there.
  EXPECT_EQ(Entries(library).front().comment, " Main ");

  ExpectDialog([](DialogDriver& page) {
    EXPECT_EQ(page.Text(IDC_COMMENTS), "Main");
    EXPECT_EQ(page.Text(IDC_ENTRY_SIZE), "3");
    EXPECT_FALSE(page.IsEnabled(IDC_SCC_VERSION));
    page.SetText(IDC_COMMENTS, "");
    ExpectMessage("Modify of comments failed");
    Fault(CallKind::Library, 2).During([&] { page.Click(IDOK); });
    page.Click(IDOK);
  });
  show(false);
  // A comment that the user empties is stored as a single blank.
  EXPECT_EQ(Entries(library).front().comment, " ");
}

// A store may keep a comment and then report a failure; the page refuses only a comment that it did not keep.
TEST_F(PagesTest, ACommentIsStoredWhereTheLibraryKeptItWhateverTheStoreReported) {
  // Reads the comment from the library itself, so the verdict does not depend on what the page
  // claimed.
  const auto libraryComment = [&] {
    LibInfo info{};
    vm_LibGetInfo(LibraryFile(pool(), library).get(), &info);
    return std::string(FieldText(info.comment));
  };
  const struct {
    const char* page;
    std::function<void()> show;
    std::function<std::string()> stored;
  } pages[] = {
      {"entry", [&] { KL_DlgEntryProp(&app, frame(), "w_a", library.c_str(), ObjectKind::Window, false); },
       [&] { return Entries(library).front().comment; }},
      {"library", [&] { Lib_ShowLibraryProperties(state, library); }, libraryComment},
  };
  AnswerEveryMessage(IDOK);
  for (const auto& [page, show, stored] : pages)
    ForEveryFault(CallKind::Library, [&](Fault& fault) {
      SCOPED_TRACE(page);
      MakeLibrary(library, {{"w_a.srw", "source", "old"}}, "old");
      // Cleared in each round, or a "new" left by an earlier one would pass for a report of this
      // one.
      SetPoolText(state.pool, state.changedComment, "");
      const auto store = [&](const std::function<void(DialogDriver&)>& click) {
        ExpectDialog([&](DialogDriver& dialog) {
          dialog.SetText(IDC_COMMENTS, "new");
          click(dialog);
          // A page that refused is still open and has to be cancelled, or show would not return.
          if (IsWindowVisible(dialog.hwnd())) dialog.Click(IDCANCEL);
        });
        show();
      };
      store([&](DialogDriver& dialog) { fault.During([&] { dialog.Click(IDOK); }); });

      const bool isStored = stored() == "new";
      const bool isRefused = std::ranges::any_of(TakeMessages(), [](const ShownMessage& message) {
        return message.text.starts_with("Modify of comments failed");
      });
      // A comment that was kept where nothing could tell is refused, and storing it again finishes.
      EXPECT_TRUE(isRefused != isStored || (isRefused && !CouldTell(fault)));
      if (std::string_view(page) == "library") {
        EXPECT_EQ(TextOf(state.changedComment) == "new", !isRefused);
      }
      // Trying again makes sense only after a refusal under a fault that persists. The second
      // store runs outside During, so it must finish without a message.
      if (!isRefused || !fault.persists()) return;
      store([](DialogDriver& dialog) { dialog.Click(IDOK); });
      EXPECT_EQ(stored(), "new");
      EXPECT_THAT(TakeMessages(), IsEmpty());
    });
}

TEST_F(PagesTest, PrintOptionsNeedCopiesAndSaveOnlyWhatChanged) {
  ExpectDialog([](DialogDriver& dialog) {
    // An empty field disables OK at once, whereas "0" leaves it enabled and is refused when
    // pressed, with the dialog still open for the next value.
    dialog.SetText(IDC_COPIES, "");
    EXPECT_FALSE(dialog.IsEnabled(IDOK));
    dialog.SetText(IDC_COPIES, "0");
    ExpectMessage("Number of copies is invalid.");
    dialog.Click(IDOK);
    dialog.SetText(IDC_COPIES, "3");
    dialog.Check(IDS_OPTION_MENU_SCRIPTS, false);
    dialog.Click(IDOK);
  });

  const PrintOptions options = AskPrintOptions(state, frame()).value();

  EXPECT_TRUE(options.copies == 3 && !options.menuScripts && options.menuAttributes);
  EXPECT_EQ(ProfileInt("Library", "MenuScripts"), 0);
  // The -1 shows that nothing was written for an option the user left alone.
  EXPECT_EQ(ProfileInt("Library", "MenuAttributes"), -1);
  ExpectDialog([](DialogDriver& dialog) { EXPECT_FALSE(dialog.IsChecked(IDS_OPTION_MENU_SCRIPTS)); });
  EXPECT_FALSE(AskPrintOptions(state, frame()));
}

TEST_F(PagesTest, TheIncludePageTellsThePainterOfAChange) {
  const auto apply = [&](auto work) { return Apply(IDD_INCLUDE_PAGE, KL_DlgIncBoxProc, work); };

  // OK without a change sends no command, so the painter is not told needlessly.
  EXPECT_THAT(apply([](DialogDriver&) {}), IsEmpty());
  EXPECT_THAT(apply([](DialogDriver& page) { page.SetText(IDC_NAME, "w_*"); }),
              ElementsAre(ID_BROWSE_OPTIONS_CHANGED));
  EXPECT_THAT(apply([](DialogDriver& page) { page.Check(IDS_OPTION_INCLUDE_PROXIES, false); }),
              ElementsAre(ID_BROWSE_OPTIONS_CHANGED));

  EXPECT_STREQ(state.nameFilter, "w_*");
  EXPECT_EQ(ProfileInt("Library", "IncludeProxys"), 0);
  EXPECT_EQ(ProfileInt("Library", "IncludeMenus"), -1);
}

TEST_F(PagesTest, AReducedEditionIncludesOnlyWhatItShows) {
  host::SetEdition(kEditionForms | kEditionRestricted);

  Apply(IDD_INCLUDE_PAGE_FORMS, KL_DlgIncBoxProc,
        [](DialogDriver& page) { EXPECT_FALSE(page.IsVisible(IDS_OPTION_INCLUDE_WINDOWS)); });

  // What the edition hides is switched off in the state but not written to the profile, so the
  // stored choice is left as it was.
  EXPECT_TRUE(state.IncludeQueries && !state.IncludeMenus && !state.IncludeTargets);
  EXPECT_EQ(ProfileInt("Library", "IncludeTargets"), -1);
}

TEST_F(PagesTest, TheGeneralPageReachesTheColumnsAndTheTargetsCompiler) {
  state.environment = &environment();
  // Starts switched on, so the first toggle below turns the messages off and the second turns them
  // on again.
  state.InformationMessages = TRUE;
  const auto toggle = [&](int id) {
    return Apply(IDD_GENERAL_PAGE, KL_OptGeneral, [id](DialogDriver& page) { page.Click(id); });
  };

  EXPECT_THAT(toggle(IDS_OPTION_DISPLAY_SIZES), ElementsAre(ID_DISPLAY_OPTIONS_CHANGED));
  EXPECT_THAT(toggle(IDS_OPTION_INFORMATION_MESSAGES), IsEmpty());
  EXPECT_EQ(ProfileInt("kw", "InformationMessages"), 0);
  // The compiler's flag has the opposite sense of the option: it is set while the messages are
  // off.
  EXPECT_TRUE(app.compiler->settings & Compiler::kNoInformationMessages);
  toggle(IDS_OPTION_INFORMATION_MESSAGES);
  EXPECT_FALSE(app.compiler->settings & Compiler::kNoInformationMessages);

  // Without a workspace the page shows a message, yet the option is still saved.
  host::CloseWorkspace();
  ExpectMessage("There must be an opened workspace");
  toggle(IDS_OPTION_DELETE_PROMPT);
  EXPECT_EQ(ProfileInt("Library", "DeletePrompt"), 1);
}

}  // namespace
