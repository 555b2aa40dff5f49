/*
 * Checks the refresh that asks the provider for the status of queued names, in batches and on a
 * thread of its own. Several tests hold the provider inside SccQueryInfoEx, so that the refresh
 * stands still at a known point while they queue names, place a hold or terminate. What came of it
 * is read from the status cache, the messages to the frame window and the log. The last two tests
 * give up this fixed order and let threads run freely against one manager.
 */
#include <thread>

#include "api/events.h"
#include "base/files.h"
#include "library/file_records.h"
#include "scc/refresh_context.h"
#include "tests/scc/scc_test.h"

namespace {

using enum SccRefreshState;

class Refresh : public SccTest {
 protected:
  static constexpr char kQuery[] = "SccQueryInfoEx";

  static std::string FileName(int number) { return Format("file%d.txt", number); }
  bool Queue(const std::string& name) { return manager().refresh().Queue({TestPath(name)}); }

  /// Returns when the refresh thread is inside the provider.
  void StartHeldRefresh(const std::string& name) {
    // The hold has to stand before the run starts, or the call could be over before the test
    // looks.
    host::HoldProviderCalls(kQuery);
    Queue(name);
    manager().ControlRefresh(RefreshCommand::Run);
    ASSERT_TRUE(WaitUntil(host::IsProviderCallHeld));
  }

