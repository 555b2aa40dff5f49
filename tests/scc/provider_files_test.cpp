/*
 * Checks how the manager writes local files and how the Scc functions fetch, compare and list
 * archived ones, all against a sandbox folder. Where a test fills the archive or sets provider
 * options, it does so before Open connects. Results are read from return values, files, the log
 * and message boxes, and the answer to a box has to be queued with ExpectMessage before the call
 * that shows it.
 */
#include <ranges>

#include "base/files.h"
#include "base/pool.h"
#include "scc/provider/file_operations.h"
#include "tests/scc/scc_test.h"

namespace {

using testing::UnorderedElementsAre;

class ProviderFiles : public SccTest {
 protected:
  HRESULT Write(const std::string& name, std::string_view bytes, UINT flags) {
    return manager().WriteLocalFile(TestPath(name).c_str(), bytes.data(), static_cast<DWORD>(bytes.size()),
                                    flags);
  }

  /// The names below the sandbox; nothing when the listing fails.
  std::optional<std::vector<std::string>> List(const std::vector<std::string>& folders,
                                               const char* ending = nullptr) {
    std::vector<const char*> names;
    for (const std::string& folder : folders) names.push_back(folder.c_str());
    UB_InterfacePtr<IUB_Collection> endings;
    if (ending && SUCCEEDED(vm_CollectionCreate(endings.put()))) endings->Add(UB_MakeString(ending).get());
    VmList* list = nullptr;
    if (!SMS_BuildList(session(), static_cast<LONG>(names.size()), names.data(), kSccListFolders,
                       endings.get(), &list))
      return std::nullopt;
    std::vector<std::string> files;
    // Cuts the sandbox path and one separator off each name: with a sandbox of C:\t the offset 5
    // turns C:\t\web\index.html into web\index.html. The names are copied, since the list is given
    // back right after.
    for (const SccListEntry* entry : ListItems<SccListEntry>(list))
      files.push_back(entry->name + TestPath().size() + 1);
    Scc_FreeList(session(), list);
    return files;
  }

