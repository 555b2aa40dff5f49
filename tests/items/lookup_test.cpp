/*
 * Checks how an item is matched to the targets of the open workspace, to a file name for source
 * control and to a state picture. The lookups work on paths, so most tests first open a workspace
 * or application and then ask about items named by path.
 */
#include "api/item_lookup.h"
#include "base/host_string.h"
#include "items/item_source_control.h"
#include "tests/items/items_test.h"

namespace {

using Lookup = ItemsTest;

std::string FileOf(const UB_InterfacePtr<IUB_WorkspaceTarget>& target) {
  return FetchText(target, &IUB_WorkspaceTarget::GetFileName);
}

// shared.kwl is in both targets and the earlier one wins, in spite of the other case. An entry is
// found through its library, and a null painter counts as no match.
TEST_F(Lookup, FindsTheFirstTargetThatListsALibrary) {
  OpenWorkspace(MakeWorkspace("w.kww", {MakeTarget("one.kwt", {"a.kwl", "shared.kwl"}),
                                        MakeTarget("two.kwt", {"shared.kwl", "b.kwl"})}));
  EXPECT_EQ(FileOf(UB_FindItemTarget(painter(), ItemAt("SHARED.KWL").get())), TestPath("one.kwt"));
  EXPECT_EQ(FileOf(UB_FindItemTarget(painter(), EntryItem("b.kwl", "w", "Window").get())),
            TestPath("two.kwt"));
  EXPECT_FALSE(IsInTargetLibraries(painter(), ItemAt("c.kwl").get()));
  EXPECT_FALSE(IsInTargetLibraries(nullptr, ItemAt("a.kwl").get()));
}

// Without workspaces, a .kww path yields the Computer item.
TEST_F(Lookup, WithoutWorkspacesTheCurrentLibraryCounts) {
  host::SetEdition(kEditionReports);
  host::OpenApplication("app", {MakeLibrary("a.kwl")});
  EXPECT_TRUE(IsInTargetLibraries(painter(), ItemAt("a.kwl").get()));
  EXPECT_FALSE(IsInTargetLibraries(painter(), ItemAt("b.kwl").get()));
  EXPECT_EQ(TypeOf(ItemAt("any.kww").get()), "Computer");
}

// "application" merely begins like "app", so the match must end at a folder boundary.
TEST_F(Lookup, AFolderBelongsToTheTargetWhoseFolderHoldsIt) {
  OpenWorkspace(MakeWorkspace("w.kww", {MakeWebTarget("app\\site.kwt"), MakeTarget("lib.kwt", {"a.kwl"})}));
  for (const auto& [folder, belongs] : {std::pair{"app", true}, {"APP\\src", true}, {"application", false}})
    EXPECT_EQ(UB_IsWorkspaceFolderItem(container(), ItemAt(folder).get()), belongs) << folder;

  EXPECT_TRUE(UB_IsTargetItemInWorkspace(container(), ItemAt("app\\site.kwt").get()));
  EXPECT_FALSE(UB_IsWorkspaceTargetItem(container(), ItemAt("app\\site.kwt").get()));
  EXPECT_TRUE(UB_IsWorkspaceTargetItem(container(), ItemAt("lib.kwt").get()));
  EXPECT_FALSE(UB_IsWorkspaceTargetItem(container(), ItemAt("other.kwt").get()));
}

TEST_F(Lookup, AnEntryIsKnownToSourceControlByAFileBesideItsLibrary) {
  const auto name = UB_BuildEntrySourceName(EntryItem("app\\a.kwl", "d_orders", "Recordpane").get());
  ASSERT_TRUE(name);
  EXPECT_EQ(name->file, TestPath("app\\d_orders.srd"));
  EXPECT_EQ(name->library, TestPath("app\\a.kwl"));
  EXPECT_EQ(name->entry, "d_orders.srd");

  // These names would lead out of the library's folder, by a parent step or a drive, so no source
  // name is built.
  for (const char* outside : {"..\\w", "../w", "d:w"})
    EXPECT_FALSE(UB_BuildEntrySourceName(EntryItem("a.kwl", outside, "Window").get())) << outside;
}

// The two pictures differ in the rows with bit 0x0004 but not 0x0008: 0x0005 gives 2 and 12,
// 0x000D gives 2 twice. -1 means no picture.
TEST(StateImage, FollowsTheStatus) {
  const struct {
    SccStatus status;
    int single;
    int multi;
  } cases[] = {
      {-1, 3, 3},      {0, 3, 3},       {0x1041, 3, 3},  {0x1001, 1, 1},   {0x9001, 8, 8},
      {0x9005, 8, 11}, {0x0005, 2, 12}, {0x8025, 7, 13}, {0x8005, 9, 14},  {0x000D, 2, 2},
      {0x002D, 7, 7},  {0x0001, 4, 4},  {0x8021, 5, 5},  {0x8001, 10, 10}, {0x0002, -1, -1},
  };
  for (const auto& [status, single, multi] : cases) {
    EXPECT_EQ(StateImageOf(status, false), single) << std::hex << status;
    EXPECT_EQ(StateImageOf(status, true), multi) << std::hex << status;
  }
}

}  // namespace
