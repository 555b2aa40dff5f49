// The stand-in provider fails a call before it acts, or once the archive has changed.

#include "tests/scc/operations_test.h"

namespace {

TEST_F(OperationsTest, AProviderCallThatFailsAfterItsEffectHasDoneItsWork) {
  Connect();
  const NameArray files = Archived({"a.srw"});
  for (const FaultTiming timing : {FaultTiming::BeforeEffect, FaultTiming::AfterEffect}) {
    const bool after = timing == FaultTiming::AfterEffect;
    SCOPED_TRACE(after ? "after its effect" : "before its effect");
    Fault fault(CallKind::Provider, 1, timing);
    const HRESULT result =
        fault.During([&] { return operations().SccCheckout(files.count(), files.data(), nullptr, nullptr); });
    EXPECT_TRUE(fault.happened());
    EXPECT_TRUE(FAILED(result));
    EXPECT_EQ(IsCheckedOut("a.srw"), after);
    EXPECT_THAT(host::TakeProviderJournal("SccCheckout"), testing::SizeIs(1));
  }
}

}  // namespace
