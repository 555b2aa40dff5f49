#include "library/transfer/entry_export.h"
#include "scc/operations/text_comparison.h"
#include "tests/scc/operations_test.h"

namespace {

constexpr SccStatus kSame = kSccControlled;
constexpr SccStatus kDifferent = kSccControlled | kSccOutOfDate;
constexpr SccStatus kUndecided = kSccControlled | kSccDiffNotDone;
constexpr char kEntry[] = "w_a.srw";

TEST(TextComparison, IgnoresBlanksWithinABlockAndASmallDifferenceOfSize) {
  const std::string block(5000, 'x');
  const std::tuple<std::string, std::string, bool> cases[] = {
      {"ab", "a  b", true},
      {"a\nb\nc\n", "a\r\nb\r\nc\r\n", true},
      {"", "   ", true},
      {"ab      ", "ab", false},
      {"", "a", false},
      {"ab", "ab\r\nc", false},
      {"abc", "ab", false},
      {block + "a b", block + "ab", true},
      {block + "a", block + "b", false},
      {block, block + "\r\nc", false},
      {" " + block, block + " ", false},
  };
  for (const auto& [file, text, isSame] : cases)
    EXPECT_EQ(HoldsExportText(file, text), isSame) << file.size() << ": " << file.substr(0, 10);
}

/// The entry "w_a.srw" is in the library, in the archive and in the local folder, all alike.
class Difference : public OperationsTest {
 protected:
  Difference() {
    Connect({.reportsOutOfDate = true});
    SetEntry("first");
    scc_.Self().Add(kEntry, Lib_ExportEntryText(LibraryFile(pool(), library_), kEntry).value());
  }

  void SetEntry(const std::string& source) { PutEntries(library_, {{kEntry, source}}); }

  /// The folder holds the names it held, and beside them only temporaries that a write left where every
  /// later call failed, so that nothing could delete them; those are taken away.
  void ExpectNamesLeftBy(const Fault& fault, const std::vector<std::string>& names) {
    for (const std::string& name : FileNames()) {
      if (std::ranges::count(names, name) != 0) continue;
      EXPECT_TRUE(fault.persists() && name.starts_with("~kw")) << name << " is left";
      RemoveFile(TestPath(name));
    }
    EXPECT_EQ(FileNames(), names);
  }

  SccStatus Decide(UINT strategy, const char* entry = kEntry) {
    SccStatus status = kUndecided;
    manager().InvalidateStatus(file_.c_str());
    const HRESULT result =
        operations().DIFF2002(file_.c_str(), library_.c_str(), entry, strategy, &status, nullptr);
    EXPECT_EQ(FAILED(result), (status & kSccDiffNotDone) != 0);
    return status;
  }

  void Refresh() {
    manager().refresh().Queue({file_, library_, kEntry});
    FinishRefresh();
  }

  std::string RecordedVersion() {
    char version[MAX_PATH];
    vm_LibEntryGetSccVersion(pool(), library_.c_str(), kEntry, version);
    return version;
  }

