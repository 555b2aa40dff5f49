/*
 * Optimizes, copies, moves, creates, deletes and unlists libraries and their objects, and checks
 * that user data survives each way an operation can go wrong. Several tests repeat an operation
 * under one simulated fault after another: they build the files fresh, run only the operation
 * under the fault, then compare its return value, its messages and the files on disk. A failed run
 * is then often repeated without the fault, because a leftover state must not block the next
 * attempt. Results, messages and disk contents are expected to agree with one another, except
 * where the fault hides the outcome.
 */
#include "base/library_file.h"
#include "base/library_list.h"
#include "base/paths.h"
#include "library/operations/library_commands.h"
#include "library/operations/object_transfer.h"
#include "library/operations/optimize.h"
#include "tests/library/library_test.h"

namespace {

class OperationsTest : public LibraryTest {
 protected:
  bool Optimize(const std::string& path) { return Lib_OptimizeLibrary(state, frame(), path); }

  // Gives all entries the same bytes and each a comment made from its name, so a lost comment
  // shows up in a comparison. The list is sorted without regard to case, so that it can be
  // compared directly with the entries read back from a library.
  static std::vector<TestEntry> Named(const Texts& names, const std::string& bytes) {
    std::vector<TestEntry> entries;
    for (const std::string& name : names) entries.push_back({name, bytes, "of " + name});
    std::ranges::sort(entries, NoCaseLess(), &TestEntry::name);
    return entries;
  }

  // Matches the start of a message only, so texts can be checked without the details that follow.
  static bool Told(const std::vector<ShownMessage>& messages, std::string_view text) {
    return std::ranges::any_of(messages,
                               [&](const ShownMessage& message) { return message.text.starts_with(text); });
  }

