/*
 * Checks which status queries go to the provider and which are answered from the cache, and what
 * becomes of both when a query fails. The query flags steer this, so the tests vary them and
 * compare the returned statuses, the cache content and the journal of provider calls. The journal
 * is emptied whenever it is taken, so a count covers the calls since the last take.
 */
#include "tests/scc/operations_test.h"

namespace {

constexpr UINT kAskAndStore = kSccQueryAskProvider | kSccQueryUpdateCache;
constexpr SccStatus kOpen = kSccControlled | kSccDiffNotDone;
// Adds up to 4099, the number in the cached texts below.
constexpr SccStatus kMine = kSccControlled | kSccCheckedOut | kSccOutByUser;
constexpr SccStatus kOutOfDate = kSccControlled | kSccOutOfDate;

class StatusQuery : public OperationsTest {
 protected:
  std::vector<SccStatus> Statuses(const NameArray& files, UINT query, HRESULT expected = S_OK) {
    std::vector<SccStatus> statuses(files.count());
    EXPECT_EQ(operations().Status2002(files.count(), files.data(), query, statuses.data(), nullptr, nullptr),
              expected);
    return statuses;
  }
};

TEST_F(StatusQuery, AsksTheProviderOnlyForWhatTheCacheLacks) {
  Connect({.reportsOutOfDate = true});
  Archived({"same", "old"});
  scc_.Colleague("bob").CheckIn("old", "second");
  const NameArray files = Paths({"same", "old", "stranger"});

  // Without kSccQueryUpdateCache the answers are not stored, so the next query has to ask again.
  EXPECT_THAT(Statuses(files, kSccQueryAskProvider | kSccQueryNeverOutOfDate), ElementsAre(1, 1, 0));
  EXPECT_EQ(host::TakeProviderJournal().size(), 2u);
  EXPECT_EQ(Cached("same"), "unknown");

  EXPECT_THAT(Statuses(files, kSccQueryUpdateCache), ElementsAre(kOpen, kOutOfDate, 0));
  EXPECT_EQ(host::TakeProviderJournal().size(), 3u);
  // One stale entry costs one call; the other two files come from the cache.
  manager().InvalidateStatus(files.data()[1]);
  EXPECT_THAT(Statuses(files, 0), ElementsAre(kOpen, kOutOfDate, 0));
  EXPECT_EQ(host::TakeProviderJournal().size(), 1u);
}

TEST_F(StatusQuery, AnswersFromTheCacheWhileRefreshingOrOffline) {
  Connect();
  const NameArray file = Archived({"a"});
  {
    // While the hold lives the manager counts as refreshing, and the provider is not asked unless
    // kSccQueryDuringRefresh is given.
    const SccRefreshHold refreshing(&manager());
    EXPECT_THAT(Statuses(file, kAskAndStore, kSccStatusUnknown), ElementsAre(0));
    EXPECT_THAT(TakeProviderCalls(), IsEmpty());
    EXPECT_THAT(Statuses(file, kSccQueryDuringRefresh), ElementsAre(kOpen));
  }
  FinishRefresh();
  EXPECT_EQ(Cached("a"), "1 1.1");

  manager().Terminate();
  Statuses(file, 0, E_FAIL);
  // A provider that fails to start leaves the manager offline. One known file among those asked
  // makes the query succeed, with 0 for b; b alone gives kSccStatusUnknown.
  host::SetProviderResult("SccInitialize", SccResult::InitializeFailed);
  manager().Initialize();
  EXPECT_THAT(Statuses(Paths({"a", "b"}), kAskAndStore), ElementsAre(1, 0));
  Statuses(Paths({"b"}), kAskAndStore, kSccStatusUnknown);
}

TEST_F(StatusQuery, AFailedBatchIsInvalidAndLeavesTheCacheAsItWas) {
  Connect();
  const NameArray files = Archived({"a", "b", "c"});
  const auto query = [&](int way, SccStatus* statuses) {
    RevisionRequest request(pool(), 3);
    switch (way) {
      case 0: return operations().Status2002(3, files.data(), kAskAndStore, statuses, nullptr, nullptr);
      case 1:
        return operations().StatusAndDiff2002(3, files.data(), nullptr, nullptr, kAskAndStore,
                                              kSccDiffConfigured, statuses, nullptr);
      case 2: return operations().SccQueryInfoBatch(3, files.data(), statuses);
      default: return operations().SccQueryInfoEx(3, files.data(), statuses, request.block());
    }
  };
  for (int way = 0; way < 4; ++way) {
    for (const unsigned batch : {1, 2}) {
      SCOPED_TRACE(Format("way %d, batch %u", way, batch));
      // Set anew for each pass, since a batch that succeeds may overwrite its entries.
      for (const std::string& file : files.names()) manager().SetRefreshStatus(file.c_str(), kMine, "1.1");
      SccStatus statuses[3] = {};
      EXPECT_TRUE(FAILED(Fault(CallKind::Provider, batch).During([&] { return query(way, statuses); })));
      // The first file belongs to the first batch and the third to the second, so only the one
      // whose batch failed may turn invalid.
      EXPECT_EQ(statuses[0] == kSccInvalid, batch == 1);
      EXPECT_EQ(statuses[2] == kSccInvalid, batch == 2);
      EXPECT_EQ(Cached(batch == 1 ? "a" : "c"), "4099 1.1");
    }
  }
  EXPECT_THAT(scc_.TakeLog(), HasSubstr("ERROR Status2002. SccQueryInfo RC=-8"));

  // The last pass failed the batch of c, so c still holds kMine and is answered from the cache.
  // The stale a needs the provider, whose project is closed by then.
  manager().InvalidateStatus(files.data()[0]);
  manager().provider()->Scc_CloseProject();
  EXPECT_THAT(Statuses(Paths({"a", "c"}), kSccQueryNeverOutOfDate, E_FAIL), ElementsAre(kSccInvalid, kMine));
}

TEST_F(StatusQuery, ComparesRevisionsOfAnyLength) {
  Connect();
  const NameArray file = Archived({"a"});
  const std::string longRevision(1000, '7');
  // Without a recorded revision the difference stays open, and the long one is cut to 259
  // characters. 1.4a and 1.4A count as equal. 1.4 against 1.5 is out of date, and the revision
  // handed back is then the recorded 1.4.
  const struct {
    const char *recorded, *reported;
    SccStatus status;
    std::string revision;
  } cases[] = {
      {nullptr, longRevision.c_str(), kOpen, longRevision.substr(0, 259)},
      {"1.4a", "1.4A", kSccControlled, "1.4A"},
      {"1.4", "1.5", kOutOfDate, "1.4"},
  };
  for (const auto& row : cases) {
    manager().SetRefreshStatus(file.data()[0], kSccControlled, row.recorded);
    host::SetProviderOptions({.editRecord = [&](auto& record) { record.revision = row.reported; }});
    const auto version = MakeInPool<char>(pool(), kSccVersionSize);
    const auto revision = MakeInPool<char>(pool(), kSccVersionSize);
    char *versions[] = {version.get()}, *revisions[] = {revision.get()};
    SccStatus status;
    operations().Status2002(1, file.data(), kAskAndStore | kSccQueryCompareVersions, &status, versions,
                            revisions);
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(version.get(), TextOf(row.recorded));
    EXPECT_EQ(revision.get(), row.revision);
  }
}

TEST_F(StatusQuery, KeepsTheCachedStatusOfOwnCheckoutsWhereTheProviderMisreportsThem) {
  Connect({}, "SCC - Jalindi Igloo");
  const NameArray files = Archived({"known", "unknown"});
  for (const char* name : {"known", "unknown"}) scc_.Self().CheckOut(name);
  // Cached as not checked out although it is, so the kSccControlled expected below can only come
  // from the cache. The other file has no entry and gets the provider's answer.
  manager().SetRefreshStatus(files.data()[0], kSccControlled, nullptr);
  SccStatus statuses[2];
  operations().StatusAndDiff2002(2, files.data(), nullptr, nullptr, kAskAndStore, kSccDiffProvider, statuses,
                                 nullptr);
  EXPECT_THAT(statuses, ElementsAre(kSccControlled, kMine));
  EXPECT_EQ(Cached("known"), "1");
  EXPECT_THAT(TakeProviderCalls(), ElementsAre("SccQueryInfo"));
}

}  // namespace