  const std::string library_ = TestPath("app.kwl");
  const std::string file_ = TestPath(kEntry);
};

TEST_F(Difference, ByTheProvidersFlagAndByVersion) {
  EXPECT_EQ(Decide(kSccDiffOutOfDateFlag), kUndecided);
  EXPECT_EQ(Decide(kSccDiffVersionNumber), kUndecided);
  manager().SetRefreshStatus(file_.c_str(), kSccControlled, "1.1");
  EXPECT_EQ(Decide(kSccDiffVersionNumber), kSame);

  scc_.Colleague("bob").CheckIn(kEntry, "second");
  host::SetProviderOptions({.reportsOutOfDate = false});
  EXPECT_EQ(Decide(kSccDiffVersionNumber), kDifferent);
  host::SetProviderOptions({.reportsOutOfDate = true});
  EXPECT_EQ(Decide(kSccDiffOutOfDateFlag | kSccDiffTempVsLocal), kDifferent);

  for (const UINT strategy : {kSccDiffOutOfDateFlag, kSccDiffVersionNumber})
    EXPECT_EQ(Fault(CallKind::Provider, 1).During([&] { return Decide(strategy | kSccDiffTempVsLocal); }),
              kSccInvalid);
}

TEST_F(Difference, ByTheLocalFile) {
  constexpr UINT kTrusting = kSccDiffTempVsLocal | kSccDiffOutOfDateFlag;
  EXPECT_EQ(Decide(kSccDiffTempVsLocal), kSame);
  EXPECT_EQ(Decide(kTrusting, "w_missing.srw"), kUndecided);
  {
    const KernelHandle lock(CreateFileA(file_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_EQ(Decide(kTrusting), kUndecided);
  }
  SetEntry("fir5t");
  EXPECT_EQ(Decide(kTrusting), kDifferent);
  SccStatus status = kSccControlled;
  EXPECT_EQ(operations().CompareEntryWithFile(library_.c_str(), kEntry, file_.c_str(), &status), S_OK);
  EXPECT_EQ(status, kDifferent);

  RemoveFile(file_);
  EXPECT_EQ(Decide(kSccDiffTempVsLocal), kUndecided);
  EXPECT_EQ(Decide(kTrusting), kSame);
  EXPECT_EQ(Decide(kTrusting | kSccDiffProvider), kDifferent);
}

TEST_F(Difference, ByTheProviderLeavesTheLocalFileAsItWas) {
  for (const std::optional<std::string>& local : {std::optional<std::string>(), {"edited by hand"}}) {
    for (const bool isReadOnly : {false, true}) {
      RemoveFile(file_);
      if (local) SetReadOnly(MakeFile(file_, *local), isReadOnly);
      const auto namesBefore = FileNames();
      for (const auto& [source, status] : {std::pair("first", kSame), {"second", kDifferent}}) {
        SetEntry(source);
        EXPECT_EQ(Decide(kSccDiffProvider), status);
        EXPECT_EQ(FileText(file_), local);
        EXPECT_EQ(IsReadOnly(file_), local && isReadOnly);
        EXPECT_EQ(FileNames(), namesBefore);
      }
    }
  }
  EXPECT_EQ(Decide(kSccDiffProvider, "w_missing.srw"), kUndecided);
  EXPECT_THAT(scc_.TakeLog(), HasSubstr("Unable to read KWL source for  " + library_ + "(w_missing.srw)"));
}

// Where the local file is missing, the entry's text stands in for it only while the provider compares.
TEST_F(Difference, ByTheProviderLeavesNoFileWhereThereWasNone) {
  SetEntry("second");
  RemoveFile(file_);
  for (const bool withDiff : {true, false}) {
    for (const char* deletesGenerated : {"1", "0"}) {
      SCOPED_TRACE(Format("diff %d, DelGenFiles %s", withDiff, deletesGenerated));
      host::ProviderOptions options{.reportsOutOfDate = true};
      if (!withDiff) options.capabilities &= ~kSccCapDiff;
      SetSetting("DelGenFiles", deletesGenerated);
      Connect(options);
      const auto namesBefore = FileNames();

      EXPECT_EQ(Decide(kSccDiffProvider), withDiff ? kDifferent : kUndecided);

      EXPECT_EQ(FileText(file_), std::nullopt);
      EXPECT_EQ(FileNames(), namesBefore);
    }
  }
}

TEST_F(Difference, NoFailureLosesTheLocalFileOrLetsItDecideForTheEntry) {
  const auto archived = FileText(file_);
  SetEntry("second");
  const auto names = FileNames();
  const auto story = [&](Fault& fault) {
    EXPECT_THAT(fault.During([&] { return Decide(kSccDiffProvider); }),
                testing::AnyOf(kDifferent, kUndecided));
    // A file that a disk failing on kept from coming back waits where the pane says, for the next comparison.
    if (fault.kind() == CallKind::File && fault.mode() != FaultMode::OneCall) Decide(kSccDiffProvider);
    EXPECT_EQ(FileText(file_), archived);
    ExpectNamesLeftBy(fault, names);
  };
  for (const CallKind kind : {CallKind::File, CallKind::Library, CallKind::Provider})
    ForEveryFault(kind, story);
}

/// The comparison puts the entry's text in the local file's place while the disk's calls fail from one on and
/// go on failing: the local file keeps its content, or the output pane names where it waits; and the next
/// comparison, once the disk works again, puts it back.
TEST_F(Difference, ALocalFileThatCannotComeBackIsNamedAndTheNextComparisonPutsItBack) {
  const auto archived = FileText(file_);
  SetEntry("second");
  const auto names = FileNames();
  ForEveryFault(CallKind::File, {FaultMode::Persistent, FaultMode::LostShare}, [&](Fault& fault) {
    const std::size_t shownBefore = OutputLines("Source Control").size();
    fault.During([&] { return Decide(kSccDiffProvider); });
    const std::vector<std::string> shown = OutputLines("Source Control");
    if (FileText(file_) != archived) {
      const std::string said = "Unable to restore " + file_ + " after the comparison.  Its content is in ";
      const auto line = std::find_if(shown.begin() + static_cast<std::ptrdiff_t>(shownBefore), shown.end(),
                                     [&](const std::string& text) { return text.starts_with(said); });
      ASSERT_NE(line, shown.end()) << "the local file is lost unsaid";
      EXPECT_EQ(FileText(line->substr(said.size())), archived);
    }
    Decide(kSccDiffProvider);
    EXPECT_EQ(FileText(file_), archived);
    ExpectNamesLeftBy(fault, names);
    scc_.TakeLog();
  });
}

// A file that the failing disk never let go aside stays the user's: emptied or rewritten afterwards, it is
// not taken for what the comparison left in its place.
TEST_F(Difference, AFileThatNeverWentAsideIsNotTakenForTheComparisonsOwn) {
  const auto archived = FileText(file_);
  SetEntry("second");
  ForEveryFault(CallKind::File, {FaultMode::Persistent, FaultMode::LostShare}, [&](Fault& fault) {
    fault.During([&] { return Decide(kSccDiffProvider); });
    const DWORD attributes = GetFileAttributesA(file_.c_str());
    SetFileAttributesA(file_.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(WriteWholeFile(file_, ""));
    SetFileAttributesA(file_.c_str(), attributes);
    Decide(kSccDiffProvider);
    const auto now = FileText(file_);
    ASSERT_TRUE(now.has_value()) << "the local file is lost";
    EXPECT_TRUE(now->empty() || now == archived) << *now;
    SetFileAttributesA(file_.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(WriteWholeFile(file_, *archived));
    SetFileAttributesA(file_.c_str(), attributes);
    scc_.TakeLog();
  });
}

TEST_F(Difference, OfAGeneratedFileDeletesItAndTellsOfADeleteOnlyWhereTheFileStays) {
  SetSetting("DelGenFiles", "1");
  Connect({.reportsOutOfDate = true});
  ForEveryFault(CallKind::File, [&](Fault& fault) {
    const std::string generated = MakeFile("generated.srw", "first");
    const std::size_t lines = OutputLines("Source Control").size();
    fault.During([&] { return operations().SccDiffFile(generated.c_str(), TRUE, FALSE); });
    const auto all = OutputLines("Source Control");
    const std::vector<std::string> said(all.begin() + lines, all.end());
    const bool toldOfDelete = std::ranges::any_of(
        said, [](const std::string& line) { return line.find("DeleteFile") != std::string::npos; });
    // A delete that reported failure on a disk that cannot tell may have been made: it is told all the same,
    // as a file that stays must never go unsaid.
    if (fault.blinds() && fault.happened())
      EXPECT_TRUE(toldOfDelete || !PathExists(generated)) << testing::PrintToString(said);
    else
      EXPECT_EQ(toldOfDelete, PathExists(generated)) << testing::PrintToString(said);
    RemoveFile(generated);
  });
}

TEST_F(Difference, ARefreshRecordsTheRevisionOnlyOfAnEntryThatItProvedCurrent) {
  RemoveFile(file_);
  MakeFile(file_, "fetched by a command");
  {
    const SccLocalFilesClaim command;
    Refresh();
    EXPECT_THAT(host::TakeProviderJournal("SccDiff"), IsEmpty());
    EXPECT_EQ(Cached(kEntry), std::to_string(kUndecided));
  }

  SetEntry("second");
  Refresh();
  EXPECT_EQ(Cached(kEntry), std::to_string(kDifferent));
  EXPECT_EQ(RecordedVersion(), "");

  SetEntry("first");
  Refresh();
  EXPECT_EQ(Cached(kEntry), "1 1.1");
  EXPECT_EQ(RecordedVersion(), "1.1");
  EXPECT_EQ(FileText(file_), "fetched by a command");
}

// A store may fail to record the revision, or record it and report a failure: the cache holds the revision
// that the library holds. Where the library cannot be read back either, the cache holds none, and the next
// refresh caches the one that the library holds.
TEST_F(Difference, ARefreshCachesTheRevisionThatTheLibraryRecordedWhateverTheStoreReported) {
  RemoveFile(file_);
  const auto cached = [&] {
    const auto status = manager().statuses().Find(file_);
    return status ? status->version : "";
  };
  ForEveryFault(CallKind::Library, [&](Fault& fault) {
    vm_LibEntryClearSccVersion(pool(), library_.c_str(), kEntry);
    manager().statuses().Clear();
    fault.During([&] { Refresh(); });
    if (fault.persists())
      EXPECT_THAT(cached(), testing::AnyOf(RecordedVersion(), "")) << Cached(kEntry);
    else
      EXPECT_EQ(cached(), RecordedVersion()) << Cached(kEntry);
    Refresh();
    EXPECT_EQ(cached(), RecordedVersion()) << Cached(kEntry);
  });
}

TEST_F(Difference, OfAFileIsRememberedOnlyWhenTheProviderDecided) {
  const auto differs = [&] { return operations().SccDiffFile(file_.c_str(), FALSE, TRUE); };
  scc_.Colleague("bob").CheckIn(kEntry, "second");
  manager().SetRefreshStatus(file_.c_str(), kUndecided, nullptr);
  host::SetProviderResult("SccDiff", SccResult::AccessFailure);

  EXPECT_EQ(differs(), E_FAIL);
  EXPECT_EQ(differs(), S_FALSE);
  EXPECT_EQ(differs(), S_FALSE);
  EXPECT_THAT(TakeProviderCalls(), ElementsAre("SccDiff", "SccDiff"));
}

}  // namespace
