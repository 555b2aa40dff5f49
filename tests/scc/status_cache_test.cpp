/*
 * Checks the statuses and versions that the manager keeps for files, the offline cache file they
 * are saved to, and the batch comparison of library entries with the archive. Entries go in
 * through Store and are read back with Freshness, which gives the answer code, or Cached, which
 * gives the content even when it is stale. Saving writes test.kwc beside the workspace, and
 * opening the workspace again reads it. The comparison tests read their outcome from the records
 * they passed in.
 */
#include "base/collection.h"
#include "base/files.h"
#include "library/file_records.h"
#include "platform/vm_library.h"
#include "scc/status/cache_file.h"
#include "tests/scc/scc_test.h"

namespace {

class StatusCache : public SccTest {
 protected:
  HRESULT Store(const std::string& name, SccStatus status, const char* version = nullptr) {
    return manager().SetRefreshStatus(TestPath(name).c_str(), status, version);
  }

  HRESULT Freshness(const std::string& name) {
    SccStatus status = 0;
    return manager().GetStatus(TestPath(name).c_str(), &status, nullptr);
  }
};

TEST_F(StatusCache, AnswersWhileAStatusIsFresh) {
  constexpr int kNoon = 1'043'928'000, kMinute = 60, kDay = 24 * 60 * kMinute;
  Open();
  EXPECT_EQ(Freshness("a.txt"), kSccStatusUnknown);
  host::host_SetClock(kNoon);
  Store("A.txt", kSccControlled);

  // Five minutes old is still fresh, six is not. A day and one minute would look like one minute
  // to a check of the time of day alone, and a negative age, from a clock set back, counts as too
  // old.
  const std::pair<int, HRESULT> ages[] = {{5 * kMinute, S_OK},
                                          {6 * kMinute, kSccStatusTooOld},
                                          {kDay + kMinute, kSccStatusTooOld},
                                          {-kMinute, kSccStatusTooOld}};
  for (const auto& [age, result] : ages) {
    host::host_SetClock(kNoon + age);
    EXPECT_EQ(Freshness("a.TXT"), result) << age;
  }

  Store("a.txt", kSccControlled);
  // Invalidating changes the answer code but keeps the status in the cache.
  EXPECT_EQ(manager().InvalidateStatus(TestPath("a.txt").c_str()), S_OK);
  EXPECT_EQ(Freshness("a.txt"), kSccStatusStale);
  EXPECT_EQ(Cached("a.txt"), "1");
}

TEST_F(StatusCache, KeepsAVersionUntilTheFileLeavesTheArchive) {
  struct Step {
    SccStatus status;
    const char* version;
    const char* cached;
  };
  // A null version keeps the known one, so status 3 after version 1.4 gives "3 1.4". kSccInvalid
  // is refused and changes nothing. kSccDeleted and 0 drop the version, and 0x21 reads back as 33.
  const Step steps[] = {{1, "1.4", "1 1.4"},        {3, nullptr, "3 1.4"},
                        {kSccInvalid, "", "3 1.4"}, {kSccInvalid, "9.9", "3 1.4"},
                        {kSccDeleted, "", "64"},    {0x21, "1.5", "33 1.5"},
                        {0, nullptr, "0"}};
  SetSccProfile("sccloglevel", 3);
  Open();
  for (const auto& [status, version, cached] : steps) {
    EXPECT_EQ(Store("a.txt", status, version), status == kSccInvalid ? E_FAIL : S_OK);
    EXPECT_EQ(Cached("a.txt"), cached);
  }
  EXPECT_THAT(scc_.TakeLog(), AllOf(HasSubstr("a.txt Status: 33 (CONTROLLED | OUTOFDATE)  Version: 1.5\r\n"),
                                    HasSubstr("a.txt Status: 3 (CONTROLLED | CHECKED OUT)\r\n"),
                                    HasSubstr("a.txt Status: 0 (NOT CONTROLLED)  Version: NULL\r\n")));

  Store("a.txt", 1, std::string(5000, 'v').c_str());
  // The '#' sits just past the buffer. The 5000 letters must be cut to kSccVersionSize - 1 plus
  // the terminator and leave it in place.
  std::string version(kSccVersionSize + 1, '#');
  SccStatus status = 0;
  manager().PeekStatus(TestPath("a.txt").c_str(), &status, version.data());
  EXPECT_EQ(version, std::string(kSccVersionSize - 1, 'v') + '\0' + '#');
}

TEST_F(StatusCache, SavesOnlyWhatReadsBackAsItWas) {
  Open();
  Store("W_Main.srw", 3, "1.4");
  // The same file in other letters: the status becomes 1, while version 1.4 and the first spelling
  // stay.
  Store("w_main.srw", 1);
  // Written whole, this version would add a line for c:\forged.txt, so it is cut at the line
  // break. Its comma does no harm, as the version is the last field.
  Store("notes.txt", 1, "2,beta\r\nc:\\forged.txt,4099");
  // A comma in the path would be read as the end of the path, so this file is not saved; nor is
  // the workspace file itself, even in other letters.
  Store("a,b.txt", 1);
  Store("test.KWW", 1);
  SetReadOnly(MakeFile("test.kwc", "old"), true);
  EXPECT_EQ(manager().UpdateOfflineStatusCache(0, 1), S_OK);
  EXPECT_EQ(FileText("test.kwc"), TestPath("W_Main.srw,1,1.4\r\n") + TestPath("notes.txt,1,2,beta\r\n"));

  Open();
  EXPECT_EQ(Cached("notes.txt"), "1 2,beta");
  EXPECT_EQ(Cached("w_main.srw"), "1") << "online, an entry's version comes from its library";
}

// Enough files for the table to grow many times and to keep their names in more than one block.
TEST_F(StatusCache, KnowsEveryFileOfALargeTableAsItWasFirstSpelled) {
  constexpr int kFiles = 2'000;
  Open();
  std::string saved;
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = Format("Library%d\\W_Window%d.srw", i / 100, i);
    Store(name, kSccControlled, std::to_string(i).c_str());
    saved += TestPath(name) + Format(",%d,%d\r\n", kSccControlled, i);
  }
  for (int i = 0; i < kFiles; ++i)
    ASSERT_EQ(Cached(Format("library%d\\w_window%d.SRW", i / 100, i)), Format("%d %d", kSccControlled, i));
  EXPECT_EQ(manager().UpdateOfflineStatusCache(0, 1), S_OK);
  EXPECT_EQ(FileText("test.kwc"), saved);
}

