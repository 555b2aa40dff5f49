#include "base/services.h"
#include "platform/painter_site.h"
#include "platform/system_services.h"
#include "resources/library/library_ids.h"
#include "tests/support/environment_test.h"
#include "tests/support/painter_driver.h"
#include "tests/support/sample_workspace.h"
#include "tests/support/screenshot.h"
#include "tests/support/script_target.h"
#include "tests/support/user.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;

constexpr char kEntry[] = "orders/orders.kwl/w_order_entry";
constexpr char kTotal[] = "of_total ( )  returns decimal throws ex_no_lines";

class MembersInThePainter : public EnvironmentTest {
 protected:
  MembersInThePainter() { OpenWorkspace(MakeSampleWorkspace()); }
};

TEST_F(MembersInThePainter, AWindowOpensDownToItsFunctionsStructuresAndNestedControls) {
  PainterDriver painter(PainterRoot::Workspace);
  const PaneDriver tree = painter.tree();
  const std::string entry = kEntry;
  EXPECT_THAT(tree.Children(entry),
              ElementsAre("Properties", "Events", "Functions", "Structures", "Controls"));
  EXPECT_THAT(tree.Children(entry + "/Functions"),
              IsSupersetOf({kTotal,
                            "of_fill_lines ( ref long al_rows[], string as_filter )  returns integer "
                            "throws ex_no_lines,ex_filter"}));
  EXPECT_THAT(tree.Children(entry + "/Events"), Contains("open ( )"));
  EXPECT_THAT(tree.Children(entry + "/Structures/str_line_total"),
              ElementsAre("currency (string)", "line_count (long)", "total (decimal)"));
  EXPECT_THAT(tree.Children(entry + "/Controls"),
              ElementsAre("cb_ok", "rp_lines", "st_total", "tab_details"));
  EXPECT_THAT(tree.Children(entry + "/Controls/tab_details"),
              ElementsAre("Properties", "Events", "Functions", "tabpage_notes"));
  EXPECT_THAT(tree.Children(entry + "/Controls/tab_details/tabpage_notes"), Contains("mle_notes"));
  EXPECT_THAT(tree.Children(entry + "/Controls/cb_ok/Properties"), Contains("string text"));

  tree.Select(entry + "/Functions/" + kTotal);
  const HWND frame = sys_GetEnvironment()->frameWindow;
  ShowWindow(frame, SW_SHOW);
  painter.Activate();
  SaveScreenshot(frame, "Members of a window");
}

TEST_F(MembersInThePainter, ARecordpaneOpensDownToItsColumnsAndTheirAttributes) {
  PainterDriver painter(PainterRoot::Workspace);
  const PaneDriver tree = painter.tree();
  const std::string entry = "orders/orders.kwl/r_order_lines";
  EXPECT_THAT(tree.Children(entry), ElementsAre("Properties", "Controls"));
  EXPECT_THAT(
      tree.Children(entry + "/Controls"),
      ElementsAre("product_id_t", "quantity_t", "price_t", "product_id", "quantity", "price", "order_sum"));
  EXPECT_THAT(tree.Children(entry + "/Controls/price/Properties"), IsSupersetOf({"band", "format", "name"}));
  EXPECT_THAT(tree.Children(entry + "/Controls/order_sum/Properties"), Contains("expression"));
  EXPECT_THAT(tree.Children(entry + "/Properties"), Contains("table.retrieve"));
}

TEST_F(MembersInThePainter, AFunctionDroppedOnAScriptPastesACallOfIt) {
  PainterDriver painter(PainterRoot::Workspace);
  const HWND frame = sys_GetEnvironment()->frameWindow;
  RECT client{};
  GetClientRect(frame, &client);
  const HWND script = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, client.right - 60,
                                      client.bottom - 60, 50, 50, frame, nullptr, nullptr, nullptr);
  SetWindowPos(script, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  const auto site = GetService<IUB_PainterSite>(services());
  const auto target = Make<ScriptTarget>();
  site->RegisterViewWindow(script, target.get());
  site->RegisterDropTarget(script, target.get());
  POINT onScript{client.right - 35, client.bottom - 35};
  ClientToScreen(frame, &onScript);

  painter.tree().Drag(std::string(kEntry) + "/Functions/" + kTotal, onScript);
  painter.tree().Drag(std::string(kEntry) + "/Structures/str_line_total/total (decimal)", onScript);
  EXPECT_THAT(target->pasted, ElementsAre("of_total( )", "/* str_line_total */.total"));

  site->RevokeViewWindow(script);
  site->RevokeDropTarget(script);
  DestroyWindow(script);
}

TEST_F(MembersInThePainter, AMemberShowsItsPrototypeAndSignature) {
  PainterDriver painter(PainterRoot::Workspace);
  std::string prototype, signature, close;
  bool hasCancel = true;
  ExpectDialog([&](DialogDriver& sheet) {
    prototype = sheet.Text(IDC_MEMBER_PROTOTYPE);
    signature = sheet.Text(IDC_MEMBER_SIGNATURE);
    hasCancel = sheet.IsVisible(IDCANCEL);
    close = sheet.Text(IDOK);
    sheet.Click(IDOK);
  });
  painter.tree().Choose(std::string(kEntry) + "/Functions/" + kTotal, "P&roperties...");
  EXPECT_EQ(prototype, kTotal);
  EXPECT_EQ(signature, "D");
  EXPECT_EQ(close, "Close");
  EXPECT_FALSE(hasCancel);
}

TEST_F(MembersInThePainter, TheTreeStaysOnTheMemberThatTheUserChose) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Children(kEntry);
  painter.tree().Children(std::string(kEntry) + "/Functions");
  painter.tree().Select(std::string(kEntry) + "/Functions/" + kTotal);
  EXPECT_THAT(painter.tree().Selection(), ElementsAre(kTotal));
}

TEST_F(MembersInThePainter, AnEntryThatTheListShowsOpensToItsMembers) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select(kEntry);
  EXPECT_THAT(painter.tree().Children(kEntry), Contains("Functions"));
}

TEST_F(MembersInThePainter, AMemberWhoseClassIsGoneShowsNoProperties) {
  PainterDriver painter(PainterRoot::Workspace);
  const std::string member = std::string(kEntry) + "/Functions/" + kTotal;
  painter.tree().Select(member);
  // The object is no longer compiled once the tree has shown the member.
  RemoveEntries("harbor\\orders\\orders.kwl", {"w_order_entry.win"});
  painter.Command(ID_MEMBER_PROPERTIES);
}

TEST_F(MembersInThePainter, WhatIsNoMemberShowsNoProperties) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select(kEntry);
  painter.Command(ID_MEMBER_PROPERTIES);
  for (const char* level : {"", "/Structures", "/Structures/str_line_total"})
    painter.tree().Children(std::string(kEntry) + level);
  painter.tree().Select(std::string(kEntry) + "/Structures/str_line_total/total (decimal)");
  painter.Command(ID_MEMBER_PROPERTIES);
}

}  // namespace