  /// As the painter builds them, with a copy of each name in the set.
  RefreshStatusParams MakeParams(const std::string& name) {
    const std::string file = ToLower(TestPath(name));
    SccFileList records(pool());
    records.Add("", "", file);
    VmHash* names = vm_HashCreate(121, nullptr, TRUE, 0, pool(), 0);
    vm_HashInsert(names, MakePoolText(pool(), file).release());
    return {records.release(), names};
  }
};

TEST_F(Refresh, TakesEachNameOnceInBatchesOnAThreadOfItsOwn) {
  CSccManager& subject = Open();
  std::vector<int> sizes, progress;
  host::SetProviderHook([&, ownThread = GetCurrentThreadId()](const host::ProviderCall& call) {
    EXPECT_NE(call.thread, ownThread);
    sizes.push_back(static_cast<int>(call.files.size()));
    progress.push_back(subject.refresh().progress());
  });

  subject.ControlRefresh(RefreshCommand::Queue);
  subject.ControlRefresh(RefreshCommand::Queue);
  EXPECT_EQ(state(), Refreshing);
  EXPECT_EQ(FrameMessages(kMessageSourceControlChanged).size(), 1u);
  for (int i = 0; i < 60; ++i) EXPECT_TRUE(Queue(FileName(i)));
  EXPECT_FALSE(Queue("FILE7.TXT"));
  ASSERT_TRUE(WaitUntil([&] { return state() == Idle; }));

  // The hook writes to local vectors, so it is removed before they are read and go out of scope.
  host::SetProviderHook({});
  EXPECT_THAT(sizes, ElementsAre(25, 25, 10));
  // The share of names done before each batch, in whole percent: 0 of 60, then 25 of 60 is 41 and
  // 50 of 60 is 83.
  EXPECT_THAT(progress, ElementsAre(0, 41, 83));
  EXPECT_EQ(subject.refresh().progress(), 0);
  EXPECT_EQ(FrameMessages(kMessageStatusRefreshed).back().lParam, 60);
  EXPECT_EQ(Cached("FILE59.txt"), "0");
}

TEST_F(Refresh, TakesANameThatComesDuringTheLastBatchAlsoWithAnAbsurdBatchSize) {
  SetSccProfile("sccmaxarraysize", -1);
  Open();
  StartHeldRefresh("first.txt");
  // Queued while the batch of the first name is inside the provider. The final count of 2 shows
  // that the same run takes it up before it ends.
  Queue("late.txt");
  host::ReleaseProviderCalls();
  FinishRefresh();
  EXPECT_EQ(FrameMessages(kMessageStatusRefreshed).back().lParam, 2);
  EXPECT_EQ(Cached("late.txt"), "0");
}

TEST_F(Refresh, RunsAListOnTheCallersThreadOnlyWhenIdle) {
  Open();
  RefreshStatusParams taken = MakeParams("a.txt");
  EXPECT_EQ(manager().RefreshStatusList(&taken), S_OK);
  EXPECT_EQ(host::TakeProviderJournal(kQuery).back().thread, GetCurrentThreadId());
  EXPECT_EQ(Cached("a.txt"), "0");
  EXPECT_EQ(state(), Idle);

  manager().ControlRefresh(RefreshCommand::Queue);
  RefreshStatusParams refused = MakeParams("b.txt");
  EXPECT_EQ(manager().RefreshStatusList(&refused), E_FAIL);
}

TEST_F(Refresh, AHoldOutlastsTheRefreshThatWasRunning) {
  Open();
  StartHeldRefresh("a.txt");
  {
    const SccRefreshHold hold(&manager());
    host::ReleaseProviderCalls();
    ASSERT_TRUE(WaitUntil([] { return FrameMessages(kMessageStatusRefreshed).size() == 2; }));
    // The refresh has sent its second message by now, yet the state stays Refreshing until the
    // hold goes out of scope.
    EXPECT_EQ(state(), Refreshing);
  }
  EXPECT_TRUE(WaitUntil([&] { return state() == Idle; }));
}

TEST_F(Refresh, LeavesTheFilesOfARunningCommandAloneAndNeverAsks) {
  CSccManager& subject = Open();
  const std::string file = MakeFile("w_main.srw", "in use");
  const auto writeInBackground = [&] {
    HRESULT result = S_OK;
    std::thread([&] {
      const std::atomic<bool> cancelled = false;
      // Makes this thread count as a refresh, which may not ask the user. The join ends the thread
      // before result is read.
      const RefreshContext context(cancelled);
      result = subject.WriteLocalFile(file.c_str(), "new", 3, kSccWriteReplaceReadOnly);
    }).join();
    return result;
  };
  {
    // The claim is made on the test's thread and the write comes from another; even a writable
    // file must then be left alone.
    const SccLocalFilesClaim command;
    EXPECT_EQ(writeInBackground(), kSccFileDeclined);
  }
  SetReadOnly(file, true);
  EXPECT_EQ(writeInBackground(), kSccFileDeclined);
  EXPECT_EQ(FileText(file), "in use");
  SetReadOnly(file, false);
  EXPECT_EQ(writeInBackground(), kSccFileWritten);
}

TEST_F(Refresh, TerminateWaitsForABatchThatEnds) {
  CSccManager& subject = Open();
  StartHeldRefresh("a.txt");
  // Lets the provider go once Terminate has logged that it is quitting the refresh. An earlier
  // release could end the batch first, and the wait would go untested.
  const std::jthread releaser([] {
    while (OutputLines("Source Control").back() != "Quitting refresh scc status...") Sleep(1);
    host::ReleaseProviderCalls();
  });
  subject.Terminate();
  EXPECT_THAT(scc_.TakeLog(), HasSubstr("Quitting refresh scc status...\r\nsucceeded.\r\nSerializing"));
  EXPECT_FALSE(host::IsProviderLoaded());
  EXPECT_EQ(FrameMessages(kMessageStatusRefreshed).size(), 1u);
}

TEST_F(Refresh, TerminateLeavesAProviderThatHangsToItsThread) {
  // Keeps the old manager alive past CloseWorkspace, so that its state and cache can still be
  // examined.
  const UB_InterfacePtr<CSccManager> old = &Open();
  StartHeldRefresh("a.txt");
  host::TakeProviderJournal();

  host::CloseWorkspace();
  EXPECT_THAT(scc_.TakeLog(), HasSubstr("Quitting refresh scc status...\r\naborted.\r\nSerializing"));
  EXPECT_EQ(old->refresh().state(), None);
  EXPECT_TRUE(host::IsProviderLoaded());
  EXPECT_THAT(TakeProviderCalls(), IsEmpty());

  host::ReleaseProviderCalls();
  Open();
  const auto calls = TakeProviderCalls();
  // The close that the hanging call held up is made first, and the provider is initialized again
  // after it.
  EXPECT_THAT(std::span(calls).first(3), ElementsAre("SccCloseProject", "SccUninitialize", "SccInitialize"));
  // AddRef followed by Release gives the current count. A count of 1 is the test's own reference,
  // so the refresh thread has let go of the manager and its cache can be checked.
  ASSERT_TRUE(WaitUntil([&] { return old->AddRef(), old->Release() == 1; }));
  EXPECT_FALSE(old->statuses().Find(TestPath("a.txt")));
  EXPECT_EQ(host::OverlappingProviderCalls(), 0u);
}

/// Runs the step on two threads until it is destroyed.
class Load {
 public:
  // Both threads count i from 0 by themselves and run the step at the same time, so a step must
  // bear concurrent calls. Destroying the threads requests the stop and joins them, so locals that
  // a step captures by reference have to be declared before the Load.
  explicit Load(std::function<void(int)> step) {
    for (std::jthread& thread : threads_)
      thread = std::jthread([step](std::stop_token stop) {
        for (int i = 0; !stop.stop_requested(); ++i) step(i);
      });
  }