TEST_F(StatusCache, AFailedSaveKeepsTheOldFile) {
  Open();
  Store("a.txt", 1);
  const std::string saved = TestPath("a.txt,1\r\n");
  // Where every later call fails, a file that holds only part of the new cache may stay, as nothing can
  // delete it; where the disk cannot tell, a save that reported failure may have been made. Saving again
  // once the fault is over finishes.
  ForEveryFault(CallKind::File, [&](Fault& fault) {
    MakeFile("test.kwc", "old");
    const HRESULT result = fault.During([&] { return manager().UpdateOfflineStatusCache(0, 1); });
    const auto text = FileText("test.kwc");
    EXPECT_TRUE(text == (result == S_OK ? saved : "old") || (fault.blinds() && text == saved)) << *text;
    // A temporary file may be left only by a lasting fault, and must hold the beginning of the new
    // cache. It is removed so that the next fault starts from the same folder.
    for (const std::string& name : FileNames()) {
      if (name == "app.kwl" || name == "app.kwt" || name == "test.kwc" || name == "test.kww") continue;
      EXPECT_TRUE(fault.persists() && name.starts_with("~kw")) << name << " is left";
      EXPECT_TRUE(saved.starts_with(FileText(name).value_or("?"))) << name << " holds " << *FileText(name);
      RemoveFile(TestPath(name));
    }
    if (result == S_OK) return;
    EXPECT_EQ(manager().UpdateOfflineStatusCache(0, 1), S_OK);
    EXPECT_EQ(FileText("test.kwc"), saved);
    EXPECT_THAT(FileNames(), ElementsAre("app.kwl", "app.kwt", "test.kwc", "test.kww"));
  });
}

