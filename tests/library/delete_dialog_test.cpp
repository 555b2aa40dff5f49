#include "library/dialogs/objects/delete_dialog.h"

#include "api/open_request.h"
#include "library/operations/object_transfer.h"
#include "library/transfer/entry_import.h"
#include "resources/library/object_dialog_ids.h"
#include "tests/library/library_test.h"

namespace {

class DeleteDialogTest : public EnvironmentTest {
 protected:
  DeleteResult Delete(const std::string& name, ObjectKind kind) {
    return Lib_DeleteEntry(app, frame(), main, name, false, true, kind);
  }

  const std::string longName = "w_" + std::string(34, 'x');
  const std::string main = MakeLibrary("main.kwl", {{"w_f.srw"},
                                                    {"w_f.win"},
                                                    {"w_f@1.srd"},
                                                    {"w_f@1.rpo"},
                                                    {"w_f@2.srd"},
                                                    {"w_f@4.srd"},
                                                    {"q_a.srq"},
                                                    {"d_a.srd"},
                                                    {"d_a.rpo"},
                                                    {longName + ".srw"},
                                                    {longName + ".win"},
                                                    {longName.substr(0, 32) + ".srw"},
                                                    {longName.substr(0, 32) + ".win"}});
  IUB_Environment& app = OpenTarget({main});
};

TEST_F(DeleteDialogTest, DeletesAnObjectWithWhatBelongsToIt) {
  EXPECT_EQ(Delete("w_f", ObjectKind::Form), DeleteResult::Deleted);
  EXPECT_EQ(app.request->requestCode, 1030);
  EXPECT_EQ(Delete("q_a", ObjectKind::Query), DeleteResult::Deleted);
  EXPECT_EQ(Delete("d_a", ObjectKind::Report), DeleteResult::Deleted);
  EXPECT_STREQ(app.request->entryName, "d_a");
  EXPECT_EQ(Delete("", ObjectKind::Report), DeleteResult::Deleted);

  EXPECT_THAT(EntryNames(main),
              ElementsAre("w_f@4.srd", longName.substr(0, 32) + ".srw", longName.substr(0, 32) + ".win",
                          longName + ".srw", longName + ".win"));
  ExpectMessage("Delete failed. Possible causes:");
  EXPECT_EQ(Delete("w_gone", ObjectKind::Window), DeleteResult::Failed);
}

// Whatever went is announced and leaves the list, and deleting the form again deletes the parts that stayed.
TEST_F(DeleteDialogTest, AFormGoesWithAllItsNumberedPartsOrItsDeleteCanBeFinished) {
  const Texts form = {"w_f.srw", "w_f.win", "w_f@1.rpo", "w_f@1.srd", "w_f@2.srd"};
  const auto formEntries = [&] {
    Texts left;
    for (const std::string& name : EntryNames(main))
      if (std::ranges::count(form, name)) left.push_back(name);
    return left;
  };
  AnswerEveryMessage(IDYES);
  ForEveryFault(CallKind::Library, [&](Fault& fault) {
    PutEntries(main, {{"w_f.srw"}, {"w_f.win"}, {"w_f@1.srd"}, {"w_f@1.rpo"}, {"w_f@2.srd"}});
    app.request = nullptr;
    ExpectDialog([&](DialogDriver& dialog) {
      dialog.Select(IDC_LIST, "w_f");
      fault.During([&] { dialog.Click(IDOK); });
      const Texts left = formEntries();
      const bool classStays = std::ranges::count(left, "w_f.srw") || std::ranges::count(left, "w_f.win");
      // The run time's removal of the class may itself stop halfway where every later call fails.
      EXPECT_TRUE(!classStays || left == form || fault.persists()) << testing::PrintToString(left);
      const bool isFailureTold = std::ranges::any_of(TakeMessages(), [](const ShownMessage& message) {
        return message.text.starts_with("Delete failed");
      });
      EXPECT_TRUE(isFailureTold || left.empty());
      // Where every later call fails after its work, the library cannot tell what went: a delete that
      // went whole is then told as failed, and deleting again finishes.
      if (CouldTell(fault)) {
        EXPECT_EQ(app.request && std::string_view(app.request->entryName) == "w_f", !classStays);
        EXPECT_EQ(isFailureTold, !left.empty());
      }
      if (!classStays && CouldTell(fault)) {
        EXPECT_THAT(dialog.Lines(IDC_LIST), testing::Not(Contains("w_f")));
      }

      dialog.SetText(IDC_NAME, "w_f");
      dialog.Click(IDOK);
      dialog.Click(IDCANCEL);
    });
    KL_DeleteObjectDlg(&app, ObjectKind::Form, frame());
    EXPECT_THAT(formEntries(), IsEmpty());
    TakeMessages();
  });
}

// What a failed delete leaves keeps the compiled entry that lists it, and deleting again finishes it. Where
// every later call fails after its work, the library cannot tell what went, and the delete is not taken for
// done.
TEST_F(DeleteDialogTest, AFailedDeleteLeavesTheObjectListed) {
  AnswerEveryMessage(IDOK);
  ForEveryFault(CallKind::Library, [&](Fault& fault) {
    PutEntries(main, {{"d_a.srd", "source"}, {"d_a.bin", "data"}, {"d_a.rpo"}});
    const DeleteResult result = fault.During([&] { return Delete("d_a", ObjectKind::Report); });
    const auto names = EntryNames(main);
    const bool hasObject = std::ranges::count(names, "d_a.rpo") != 0;
    const bool hasAny =
        hasObject || std::ranges::count(names, "d_a.srd") || std::ranges::count(names, "d_a.bin");
    EXPECT_TRUE(result != DeleteResult::Deleted || !hasAny);
    EXPECT_TRUE(result == DeleteResult::Deleted || hasAny || !CouldTell(fault));
    EXPECT_EQ(hasObject, hasAny) << testing::PrintToString(names);
    EXPECT_EQ(result == DeleteResult::Failed, !TakeMessages().empty());
    if (hasAny) {
      EXPECT_EQ(Delete("d_a", ObjectKind::Report), DeleteResult::Deleted);
    }
  });
}

// What a failed delete leaves never passes for part of the next object of that name: one brought in without
// binary data, by an import or a copy, holds none.
TEST_F(DeleteDialogTest, ANewObjectInThePlaceOfOneWhoseDeleteFailedTakesNoneOfItsBinaryData) {
  AnswerEveryMessage(IDOK);
  const std::string other = MakeLibrary("other.kwl", {{"d_a.srd", "new"}, {"d_a.rpo", "new"}});
  const std::string file = MakeFile("d_a.srd", "$KWExportHeader$d_a.srd\r\nnew");
  const auto bringIn = [&](bool copies) {
    if (copies)
      return KL_ObjectCopy(&app, frame(), "d_a", other.c_str(), main.c_str(), ObjectKind::Report) ==
             TransferResult::Done;
    const ImportRequest request{file.c_str(), main.c_str(), "d_a.srd", false, false};
    return RunImportPass(app, nullptr, nullptr, request, ImportPass::ImportAndDeclare) ==
           ImportOutcome::NotCompiled;
  };
  for (const bool copies : {false, true}) {
    SCOPED_TRACE(copies ? "copied" : "imported");
    unsigned dataLeftAlone = 0;
    ForEveryFault(CallKind::Library, [&](Fault& fault) {
      PutEntries(main, {{"d_a.srd", "source"}, {"d_a.bin", "data"}, {"d_a.rpo"}});
      fault.During([&] { return Delete("d_a", ObjectKind::Report); });
      TakeMessages();
      const bool isSourceGone = !EntryText(main, "d_a.srd");
      dataLeftAlone += isSourceGone && EntryText(main, "d_a.bin");

      EXPECT_TRUE(bringIn(copies));
      EXPECT_EQ(EntryText(main, "d_a.srd"), "new");
      if (isSourceGone) {
        EXPECT_EQ(EntryText(main, "d_a.bin"), std::nullopt);
      }
    });
    EXPECT_GT(dataLeftAlone, 0u);

    // Where the data cannot be deleted, the object is not brought in beside it.
    ForEveryFault(CallKind::Library, [&](Fault& fault) {
      RemoveEntries(main, {"d_a.srd"});
      PutEntries(main, {{"d_a.bin", "data"}, {"d_a.rpo"}});
      fault.During([&] { return bringIn(copies); });
      EXPECT_TRUE(EntryText(main, "d_a.srd") != "new" || !EntryText(main, "d_a.bin"));
    });
  }
}

// Nothing is deleted, and nothing reported as deleted, for an object that the library does not hold, also
// where another kind's object of that name has binary data.
TEST_F(DeleteDialogTest, RefusesAnObjectThatTheLibraryDoesNotHold) {
  PutEntries(main, {{"q_a.bin", "data"}});
  const Texts before = EntryNames(main);
  for (const auto& [name, kind] :
       {std::pair{"q_a", ObjectKind::Report}, std::pair{"d_typed", ObjectKind::Report}}) {
    SCOPED_TRACE(name);
    app.request = nullptr;
    ExpectMessage("Delete failed. Possible causes:");
    EXPECT_EQ(Delete(name, kind), DeleteResult::Failed);
    EXPECT_EQ(app.request, nullptr);
  }
  EXPECT_EQ(EntryNames(main), before);
}

TEST_F(DeleteDialogTest, TheDialogDeletesTheWholeNameAndListsWhatIsLeft) {
  ExpectDialog([&](DialogDriver& dialog) {
    EXPECT_EQ(dialog.Title(), "Delete Form");
    EXPECT_EQ(dialog.Text(IDC_ENTRY_LABEL), "&Forms:");
    EXPECT_THAT(dialog.Lines(IDC_LIST), ElementsAre("w_f", longName.substr(0, 32), longName));
    dialog.Select(IDC_LIST, longName);
    EXPECT_EQ(dialog.Text(IDC_NAME), longName);
    dialog.Screenshot();
    ExpectMessage("Delete " + longName + "?", IDYES);
    dialog.Click(IDOK);
    EXPECT_THAT(dialog.Lines(IDC_LIST), ElementsAre("w_f", longName.substr(0, 32)));
    ExpectMessage("Delete w_f?", IDNO);
    dialog.Select(IDC_LIST, "w_f");
    dialog.Click(IDOK);
    dialog.Click(IDCANCEL);
  });
  KL_DeleteObjectDlg(&app, ObjectKind::Form, frame());
  EXPECT_STREQ(app.request->entryName, longName.c_str());
  EXPECT_EQ(EntryText(main, "w_f.srw"), "");
}

}  // namespace
