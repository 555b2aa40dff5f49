#include "api/events.h"
#include "base/files.h"
#include "resources/scc/scc_ids.h"
#include "scc/provider/installed_providers.h"
#include "tests/scc/scc_test.h"

namespace {

using testing::Contains;
using testing::EndsWith;
using enum SccRefreshState;

using Connection = SccTest;

TEST_F(Connection, LogsItsStartAndItsEnd) {
  MakeFile("test.kwc");
  OpenWorkspace("test.kww");
  EXPECT_EQ(state(), Refreshing);
  EXPECT_STREQ(session()->title, "SCC - Folder Archive");
  EXPECT_STREQ(session()->userName, "alice");
  EXPECT_EQ(session()->capabilities, 0x1F03u);
  EXPECT_THAT(scc_.TakeLog(),
              EndsWith(Format(" Source Management Initialization...\r\n\tScc Provider: Folder Archive\r\n"
                              "\tUserID: alice\r\n\tProject Path: %s\r\n\tAux Project Path: \r\n"
                              "\tLocal Project Path: %s\r\n\r\nScc multi-threading defaulting to TRUE\r\n"
                              "Connection to source control established\r\n",
                              scc_.archive().folder(), TestPath())));
  ASSERT_TRUE(WaitUntil([&] { return state() == Idle; }));
  EXPECT_EQ(FrameMessages(kMessageStatusRefreshed).size(), 1u);

  host::TakeProviderJournal();
  EXPECT_EQ(manager().Terminate(), S_OK);
  EXPECT_EQ(state(), None);
  EXPECT_EQ(session(), nullptr);
  EXPECT_THAT(TakeProviderCalls(), ElementsAre("SccCloseProject", "SccUninitialize"));
  EXPECT_FALSE(host::IsProviderLoaded());
  EXPECT_THAT(OutputLines("Source Control"),
              ElementsAre(EndsWith("Source Management Initialization..."),
                          "Connection to source control established", "Serializing SCC Status Cache...",
                          "0 status entries saved in " + TestPath("test.kwc") + ".",
                          EndsWith("Source control terminated")));
}

}  // namespace
