#include "tests/support/sample_workspace.h"

#include "api/object_kinds.h"
#include "base/paths.h"
#include "tests/support/environment_test.h"

namespace {

using SampleWorkspaceTest = EnvironmentTest;

TEST_F(SampleWorkspaceTest, HoldsEveryKindOfObjectAndBuildsWithoutErrors) {
  const auto workspace = OpenWorkspace(MakeSampleWorkspace());

  std::set<std::string> extensions;
  for (const std::string& entry : EntryNames("harbor\\orders\\orders.kwl"))
    extensions.emplace(ExtensionOf(entry));
  for (const KindInfo& kind : kKinds) EXPECT_THAT(extensions, testing::Contains(kind.sourceExtension));
  EXPECT_THAT(extensions, testing::Contains(kBinaryExtension));
  EXPECT_EQ(workspace->FullBuild(), S_OK);
  EXPECT_THAT(OutputLines(host::kErrorsTab), testing::IsEmpty());
}

}  // namespace
