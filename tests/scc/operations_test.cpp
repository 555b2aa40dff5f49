/*
 * Sends file names through the batch operations to a test provider and compares the returned
 * HRESULT, the provider's journal, the archive, the local files and the log. Perform maps an entry
 * point name to its operation, so a table of names can drive many of them with the same checks.
 * Provider answers are set before the call they concern, and taking the journal or the log also
 * empties it for the next check.
 */
#include "tests/scc/operations_test.h"

#include <future>
#include <numeric>

#include "library/file_records.h"
#include "platform/system_services.h"

namespace {

using enum SccResult;

/// An operation that goes in batches, by the name of its entry point.
HRESULT Perform(ISccOperations& operations, const std::string& function, const NameArray& files,
                const char* comment = nullptr, void* options = nullptr, VmList* records = nullptr) {
  const LONG count = files.count();
  const SccNames names = files.data();
  RevisionRequest request(sys_GetEnvironment()->pool, count, records);
  std::vector<LONG> fileFlags(count);
  // Gives each file its index as its flag. With two files to a call the second batch must arrive
  // with flag 2, which shows that the flags advance together with the names.
  std::iota(fileFlags.begin(), fileFlags.end(), 0);
  if (function == "SccGet") return operations.SccGetLatest(count, names, options);
  if (function == "SccAdd") return operations.SccAdd(count, names, comment, options, fileFlags.data());
  if (function == "SccRemove") return operations.SccRemove(count, names, comment, options);
  if (function == "SccCheckout") return operations.SccCheckout(count, names, comment, options);
  if (function == "SccCheckin") return operations.SccCheckin(count, names, comment, options);
  if (function == "SccUncheckout") return operations.SccUncheckout(count, names, options);
  if (function == "SccCheckoutEx")
    return operations.SccCheckoutEx(count, names, comment, options, request.block());
  if (function == "SccCheckinEx")
    return operations.SccCheckinEx(count, names, comment, options, request.block());
  if (function == "SccUncheckoutEx")
    return operations.SccUncheckoutEx(count, names, options, request.block());
  // A mistyped name throws, since a returned error code could pass for the failure that several
  // tests expect.
  throw std::invalid_argument(function);
}

using Operations = OperationsTest;

/// The parameter is the ending of the entry points, and for the extended ones their layout.
class LifeOfFiles : public OperationsTest,
                    public testing::WithParamInterface<std::pair<const char*, bool>> {};

// With two files to a call c.srw travels alone in the second batch, so the checks on it also show
// that the operations go on past the first call.
TEST_P(LifeOfFiles, FromAddingToRemoving) {
  const std::string ex = GetParam().first;
  host::ProviderOptions options{.usesLongLayout = GetParam().second};
  if (ex.empty()) options.hidden = {"SccQueryInfoEx"};
  Connect(options);
  EXPECT_EQ(FetchValue(&operations(), &ISccOperations::ProbeCheckinEx), !ex.empty());
  const NameArray files = Paths({"a.srw", "b.srw", "c.srw"});
  SccFileList records(pool());
  // The records differ from the files in order and case, leave out b.srw and add a stranger, so
  // versions have to be matched by name. After the extended check-out that gives 1.1 for C.SRW,
  // nothing for other.srw and 1.1 for a.srw.
  for (const char* name : {"C.SRW", "other.srw", "a.srw"}) records.Add(name, "", TestPath(name));
  const auto perform = [&](const std::string& function, const char* comment = nullptr) {
    return Perform(operations(), function, files, comment, nullptr, records.get());
  };
  const auto versions = [&] {
    std::string text;
    for (const SccFileRecord* record : records.records()) text.append(TextOf(record->version)).append(";");
    return text;
  };

  for (const std::string& file : files.names()) MakeFile(file, "first");
  ASSERT_EQ(perform("SccAdd", "new"), S_OK);
  EXPECT_THAT(host::TakeProviderJournal("SccAdd"),
              ElementsAre(testing::Field(&host::ProviderCall::flags, 0),
                          testing::Field(&host::ProviderCall::flags, 2)));
  // Puts a fresh status for c.srw into the cache, so that the isStale check can show that the
  // check-out marked it as outdated.
  manager().SetRefreshStatus(files.data()[2], kSccControlled, nullptr);
  ASSERT_EQ(perform("SccCheckout" + ex), S_OK);
  EXPECT_TRUE(IsCheckedOut("c.srw") && !IsReadOnly(TestPath("c.srw")));
  EXPECT_TRUE(manager().statuses().Find(files.data()[2])->isStale);
  EXPECT_EQ(versions(), ex.empty() ? ";;;" : "1.1;;1.1;");

  MakeFile("c.srw", "second");
  ASSERT_EQ(perform("SccCheckin" + ex, "why"), S_OK);
  EXPECT_THAT(InArchive("c.srw").revisions,
              ElementsAre(host::Revision{"alice", "new", "first"}, host::Revision{"alice", "why", "second"}));
  // The text of c.srw alone was edited, so its record moves on to 1.2 while a.srw stays at 1.1.
  EXPECT_EQ(versions(), ex.empty() ? ";;;" : "1.2;;1.1;");

  ASSERT_EQ(perform("SccCheckout" + ex), S_OK);
  MakeFile("c.srw", "a mistake");
  ASSERT_EQ(perform("SccUncheckout" + ex), S_OK);
  EXPECT_EQ(FileText("c.srw"), "second");
  EXPECT_FALSE(IsCheckedOut("c.srw"));

  scc_.Colleague("bob").CheckIn("c.srw", "third");
  ASSERT_EQ(perform("SccGet"), S_OK);
  EXPECT_EQ(FileText("c.srw"), "third");
  ASSERT_EQ(perform("SccRemove"), S_OK);
  EXPECT_THAT(scc_.archive().Files(), IsEmpty());
  EXPECT_THAT(scc_.TakeLog(), Not(HasSubstr("revision information")));
}

INSTANTIATE_TEST_SUITE_P(Operations, LifeOfFiles,
                         testing::Values(std::pair("", true), std::pair("Ex", true), std::pair("Ex", false)));

// Five files make three provider calls of 2, 2 and 1. A failed batch does not stop the others, so
// the journal holds 3 calls, yet the result is E_FAIL even where the last batch went well. A
// cancellation ends the operation at once: cancelled at batch 2, the journal holds 2 calls.
TEST_F(Operations, AFailedOrCancelledBatchIsNeverASuccess) {
  Connect();
  const NameArray files = Paths({"a", "b", "c", "d", "e"});
  for (const char* function : {"SccGet", "SccAdd", "SccRemove", "SccCheckout", "SccCheckin", "SccUncheckout",
                               "SccCheckoutEx", "SccCheckinEx", "SccUncheckoutEx"}) {
    for (const SccResult answer : {AccessFailure, Cancelled}) {
      for (unsigned position = 1; position <= 3; ++position) {
        SCOPED_TRACE(Format("%s answers %ld to batch %u", function, answer, position));
        // Sets the answers to all three calls anew, because a cancelled round leaves answers for
        // batches that were not reached. For position 2 the calls get Ok, the bad answer, Ok.
        for (const unsigned n : {1, 2, 3}) host::SetProviderResult(function, n == position ? answer : Ok, n);
        EXPECT_EQ(Perform(operations(), function, files), answer == Cancelled ? kSccCancelled : E_FAIL);
        EXPECT_EQ(host::TakeProviderJournal().size(), answer == Cancelled ? position : 3);
      }
    }
  }
}

TEST_F(Operations, TellWhyTheyFailed) {
  Connect();
  // The number of files is part of the case because the text can depend on it: a failed add names
  // the file when it is alone, but not when two went in one call. An empty line means that the
  // operation fails without writing to the log.
  const struct {
    const char* function;
    SccResult answer;
    int fileCount;
    std::string line;
  } cases[] = {
      {"SccGet", NoSuchVersion, 2, "The version or date/time given for " + TestPath("a") + " is not valid."},
      {"SccGet", NotSupported, 1, "SccGet() operation is not supported"},
      {"SccGet", ReloadFile, 1, "Non Specific Error performing SccGetLatest()"},
      {"SccCheckout", ProjectNotOpen, 1, "Project " + scc_.archive().folder() + " is not open."},
      {"SccCheckout", Cancelled, 1, ""},
      {"SccCheckin", Cancelled, 1, "SccCheckin() operation was cancelled before completion"},
      {"SccCheckinEx", CheckinConflict, 1, "  could not be checked in because of a conflict"},
      {"SccUncheckoutEx", NotSupported, 1, ""},
      {"SccRemove", NotAuthorized, 1, "User Not Authorized to perform SccRemove()"},
      {"SccAdd", FileExists, 1, "SccAdd() failed because file " + TestPath("a") + " already exists"},
      {"SccAdd", FileExists, 2,
       "SccAdd() failed because file  **Unknown due to batch SCC request**  already exists"},
  };
  for (const auto& [function, answer, fileCount, line] : cases) {
    host::SetProviderResult(function, answer);
    EXPECT_NE(Perform(operations(), function, fileCount == 1 ? Paths({"a"}) : Paths({"a", "b"})), S_OK);
    EXPECT_EQ(scc_.TakeLog(), line.empty() ? "" : line + "\r\n") << function;
  }
}

TEST_F(Operations, SendCommentsOptionsAndNamesAsTheProviderTakesThem) {
  const auto sent = [&](const char* function, void* options = nullptr) {
    Perform(operations(), function, Paths({"mixed\\a"}), "0123456789", options);
    return host::TakeProviderJournal(function).at(0);
  };
  MakeFolder("MiXed");
  // A limit of 4 cuts the ten characters to "0123" on check-out, plain and extended. The check-in
  // comment is not bound by it.
  Connect({.checkoutCommentLength = 4});
  EXPECT_EQ(sent("SccCheckout").comment, "0123");
  EXPECT_EQ(sent("SccCheckoutEx").comment, "0123");
  EXPECT_EQ(sent("SccCheckin").comment, "0123456789");
  EXPECT_EQ(sent("SccCheckin", NoWindowOptions()).options, nullptr);
  EXPECT_EQ(sent("SccGet", NoWindowOptions()).options, NoWindowOptions());

  SetSccProfile("scccasesensitive", 1);
  // With a limit of 0 the provider gets no comment at all, which the journal tells apart from an
  // empty one.
  Connect({.checkoutCommentLength = 0});
  EXPECT_EQ(sent("SccCheckout").comment, std::nullopt);
  EXPECT_THAT(sent("SccCheckoutEx").files, ElementsAre(testing::EndsWith("MiXed\\a")));

  const NameArray files = Paths({"mixed\\a"});
  char** prepared = nullptr;
  ASSERT_EQ(operations().PrepareFileNames(1, files.data(), &prepared), S_OK);
  // The prepared names must outlive the connection: they are read after Terminate and still given
  // back through FreeFileNames with the same count.
  manager().Terminate();
  EXPECT_THAT(prepared[0], testing::EndsWith("MiXed\\a"));
  EXPECT_EQ(operations().FreeFileNames(1, prepared), S_OK);
  EXPECT_EQ(Perform(operations(), "SccCheckout", files), E_FAIL);
}

TEST_F(Operations, ShowHistoryAndPropertiesInOneCallWhenTheProviderCan) {
  Connect();
  const NameArray files = Archived({"a", "b", "c"});
  EXPECT_EQ(operations().SccHistory(3, files.data(), nullptr), S_OK);
  EXPECT_EQ(operations().SccProperties(files.data()[0]), S_OK);
  EXPECT_EQ(operations().RunProviderTool(), S_OK);
  EXPECT_THAT(TakeProviderCalls(), ElementsAre("SccHistory", "SccProperties", "SccRunScc"));
  EXPECT_EQ(operations().SccProperties(TestPath("stranger").c_str()), E_FAIL);
  EXPECT_EQ(scc_.TakeLog(), "SccProperties() failed because object is not under source control\r\n");

  manager().SetRefreshStatus(files.data()[0], kSccControlled, nullptr);
  host::SetProviderResult("SccHistory", ReloadFile, host::kEveryCall);
  // The order 2, 1 matters. A reload answer for two files must leave the status of the first one
  // fresh; for a single file it marks it stale, and that mark would spoil the two-file check if it
  // came first.
  for (const LONG count : {2, 1}) {
    EXPECT_EQ(operations().SccHistory(count, files.data(), nullptr), kSccReloadFile);
    EXPECT_EQ(manager().statuses().Find(files.data()[0])->isStale, count == 1);
  }

  Connect({.capabilities = kSccCapQueryInfo});
  EXPECT_EQ(operations().SccHistory(1, files.data(), nullptr), E_FAIL);
  EXPECT_EQ(operations().SccProperties(files.data()[0]), E_FAIL);
  EXPECT_THAT(TakeProviderCalls(), IsEmpty());
}

TEST_F(Operations, SurviveRevisionRecordsThatMakeNoSense) {
  const NameArray file = Archived({"a"});
  // The edits damage the record that the provider hands back: no file name, the name of a file not
  // asked for, no revision. The query still succeeds, the revision stays empty, and the log names
  // what could be identified.
  const std::pair<std::function<void(SccExRevisionRecord&)>, std::string> cases[] = {
      {[](auto& record) { record.fileName = nullptr; }, "<Bad lpFileName pointer>"},
      {[](auto& record) { record.fileName = "stranger"; }, "stranger"},
      {[](auto& record) { record.revision = nullptr; }, TestPath("a") + "  <NULL revision number>"},
  };
  Connect();
  for (const auto& [edit, subject] : cases) {
    host::SetProviderOptions({.editRecord = edit});
    RevisionRequest request(pool(), 1);
    SccStatus status;
    EXPECT_EQ(operations().SccQueryInfoEx(1, file.data(), &status, request.block()), S_OK);
    EXPECT_EQ(request.revision(0), "");
    EXPECT_EQ(scc_.TakeLog(), "Unable to process revision information for " + subject + "\r\n");
  }
}

// Both functions are probed twice, but the journal must hold one call for each, since the answer
// is remembered. After the answer false the SccCheckinEx request fails without reaching the
// provider, or the list at the end would contain it twice.
TEST_F(Operations, AProbeAsksOnceAndSwitchesOffWhatIsNotSupported) {
  Connect();
  host::SetProviderResult("SccCheckinEx", NotSupported);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(FetchValue(&operations(), &ISccOperations::ProbeCheckinEx, TRUE));
    EXPECT_TRUE(FetchValue(&operations(), &ISccOperations::ProbeUncheckoutEx));
  }
  EXPECT_EQ(Perform(operations(), "SccCheckinEx", Paths({"a"})), E_FAIL);
  std::vector<std::string> calls = TakeProviderCalls();
  std::erase(calls, "SccQueryInfo");
  EXPECT_THAT(calls, ElementsAre("SccCheckinEx", "SccUncheckoutEx"));
}