TEST(CacheFile, LosesOnlyTheLinesThatAreCutOrDamaged) {
  const std::string text = "d:\\a.srw,4099,1.14\r\nd:\\b.txt,-1\n\nd:\\c.txt,1,2,x\r\n";
  const std::vector<CacheLine> lines = {
      {"d:\\a.srw", 4099, "1.14"}, {"d:\\b.txt", -1}, {"d:\\c.txt", 1, "2,x"}};
  EXPECT_EQ(ParseCacheFile(text), lines);

  // A line cut short must be lost, not read as something shorter: "1.1" out of "1.14" would be a
  // wrong version.
  for (std::size_t i = 0; i < text.size(); ++i) {
    EXPECT_THAT(ParseCacheFile(std::string_view(text).substr(0, i)), testing::IsSubsetOf(lines)) << i;
    for (const char damage : {'\0', ',', '\n', '\xff'}) {
      const std::string damaged = std::string(text).replace(i, 1, 1, damage);
      const auto read = ParseCacheFile(damaged);
      // One damaged byte spoils two lines at most, by joining them, so one of the three is left. A
      // comma may still form a different valid line, as "1,14" from "1.14"; a null byte may not.
      EXPECT_GE(std::ranges::count_if(read, [&](auto& line) { return std::ranges::count(lines, line); }), 1)
          << i;
      if (damage == '\0') {
        EXPECT_THAT(read, testing::IsSubsetOf(lines)) << i;
      }
    }
  }
}

class BatchComparison : public SccTest {
 protected:
  BatchComparison() {
    // Two files to a batch, so the three records go as two and one.
    SetSccProfile("sccmaxarraysize", 2);
    MakeLibrary("app.kwl", {{"w_old.srw", "old"}, {"w_same.srw", "same"}, {"w_last.srw", "same"}});
    for (const char* name : {"w_old.srw", "w_same.srw", "w_last.srw"}) {
      scc_.Colleague("bob").Add(name);
      vm_LibEntrySetSccVersion(pool(), library_.c_str(), name, "1.1");
      records_.Add(name, library_, TestPath(name), SccFileRecord::kImport);
    }
    // Raises the archive to 1.2 while the library still records 1.1.
    scc_.Colleague("bob").CheckIn("w_old.srw", "new");
  }

  HRESULT Compare() {
    UB_InterfacePtr<IUB_Collection> libraries;
    vm_CollectionCreate(libraries.put());
    libraries->Add(UB_MakeString(library_).get());
    return manager().BatchDiff(records_.get(), libraries.get(), kSccSkipCurrentFiles);
  }

  /// Each as its status, its flags and its version.
  std::vector<std::string> Results() const {
    std::vector<std::string> results;
    for (const SccFileRecord* record : records_.records())
      results.push_back(
          Format("%lx %x %s", record->status, record->flags, std::string(TextOf(record->version))));
    return results;
  }

  const std::string library_ = TestPath("app.kwl");
  SccFileList records_{pool()};
};

TEST_F(BatchComparison, ImportsOnlyWhatHasAnotherRevision) {
  Open();
  EXPECT_EQ(Compare(), S_OK);
  // Status 21 in hex is controlled and out of date. The lowest flag stays where an import is
  // needed and is cleared where the revisions agree.
  EXPECT_THAT(Results(), ElementsAre("21 11 1.2", "1 10 1.1", "1 10 1.1"));
}

TEST_F(BatchComparison, LeavesAFailedBatchUndecidedAndGoesOn) {
  Open();
  host::SetProviderResult("SccQueryInfoEx", SccResult::AccessFailure);
  // The result reports the failure although the second batch went through.
  EXPECT_TRUE(FAILED(Compare()));
  EXPECT_THAT(Results(), ElementsAre("8000 1 ", "8000 1 ", "1 10 1.1"));
}

TEST_F(BatchComparison, TrustsTheOutOfDateBitOfAProviderWithoutRevisions) {
  host::SetProviderOptions({.hidden = {"SccQueryInfoEx"}, .reportsOutOfDate = true});
  SetSccProfile("sccdiffstrategy", kSccDiffOutOfDateFlag | kSccDiffTempVsLocal);
  // The client gets a revision that bob then replaces, which is what makes the provider report the
  // file as out of date.
  scc_.Self().client().Get("w_old.srw");
  scc_.Colleague("bob").CheckIn("w_old.srw", "newer");
  Open();
  EXPECT_EQ(Compare(), S_OK);
  EXPECT_THAT(Results(), ElementsAre("21 1 ", "1 0 ", "1 0 "));
}

}  // namespace
