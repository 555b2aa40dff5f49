#include "api/browser.h"
#include "api/module_exports.h"
#include "base/interface_ptr.h"
#include "tests/support/environment_test.h"

namespace {

using LoadingTest = EnvironmentTest;

TEST_F(LoadingTest, TheDllLoadsAndAnswers) {
  char extension[4] = "";

  EXPECT_EQ(ModuleUnderTest(), GetModuleHandleA("KWLIB90.dll"));
  EXPECT_STREQ(MODULE_EXPORT(KL_SetName)(extension, 'w', NamePart::SourceExtension), "srw");
}

TEST_F(LoadingTest, ItsObjectsLiveOnTheEnvironmentsHeap) {
  const std::size_t blocksBefore = host::host_LiveBlockCount();
  UB_InterfacePtr<IUB_ProviderManager> manager;

  ASSERT_HRESULT_SUCCEEDED(
      MODULE_EXPORT(KL_CreateProviderManager)(services(), IUB_ProviderManager::kIid, manager.putVoid()));

  EXPECT_GT(host::host_LiveBlockCount(), blocksBefore);
}

}  // namespace