// The archive holds a file called testscc.txt here, and the probes must answer TRUE without
// changing it: the first must not leave it checked out, the other two must not check it in or undo
// alice's check-out.
TEST_F(Operations, AProbeLeavesARealFileOfItsNameAlone) {
  Connect();
  scc_.Colleague("bob").Add("testscc.txt");
  EXPECT_TRUE(FetchValue(&operations(), &ISccOperations::ProbeCheckoutEx));
  ASSERT_FALSE(IsCheckedOut("testscc.txt"));

  scc_.Self().CheckOut("testscc.txt");
  MakeFile("testscc.txt", "edited");
  EXPECT_TRUE(FetchValue(&operations(), &ISccOperations::ProbeCheckinEx));
  EXPECT_TRUE(FetchValue(&operations(), &ISccOperations::ProbeUncheckoutEx));
  EXPECT_TRUE(IsCheckedOut("testscc.txt"));
  EXPECT_EQ(FileText("testscc.txt"), "edited");
}

TEST_F(Operations, ASecondProberWaitsForTheAnswerOfTheFirst) {
  Connect();
  host::HoldProviderCalls("SccCheckinEx");
  host::SetProviderResult("SccCheckinEx", NotSupported);
  const auto probe = [&ops = operations()] { return FetchValue(&ops, &ISccOperations::ProbeCheckinEx); };
  auto first = std::async(std::launch::async, probe);
  // The second prober may start only when the first is inside the provider; otherwise the roles of
  // the two would be open.
  ASSERT_TRUE(WaitUntil(host::IsProviderCallHeld));
  auto second = std::async(std::launch::async, probe);
  // Still waiting after 50 ms means that the second prober did not return an answer of its own.
  // After the release both must report the false of the first call.
  EXPECT_EQ(second.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  host::ReleaseProviderCalls();
  EXPECT_FALSE(first.get());
  EXPECT_FALSE(second.get());
}

}  // namespace