  static constexpr UINT kReplace = kSccWriteReplaceReadOnly | kSccWriteReportErrors;
};

TEST_F(ProviderFiles, AReadOnlyCopyIsReplacedOnlyWithLeaveAndStaysReadOnly) {
  Open();
  EXPECT_EQ(Write("a.srw", "first", kReplace), kSccFileWritten);
  EXPECT_FALSE(IsReadOnly(TestPath("a.srw")));
  SetReadOnly(TestPath("a.srw"), true);

  // Without leave to replace, opening the read-only file fails with error 5, access denied, and no
  // question is asked. With kReplace the user decides, and cancelling keeps the old text.
  EXPECT_EQ(Write("a.srw", "second", kSccWriteReportErrors), kSccFileNotCreated);
  EXPECT_THAT(scc_.TakeLog(), HasSubstr("Operating System Error 5 occurred performing CreateFile"));
  ExpectMessage("a.srw already exists in the local project path.", IDCANCEL);
  EXPECT_EQ(Write("a.srw", "second", kReplace), kSccFileDeclined);
  EXPECT_EQ(TakeMessages().at(0).caption, "SCC API - Folder Archive");
  EXPECT_EQ(FileText("a.srw"), "first");

  ExpectMessage("already exists", IDOK);
  EXPECT_EQ(Write("a.srw", "second", kReplace), kSccFileReplaced);
  EXPECT_EQ(FileText("a.srw"), "second");
  // Replacing must put the read-only attribute back, since a writable copy would look checked out.
  EXPECT_TRUE(IsReadOnly(TestPath("a.srw")));

  EXPECT_EQ(Write("no folder\\a.srw", "", kReplace), kSccFileWriteFailed);
  manager().Terminate();
  EXPECT_EQ(Write("b.srw", "offline", kReplace), kSccFileDeclined);
}

TEST_F(ProviderFiles, AFailedWriteKeepsTheOldFile) {
  // Lets the read-only copy be replaced without a question, so no answer is queued in this test.
  SetSetting("ClobberFiles", "1");
  Open();
  // A copy that nothing could make read-only again would look checked out: the output says so, also where
  // the log file is on the failing disk. Where the disk cannot tell, a move that reported failure may have
  // been made. The error told is that of the call that failed to protect the copy.
  const std::string told =
      "Operating System Error " + std::to_string(ERROR_IO_DEVICE) + " occurred performing SetFileAttributes";
  ForEveryFault(CallKind::File, [&](Fault& fault) {
    // A round can end with new text or a writable copy, so the next one starts from a fresh
    // read-only file.
    RemoveFile(TestPath("a.srw"));
    SetReadOnly(MakeFile("a.srw", "old"), true);
    const std::size_t before = OutputLines("Source Control").size();
    const HRESULT result = fault.During([&] { return Write("a.srw", "new", kReplace); });
    const bool isReplaced = result == kSccFileReplaced;
    const auto text = FileText("a.srw");
    EXPECT_TRUE(text == (isReplaced ? "new" : "old") || (fault.blinds() && text == "new")) << *text;
    if (!IsReadOnly(TestPath("a.srw"))) {
      const std::vector<std::string> lines = OutputLines("Source Control");
      std::vector<std::string> toldLines;
      std::ranges::copy_if(
          lines | std::views::drop(before), std::back_inserter(toldLines),
          [](const std::string& line) { return line.find("SetFileAttributes") != std::string::npos; });
      EXPECT_THAT(toldLines, testing::AllOf(testing::Not(IsEmpty()), testing::Each(HasSubstr(told))));
    }
    if (isReplaced) return;
    const HRESULT again = Write("a.srw", "new", kReplace);
    // The result is kSccFileWritten when the failed try left the copy writable, and
    // kSccFileReplaced when it was still read-only.
    EXPECT_TRUE(again == kSccFileReplaced || again == kSccFileWritten) << "writing again finishes";
    EXPECT_EQ(FileText("a.srw"), "new");
  });
}

TEST_F(ProviderFiles, GetFetchesOnlyIntoTheProjectFolder) {
  scc_.Colleague("bob").Add("w_main.srw", "archived");
  SccProvider& provider = *Open().provider();
  host::TakeProviderJournal();
  // Names that climb out of the folder, are relative to a drive or are empty must be refused
  // before the provider is called, hence the empty journal.
  for (const char* name : {"../w_main.srw", "..\\w_main.srw", "c:w_main.srw", "..", ""})
    EXPECT_FALSE(Scc_GetFile(provider, name, nullptr)) << name;
  // Longer than MAX_PATH, which is 260 characters.
  EXPECT_FALSE(Scc_GetFile(provider, std::string(300, 'x'), nullptr));
  EXPECT_THAT(TakeProviderCalls(), IsEmpty());

  host::SetProviderResult("SccGet", SccResult::AccessFailure);
  EXPECT_FALSE(Scc_GetFile(provider, "w_main.srw", nullptr));
  EXPECT_THAT(scc_.TakeLog(), HasSubstr("Access to SCC Provider Failed during SccGet()."));
  EXPECT_EQ(FileText(Scc_GetFile(provider, "w_main.srw", nullptr).value()), "archived");
}

TEST_F(ProviderFiles, DiffTellsSameFromDifferentAndReportsOnlyWhenNotQuick) {
  using enum SccDiffResult;
  scc_.Colleague("bob").Add("a.txt", "one two");
  Open();
  // The local text lacks just the space of the archived one. The first comparison takes that as
  // the same, the second as different.
  const std::string file = MakeFile("a.txt", "onetwo");
  EXPECT_EQ(Scc_Diff(session(), file.c_str(), false, true), Same);
  EXPECT_EQ(Scc_Diff(session(), file.c_str(), true, false), Different);
  // The first comparison must have left the file in place, as a missing one gives Failed. So it is
  // the second one, with its report, that removes it.
  EXPECT_FALSE(FileText(file));

  scc_.TakeLog();
  EXPECT_EQ(Scc_Diff(session(), file.c_str(), true, true), Failed);
  EXPECT_EQ(scc_.TakeLog(), "");
  EXPECT_EQ(Scc_Diff(session(), file.c_str(), true, false), Failed);
  EXPECT_EQ(scc_.TakeLog(), "File does not exist in local project path: " + file + "\r\n");
}

TEST_F(ProviderFiles, DiffKeepsTheFileUntilTheUserHasReadAReportThatReturnsEarly) {
  host::SetProviderOptions({.name = "MKS Source Integrity"});
  scc_.Self().Add("a.txt");
  Open();
  EXPECT_EQ(Scc_Diff(session(), TestPath("a.txt").c_str(), false, true), SccDiffResult::Same);
  EXPECT_EQ(host::TakeProviderJournal("SccDiff").at(0).flags, kSccDiffByChecksum);
  // The report returns before the user has read it, so Scc_Diff has to ask and wait for the
  // answer. The quick comparison above has no answer queued because it asks nothing.
  ExpectMessage("Click OK when you have finished");
  EXPECT_EQ(Scc_Diff(session(), TestPath("a.txt").c_str(), true, false), SccDiffResult::Same);
}

TEST_F(ProviderFiles, AListingHoldsOnlyTheFilesDirectlyInItsFolders) {
  // The name website.kwt begins like the folder web without being in it, and logo.png lies one
  // folder deeper; a plain prefix test would list both.
  for (const char* name : {"web\\index.html", "web\\site.KWT", "web\\images\\logo.png", "website.kwt"})
    scc_.Colleague("bob").Add(name);
  // The folder itself, with and without a separator, and a path that climbs out with mixed slashes
  // must be dropped from what the provider reports.
  host::SetProviderOptions(
      {.strayFiles = {TestPath("web"), TestPath("web\\"), TestPath("web\\../../boot.ini")}});
  Open();
  EXPECT_THAT(List({TestPath("WEB")}).value(), UnorderedElementsAre("web\\index.html", "web\\site.KWT"));
  EXPECT_THAT(List({TestPath("web"), TestPath("web\\images")}, ".png").value(),
              ElementsAre("web\\images\\logo.png"));

  ForEveryFault(CallKind::Allocation, [&](Fault& fault) {
    const auto files = fault.During([&] { return List({TestPath("web")}); });
    // When memory runs out the listing may fail as a whole, but one that comes back holds both
    // files, not a part of them.
    EXPECT_TRUE(!files || files->size() == 2);
  });
  host::SetProviderResult("SccPopulateList", SccResult::AccessFailure);
  EXPECT_FALSE(List({TestPath("web")}));
  EXPECT_THAT(scc_.TakeLog(), HasSubstr("Non Specific Error performing SccPopulateList()"));
  manager().Terminate();
  EXPECT_FALSE(List({TestPath("web")}));
}

TEST_F(ProviderFiles, ACaseSensitiveProviderGetsFoldersInTheirRealCase) {
  SetSccProfile("scccasesensitive", 1);
  MakeFolder("Known\\Src");
  Open();
  // Made after connecting, so folder names gathered at that time cannot suffice. W_main.srw does
  // not exist, and its spelling stays as given.
  MakeFolder("Later\\SubFolder");
  for (const std::string folder : {"Known\\Src\\", "Later\\SubFolder\\"})
    EXPECT_EQ(manager().RealCaseName(ToLower(TestPath(folder)) + "W_main.srw"),
              TestPath(folder + "W_main.srw"));

  char real[MAX_PATH];
  for (const char* unknown : {"bare.srw", "c:\\No Such Folder\\a.srw"}) {
    // A name that cannot be resolved gives E_FAIL but still arrives in the buffer, unchanged.
    EXPECT_EQ(manager().GetCaseSensitiveFileName(unknown, real), E_FAIL);
    EXPECT_STREQ(real, unknown);
  }
}

TEST_F(ProviderFiles, TheProvidersTextsAndOptionsReachTheUser) {
  host::SetProviderOptions({.commandsWithOptions = {SccCommand::Checkin, SccCommand::Diff}});
  Open();
  scc_.TakeLog();
  // The percent signs must come through literally and not as formatting. The null text with type 9
  // gives an empty label and an empty text, and leaves the status bar as it was.
  host::SendProviderText(" 50% of %s done\r\n", SccMessageType::Status);
  host::SendProviderText(nullptr, SccMessageType{9});
  EXPECT_EQ(scc_.TakeLog(), "Folder Archive Status: 50% of %s done\r\nFolder Archive : \r\n");
  EXPECT_EQ(StatusText(), "Folder Archive Status: 50% of %s done");

  for (const SccCommand command : {SccCommand::Checkin, SccCommand::Diff, SccCommand::Get, SccCommand{34}})
    EXPECT_EQ(Scc_HasAdvancedOptions(session(), command), command == SccCommand::Checkin);
  void* options = nullptr;
  EXPECT_TRUE(Scc_ShowAdvancedOptions(session(), SccCommand::Checkin, &options));
  EXPECT_NE(options, nullptr);
}

}  // namespace
