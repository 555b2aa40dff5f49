/*
 * Tests how the browser's options are read from the profile, checked and written back, and which
 * texts the legend shows for a member's picture. The option tests work on the "Browser" section of
 * a test environment and look at the flags and at the rectangle that BrowsePlacement makes of
 * them. Expected places are worked out from the size of the desktop at hand.
 */
#include "browsers/browser_options.h"
#include "base/profile.h"
#include "base/string_table.h"
#include "resources/browsers/browser_ids.h"
#include "tests/support/environment_test.h"

namespace {

using BrowserOptions = EnvironmentTest;

void Store(IUB_Environment& environment, const char* key, const char* value) {
  sys_ProfileSetString(&environment, "Browser", key, value);
}

RECT Desktop() {
  RECT desktop{};
  GetWindowRect(GetDesktopWindow(), &desktop);
  return desktop;
}

TEST_F(BrowserOptions, WithoutAStoredPlaceTheBrowserOpensInTheUpperMiddle) {
  const BrowseOptions options = BrowseReadOptions(&environment());
  EXPECT_FALSE(options.isRectangleValid);
  EXPECT_TRUE(options.showInherited);
  EXPECT_TRUE(options.showLegend);
  const RECT place = BrowsePlacement(options);
  // The desktop starts at 0, 0, so its right and bottom are its width and height: on 1920 by 1080
  // the place starts at 960, 270.
  EXPECT_EQ(place.left, Desktop().right / 2);
  EXPECT_EQ(place.top, Desktop().bottom / 4);
  EXPECT_EQ(place.right - place.left, 200);
  EXPECT_EQ(place.bottom - place.top, 200);
}

TEST_F(BrowserOptions, AStoredPlaceCountsOnlyWhenItLiesOnTheScreen) {
  const RECT desktop = Desktop();
  // The numbers are left, top, width and height, with runs of blanks allowed: 10 and 300 give a
  // right edge of 310. A left of 0 is refused. On a desktop 1920 wide the fourth row starts at
  // 1720 and would end at 2020, past the edge.
  const std::pair<std::string, bool> cases[] = {
      {"  10   20 300 200", true},
      {"0 20 300 200", false},
      {"10 20 300", false},
      {Format("%d 20 300 200", int(desktop.right) - 200), false},
      {"-32000 -32000 160 24", false},
      {"10 20 -300 200", false},
      {"garbage", false},
  };
  for (const auto& [value, isValid] : cases) {
    Store(environment(), "Window", value.c_str());
    const BrowseOptions options = BrowseReadOptions(&environment());
    EXPECT_EQ(options.isRectangleValid != 0, isValid) << value;
    if (isValid) {
      EXPECT_EQ(BrowsePlacement(options).right, 310);
    }
  }
}

TEST_F(BrowserOptions, OnlyFalseClearsAFlag) {
  Store(environment(), "Show Inherited", "FALSE");
  // The comparison minds the case, so this spelling leaves the flag set.
  Store(environment(), "Show Legend", "false");
  const BrowseOptions options = BrowseReadOptions(&environment());
  EXPECT_FALSE(options.showInherited);
  EXPECT_TRUE(options.showLegend);
}

TEST_F(BrowserOptions, APlacePastTheRightEdgeIsStoredOnTheDesktop) {
  const RECT desktop = Desktop();
  // Of the 300 pixels, 200 hang over the right edge. Saving keeps the size and moves the left: on
  // a desktop 1920 wide, 1820 becomes 1620.
  const HWND dialog = CreateWindowExA(0, "STATIC", "", WS_POPUP, desktop.right - 100, 30, 300, 200, nullptr,
                                      nullptr, nullptr, nullptr);
  BrowseSaveOptions(&environment(), dialog, {.showInherited = 1, .showLegend = 0});
  DestroyWindow(dialog);
  EXPECT_EQ(ReadProfileText(&environment(), "Browser", "Window"),
            Format("%d 30 300 200", int(desktop.right) - 300));
  EXPECT_EQ(ReadProfileText(&environment(), "Browser", "Show Inherited"), "TRUE");
  EXPECT_EQ(ReadProfileText(&environment(), "Browser", "Show Legend"), "FALSE");

  // The corrected place ends exactly on the right edge, and that still counts as valid.
  const BrowseOptions options = BrowseReadOptions(&environment());
  EXPECT_TRUE(options.isRectangleValid);
  EXPECT_EQ(BrowsePlacement(options).left, desktop.right - 300);
}

TEST(BrowserLegend, TellsTheAccessOfTheSelectedMember) {
  // The texts stand in the order in which they are joined. 63 is 15 + 48, the picture of the same
  // access on an inherited member. 26 brings the restriction texts in category 4 but the access
  // alone in category 3.
  const struct {
    int icon;
    int category;
    std::vector<UINT> texts;
  } cases[] = {
      {15, 4, {IDS_LEGEND_PUBLIC}},
      {63, 4, {IDS_LEGEND_INHERITED, IDS_LEGEND_PUBLIC}},
      {16, 4, {IDS_LEGEND_PUBLIC, IDS_LEGEND_RESTRICTED_TO, IDS_LEGEND_PROTECTED_WRITE}},
      {10,
       4,
       {IDS_LEGEND_PUBLIC, IDS_LEGEND_RESTRICTED_TO, IDS_LEGEND_NOT_READABLE, IDS_LEGEND_AND,
        IDS_LEGEND_NOT_WRITABLE}},
      {26,
       4,
       {IDS_LEGEND_PROTECTED, IDS_LEGEND_RESTRICTED_TO, IDS_LEGEND_NOT_READABLE, IDS_LEGEND_AND,
        IDS_LEGEND_NOT_WRITABLE}},
      {26, 3, {IDS_LEGEND_PROTECTED}},
      {49, 4, {IDS_LEGEND_PRIVATE, IDS_LEGEND_RESTRICTED_TO, IDS_LEGEND_PUBLIC_READ}},
      {5, 4, {IDS_LEGEND_GENERAL}},
      {106, 4, {IDS_LEGEND_GENERAL}},
  };
  for (const auto& [icon, category, texts] : cases) {
    std::string expected;
    for (const UINT text : texts) expected += LoadText(text);
    EXPECT_EQ(BrowseLegendText(icon, category), expected) << icon;
  }
}

}  // namespace