  const std::vector<TestEntry> sound = Named({"q_a.srq", "w_a.bin", "w_a.srw", "w_a.win"}, "bytes");
};

TEST_F(OperationsTest, EntriesAreCreatedFromTheMiddleOutwards) {
  // Two runs alternate from the middle, one downwards from n/2-1 and one upwards from n/2, and the
  // longer one finishes alone. For 5 that is 1, 2, 0, 3 and then 4. For 1 the downward run is
  // empty and 0 is left.
  EXPECT_THAT(MiddleOutOrder(5), ElementsAre(1, 2, 0, 3, 4));
  EXPECT_THAT(MiddleOutOrder(4), ElementsAre(1, 2, 0, 3));
  EXPECT_THAT(MiddleOutOrder(1), ElementsAre(0));
}

TEST_F(OperationsTest, OptimizeReclaimsSpaceAndKeepsEverythingElse) {
  // The sound entries written next include a new w_a.srw, so these 50,000 bytes no longer belong
  // to any entry. A file below 5,000 bytes afterwards shows that their space was given back.
  MakeLibrary(library, Named({"w_a.srw"}, std::string(50'000, 'x')), "comment");
  PutEntries(library, sound);
  ASSERT_EQ(WriteLibraryHeaderBlock(pool(), library.c_str(), "head", 4), 0);
  // Taken before the first run, this is what the backup has to contain.
  const std::string old = *FileText(library);
  state.SaveBackupsOnOptimize = TRUE;

  EXPECT_TRUE(Optimize(library));
  // The first run has made app.bak, so the second one asks about it. IDNO keeps that backup, which
  // therefore still equals the old file, and the library is optimized all the same.
  ExpectMessage("Old backup file already exists", IDNO);
  EXPECT_TRUE(Optimize(library));

  EXPECT_EQ(Entries(library), sound);
  EXPECT_LT(FileText(library)->size(), 5'000u);
  EXPECT_EQ(FileText("app.bak"), old);
  LibInfo info;
  // The library comment and the header block of 4 bytes are not entries, so the new file gets them
  // only if they are carried over separately.
  vm_LibGetInfo(LibraryFile(pool(), library).get(), &info);
  EXPECT_STREQ(info.comment, "comment");
  EXPECT_EQ(info.headerSize, 4u);

  ExpectMessage("Library has no entries");
  EXPECT_FALSE(Optimize(MakeLibrary("empty.kwl")));
}

TEST_F(OperationsTest, OptimizeDropsASourceOnlyWhenItIsExportedOrGivenUp) {
  // Each entry lacks its counterpart. The compiled m_lost is dropped with a notice, while for the
  // three sources the user decides.
  PutEntries(library, Named({"m_lost.men", "r_cancelled.srd", "w_declined.srw", "w_exported.srw"}, "text"));
  ExpectMessage("Found object for m_lost,");
  ExpectMessage("Found source for r_cancelled,", IDYES);
  // Answers the question about r_cancelled: the user agreed to the export but chose no file, so
  // the source must stay in the library.
  ExpectFileChooser({});
  ExpectMessage("Found source for w_declined,", IDNO);
  ExpectMessage("Found source for w_exported,", IDYES);
  ExpectFileChooser({"saved.srw"});

  EXPECT_TRUE(Optimize(library));

  EXPECT_THAT(EntryNames(library), ElementsAre("r_cancelled.srd"));
  // The exported file starts with more than the source, so only its end is compared.
  EXPECT_THAT(*FileText("saved.srw"), testing::EndsWith("w_exported.srw\r\ntext"));
}

// The order counts every entry of the old library, also the ones that the user gives up.
TEST_F(OperationsTest, OptimizeCreatesTheKeptEntriesFromTheMiddleOfAllOutwards) {
  // With 7 entries the order is 2, 3, 1, 4, 0, 5, 6, and c.srs at 4 falls out. Counting only the 6
  // that are kept would put d.srw ahead of a.srw, which the expected list rules out.
  const Texts names = {"a.srw", "a.win", "b.srw", "b.win", "c.srs", "d.srw", "d.win"};
  PutEntries(library, Named(names, "text"));
  ExpectMessage("Found source for c,", IDNO);

  EXPECT_TRUE(Optimize(library));

  const std::string file = *FileText(library);
  Texts created = {"a.srw", "a.win", "b.srw", "b.win", "d.srw", "d.win"};
  // Sorts by where each name first stands in the file, which shows the order in which the entries
  // were written.
  std::ranges::sort(created, {}, [&](const std::string& name) { return file.find(name); });
  EXPECT_THAT(created, ElementsAre("b.srw", "b.win", "a.win", "a.srw", "d.srw", "d.win"));
}

// The library never leaves its name, and a file that a failure leaves beside it holds only the unfinished
// copy; once the fault has gone, optimizing again finishes.
TEST_F(OperationsTest, AFailedOptimizeLeavesLibraryAndBackupAsTheyWere) {
  AnswerEveryMessage(IDYES);
  for (const bool keepsBackup : {false, true}) {
    state.SaveBackupsOnOptimize = keepsBackup;
    ForEveryStorageFault([&](Fault& fault) {
      // The body runs once per fault, so the files of the run before are removed first. On the
      // first pass the folder does not exist yet.
      for (const std::string& name : PathExists(TestPath("libs")) ? FileNames("libs") : Texts())
        DeleteFileA(TestPath("libs\\" + name).c_str());
      const std::string path = MakeLibrary("libs\\a.kwl", sound);
      ASSERT_EQ(WriteLibraryHeaderBlock(pool(), path.c_str(), "head", 4), 0);
      const std::string old = *FileText(path);
      // A backup from earlier is already there, so a run that must not touch it can be told from
      // one that replaced it.
      MakeFile("libs\\a.bak", "backup");

      // Only the operation itself runs under the fault. Setup and checks stay outside, or they
      // could fail for the same reason.
      const bool isDone = fault.During([&] { return Optimize(path); });

      const std::vector<ShownMessage> messages = TakeMessages();
      ASSERT_TRUE(PathExists(path)) << testing::PrintToString(FileNames("libs"))
                                    << testing::PrintToString(messages.empty() ? "" : messages[0].text);
      // Holds whether or not the run succeeded, since optimizing changes the layout of the file
      // and not its entries.
      EXPECT_EQ(Entries(path), sound);
      // Where the disk cannot tell whether the copy took the library's place, it is not taken for done.
      EXPECT_TRUE(FileText(path) != old ? isDone || fault.blinds() : !isDone);
      const auto backup = FileText("libs\\a.bak");
      // A backup that was made stays, also where the library could not be replaced.
      EXPECT_TRUE(backup == (isDone && keepsBackup ? old : "backup") ||
                  (keepsBackup && !isDone && backup == old))
          << backup.value_or("none");
      // A warning appears exactly when the run reports failure, so no failure is silent and no
      // success alarms the user.
      EXPECT_EQ(std::ranges::count(messages, UINT{MB_ICONEXCLAMATION}, &ShownMessage::style) != 0, !isDone);
      for (const std::string& name : FileNames("libs")) {
        if (name == "a.kwl" || name == "a.bak") continue;
        // What the user had is never there alone.
        const auto text = FileText("libs\\" + name);
        EXPECT_TRUE((text != old && text != "backup") || text == FileText(path) || text == backup) << name;
      }
      // Only a failed run under a lasting fault is repeated. The repeat is made outside the fault
      // and has to succeed.
      if (isDone || !fault.persists()) return;
      EXPECT_TRUE(Optimize(path));
      EXPECT_EQ(Entries(path), sound);
      TakeMessages();
    });
  }
}

// Where the destination does not take back what the transfer replaced, the user is told which library keeps
// it, and once the fault has gone the repeat finishes.
TEST_F(OperationsTest, AFormTravelsWithAllItsPartsOrNotAtAll) {
  const auto form = Named({"f.bin", "f.srw", "f.win", "f@1.rpo", "f@1.srd", "f@2.rpo", "f@2.srd"}, "new");
  // Shares three names with the form but has other bytes, so a transfer both replaces entries and
  // adds new ones. Undoing it has to put back the former and take out the latter.
  const auto older = Named({"f.srw", "f.win", "f@1.srd"}, "old");
  AnswerEveryMessage(IDOK);
  for (const auto transfer : {KL_ObjectCopy, KL_ObjectMove}) {
    const std::string told = transfer == KL_ObjectMove ? "The move of f into " : "The copy of f into ";
    // Counts the runs in which a third file kept replaced entries. The check after the loop needs
    // at least one per operation, or the branch for that case would never have been tried.
    unsigned keptBeside = 0;
    ForEveryStorageFault([&](Fault& fault) {
      for (const std::string& name : PathExists(TestPath("libs")) ? FileNames("libs") : Texts())
        DeleteFileA(TestPath("libs\\" + name).c_str());
      const std::string from = MakeLibrary("libs\\from.kwl", form);
      const std::string to = MakeLibrary("libs\\to.kwl", older);
      const auto run = [&] {
        return transfer(&app, frame(), "f", from.c_str(), to.c_str(), ObjectKind::Form);
      };

      const TransferResult result = fault.During(run);

      const bool isDone = result == TransferResult::Done;
      // A transfer may fail only if the fault really struck, and then with Failed and no other
      // result.
      EXPECT_TRUE(isDone || (fault.happened() && result == TransferResult::Failed));
      const std::vector<ShownMessage> messages = TakeMessages();
      // Finds a file besides the two libraries whose full path is named in one of the messages. It
      // is empty when the user was pointed to no such file.
      const auto keeper = [&]() -> std::optional<std::string> {
        for (const std::string& name : FileNames("libs"))
          for (const ShownMessage& message : messages)
            if (name != "from.kwl" && name != "to.kwl")
              if (message.text.find(TestPath("libs\\" + name)) != std::string::npos) return name;
        return std::nullopt;
      }();
      if (keeper) {
        ++keptBeside;
        EXPECT_TRUE(Told(messages, told + to));
        // What the destination replaced and could not take back.
        for (const TestEntry& entry : older)
          EXPECT_TRUE(std::ranges::count(Entries(to), entry) ||
                      std::ranges::count(Entries(TestPath("libs\\" + *keeper)), entry))
              << entry.name;
      } else {
        // Without such a file the destination is either all new or exactly as before, never a
        // mixture. Other files may remain only under names that start with "~kw".
        EXPECT_EQ(Entries(to), isDone ? form : older);
        for (const std::string& name : FileNames("libs"))
          EXPECT_TRUE(name == "from.kwl" || name == "to.kwl" || name.starts_with("~kw")) << name;
      }
      if (transfer == KL_ObjectMove && !isDone && fault.persists()) {
        // What could not go home stays in the destination; the object is whole in one library at least, and
        // where the source still holds some of it, the repeat finishes the move.
        EXPECT_TRUE(Entries(from) == form || Entries(to) == form);
        // An empty source means that the object has already arrived although failure was reported.
        // There is nothing left to move then, so only the contents are checked.
        if (!Entries(from).empty()) {
          EXPECT_EQ(run(), TransferResult::Done);
        }
        EXPECT_EQ(Entries(to), form);
        EXPECT_THAT(Entries(from), testing::IsEmpty());
        // Ends this run early, because the check that follows expects a whole source after any
        // failure, and a failed move under a lasting fault may have left part of it.
        return;
      }
      // The source is emptied by a finished move alone. After a copy or a failure that reaches
      // this line it is still complete.
      EXPECT_EQ(Entries(from), isDone && transfer == KL_ObjectMove ? std::vector<TestEntry>() : form);
      if (isDone || !fault.persists()) return;
      EXPECT_EQ(run(), TransferResult::Done);
      EXPECT_EQ(Entries(to), form);
    });
    EXPECT_GT(keptBeside, 0u);
  }
}

TEST_F(OperationsTest, AnObjectThatGoesToItsOwnLibraryStaysAsItIs) {
  const std::string from =
      MakeLibrary("libs\\library of forms.kwl", Named({"f.srw", "f.win", "f@1.rpo", "f@1.srd"}, "x"));
  std::string shortName(MAX_PATH, '\0');
  // The call returns the length without the terminating zero, so the text is cut to it. The
  // assertion that follows makes sure that the short name really differs from the long one, which
  // depends on the volume.
  shortName.resize(GetShortPathNameA(from.c_str(), shortName.data(), MAX_PATH));
  ASSERT_FALSE(EqualsNoCase(FileNameOf(shortName), FileNameOf(from)));
  const std::string bytes = *FileText(from);
  for (const auto transfer : {KL_ObjectCopy, KL_ObjectMove}) {
    // The same file is named in three ways: exactly, in upper case and by its short name.
    // Comparing the paths as plain text would miss the last two.
    for (const std::string& to : {from, ToUpper(from), shortName}) {
      EXPECT_EQ(transfer(&app, frame(), "f", from.c_str(), to.c_str(), ObjectKind::Form),
                TransferResult::Done);
      // The file must be the same byte for byte, with no working file beside it, so a rewrite with
      // equal entries would not pass.
      EXPECT_EQ(FileText(from), bytes) << to;
      EXPECT_THAT(FileNames("libs"), ElementsAre("library of forms.kwl"));
    }
  }
}

TEST_F(OperationsTest, OnlyWholeObjectsOfSomeKindsTravel) {
  PutEntries(library, Named({"q.srq", "r.srd", "w.srw", "w.win"}, "x"));
  const std::string to = MakeLibrary("to.kwl");
  const auto move = [&](const char* name, ObjectKind kind) {
    return KL_ObjectMove(&app, frame(), name, library.c_str(), to.c_str(), kind);
  };

  // Only the query arrives. The report gives Failed, while the window kind is turned down as an
  // argument although both its entries exist, and so is a missing name.
  EXPECT_EQ(move("q", ObjectKind::Query), TransferResult::Done);
  EXPECT_EQ(move("r", ObjectKind::Report), TransferResult::Failed);
  EXPECT_EQ(move("w", ObjectKind::Window), TransferResult::InvalidArgument);
  EXPECT_EQ(move(nullptr, ObjectKind::Query), TransferResult::InvalidArgument);
  EXPECT_THAT(EntryNames(to), ElementsAre("q.srq"));
}

// A library that the store left half-written is not made, and goes.
TEST_F(OperationsTest, CreatesALibraryButNeverOverAnother) {
  const std::string notes = MakeFile("notes.kwl", "notes");
  const struct {
    std::string path;
    int cut;
  } failures[] = {{library, -1}, {notes, -1}, {"new.kwl", 0}, {"new.kwl", 20}};
  // The first two rows aim at files that already exist, a library and a plain text file, with no
  // cut set. The other two let the store stop after 0 or 20 bytes, and the partial file must be
  // gone afterwards.
  for (const auto& [path, cut] : failures) {
    SCOPED_TRACE(path + " cut at " + std::to_string(cut));
    host::host_SetLibraryCreateCut(cut);
    ExpectFileChooser({path});
    ExpectMessage("Create failed");
    EXPECT_FALSE(Lib_CreateLibraryPrompt(state));
    EXPECT_FALSE(PathExists(TestPath("new.kwl")));
  }
  // The cut is a setting of the host that outlasts a call, so it is taken back before the creation
  // that should succeed.
  host::host_SetLibraryCreateCut(-1);
  EXPECT_TRUE(LibraryFile(pool(), library));
  // The text file keeps its content, so the refusal came before anything was written over it.
  EXPECT_EQ(FileText(notes), "notes");

  ExpectFileChooser({"new.kwl"});
  ExpectDialog([](DialogDriver& page) {
    EXPECT_THAT(page.Text(IDC_NAME), testing::EndsWith("new.kwl"));
    page.SetText(IDC_COMMENTS, "Fresh");
    page.Click(IDOK);
  });
  EXPECT_TRUE(Lib_CreateLibraryPrompt(state));
  // The path and comment in the state tell the caller which library to show. The comment is the
  // one typed into the page.
  EXPECT_EQ(state.changedLibrary, TestPath("new.kwl"));
  EXPECT_STREQ(state.changedComment, "Fresh");
}

// A store may make the library and then report a failure; what the disk holds is what the user is told, and
// where nothing can be seen any longer the library is not taken for made. Once the fault has gone, a library
// that was not made is made by the repeat.
TEST_F(OperationsTest, ALibraryIsCreatedWhereTheStoreMadeItWhateverItReported) {
  const std::string path = TestPath("new.kwl");
  AnswerEveryMessage(IDOK);
  ForEveryFault(CallKind::Library, [&](Fault& fault) {
    const auto create = [&] {
      // Empties the path left by an earlier attempt, so that a path found later was set by this
      // one.
      SetPoolText(state.pool, state.changedLibrary, "");
      ExpectFileChooser({"new.kwl"});
      ExpectDialog([](DialogDriver& page) { page.Click(IDOK); });
      const bool isMade = Lib_CreateLibraryPrompt(state);
      // A fault can end the creation before its page opens. The script still waiting would
      // otherwise be taken by a later attempt.
      ForgetExpectedDialogs();
      return isMade;
    };
    DeleteFileA(path.c_str());
    const bool isMade = fault.During(create);

    // Judged by opening the file as a library and not by its mere presence, since a partial file
    // does not count as made.
    const bool exists = static_cast<bool>(LibraryFile(pool(), path));
    // False only when the share is lost after the effect took place. In that case the library may
    // exist although the call reports that it was not made.
    const bool couldTell =
        fault.mode() != FaultMode::LostShare || fault.timing() == FaultTiming::BeforeEffect;
    EXPECT_TRUE(isMade ? exists : !exists || !couldTell);
    EXPECT_EQ(TextOf(state.changedLibrary) == path, isMade);
    EXPECT_EQ(Told(TakeMessages(), "Create failed"), !isMade);
    // The repeat needs a path that is still free, so it is skipped where the library exists after
    // all.
    if (fault.persists() && !exists) {
      EXPECT_TRUE(create());
    }
    TakeMessages();
  });
}

// Where the disk cannot tell whether the library went, it is not taken for deleted, and a repeat finishes.
TEST_F(OperationsTest, ALibraryIsDeletedWhereTheStoreDeletedItWhateverItReported) {
  state.mainWindow = frame();
  AnswerEveryMessage(IDOK);
  ForEveryFault(CallKind::Library, [&](Fault& fault) {
    const std::string path = MakeLibrary("old.kwl");
    SetPoolText(state.pool, state.changedLibrary, "");
    const bool isDeleted = fault.During([&] { return Lib_DeleteLibrary(state, path); });

    EXPECT_TRUE(isDeleted ? !PathExists(path) : PathExists(path) || fault.blinds());
    // The state names the library only when the deletion is reported as done, so the caller does
    // not drop one that may still be there.
    EXPECT_EQ(TextOf(state.changedLibrary) == path, isDeleted);
    EXPECT_EQ(Told(TakeMessages(), "Delete failed"), !isDeleted);
    // Where the fault hid the outcome, the file may already be gone. The repeat has to report
    // success in that case too.
    if (!isDeleted) {
      EXPECT_TRUE(Lib_DeleteLibrary(state, path));
      EXPECT_FALSE(PathExists(path));
    }
  });
}

TEST_F(OperationsTest, ALibraryLeavesTheListBeforeItCanBeDeleted) {
  const std::string second = TestPath("second.kwl");
  state.environment = &OpenTarget({library, second});
  state.DeletePrompt = TRUE;

  // A library that is still in the application's list is refused outright, before the user is
  // asked anything.
  ExpectMessage("cannot be deleted");
  EXPECT_FALSE(Lib_DeleteLibrary(state, second));
  // The upper-case path still counts as the main library, which cannot be taken off the list.
  ExpectMessage("Cannot Remove Main Library");
  Lib_RemoveLibrary(state, ToUpper(library));
  ExpectMessage("Remove library", IDYES);
  Lib_RemoveLibrary(state, second);
  EXPECT_THAT(ApplicationLibraries(*state.environment), ElementsAre(library));

  // IDNO goes first because it leaves the file in place for the round with IDYES.
  for (const int answer : {IDNO, IDYES}) {
    ExpectMessage("Delete library", answer);
    EXPECT_EQ(Lib_DeleteLibrary(state, second), answer == IDYES);
    EXPECT_EQ(PathExists(second), answer == IDNO);
  }
}

}  // namespace