 private:
  std::jthread threads_[2];
};

TEST_F(Refresh, LosesNoNameHoweverQueuingAndRunsInterleave) {
  constexpr int kNames = 400;
  SetSccProfile("sccmaxarraysize", 3);
  CSccManager& subject = Open();
  {
    const Load starter([&](int) { subject.ControlRefresh(RefreshCommand::Run), Sleep(0); });
    for (int i = 0; i < kNames; ++i) {
      Queue(FileName(i));
      // The pauses give runs time to finish between names, so that names can also arrive just as a
      // run is ending.
      if (i % 2) Sleep(1);
    }
  }
  FinishRefresh();
  for (int i = 0; i < kNames; ++i) ASSERT_EQ(Cached(FileName(i)), "0") << i;
}

TEST_F(Refresh, SurvivesQueriesChangesAndTerminationsOnSeveralThreads) {
  SetSccProfile("scccasesensitive", 1);
  std::vector<std::string> files;
  for (int i = 0; i < 8; ++i) {
    scc_.Colleague("bob").Add(FileName(i));
    files.push_back(TestPath(FileName(i)));
  }
  CSccManager& subject = Open();
  const SccConnectInfo info = subject.settings().connectInfo();
  // Messages can come up at any moment and in any number here, so no fixed sequence of answers
  // would fit.
  AnswerEveryMessage(IDNO);
  {
    const Load queries([&](int i) {
      const char* file = files[i % files.size()].c_str();
      SccStatus status = 0;
      subject.operations()->Status2002(
          1, &file, kSccQueryUpdateCache | (i % 3 ? kSccQueryNeverOutOfDate : kSccQueryDuringRefresh),
          &status, nullptr, nullptr);
      subject.InvalidateStatus(file);
      Sleep(i % 2);
    });
    const Load refreshes([&](int i) {
      if (i % 4)
        subject.refresh().Queue({files[i % files.size()]});
      else
        subject.refresh().RefreshNow({{files[0]}, {files[1]}});
      subject.ControlRefresh(RefreshCommand::Run);
      Sleep(1);
    });
    const Load reconnections([&](int) {
      subject.Terminate();
      subject.Initialize();
      Sleep(40);
    });
    for (int i = 0; i < 40; ++i) {
      subject.ChangeConnection(TRUE, info.provider.c_str(), "alice", info.project.c_str(), "",
                               info.localRoot.c_str());
      subject.settings().Reload();
      PumpMessages();
      Sleep(30);
    }
  }
  // The three loads were joined at the closing brace, so this Terminate has no rival and the
  // checks after it see a settled state.
  subject.Terminate();
  EXPECT_FALSE(host::IsProviderLoaded());
  EXPECT_EQ(host::OverlappingProviderCalls(), 0u);
  EXPECT_THAT(scc_.TakeLog(), Not(HasSubstr("aborted.")));

  EXPECT_EQ(subject.Initialize(), S_OK);
  Queue(FileName(0));
  FinishRefresh();
  SccStatus status = 0;
  EXPECT_EQ(subject.GetStatus(files[0].c_str(), &status, nullptr), S_OK);
}

}  // namespace
