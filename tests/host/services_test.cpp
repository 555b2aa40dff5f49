#include "base/services.h"
#include "base/handles.h"
#include "base/host_string.h"
#include "host/viduv90/resource_ids.h"
#include "platform/development_services.h"
#include "platform/image_services.h"
#include "platform/output_window.h"
#include "platform/system_services.h"
#include "tests/support/environment_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using ServicesTest = EnvironmentTest;

TEST_F(ServicesTest, ASectionKeepsItsTabWhileTheEnvironmentWritesToAnother) {
  UB_InterfacePtr<IUB_OutputPane> pane;
  Check(GetService<IUB_OutputWindow>(services())
            ->GetPane(UB_MakeString(kDefaultOutputPane).get(), 0, pane.put()));

  pane->BeginSection(UB_MakeString("Search").get(), UB_MakeString("heading").get());
  sys_ShowHelpTopic(&environment(), 77);
  host::RequestOutputStop();
  pane->AddLinkedLine(UB_MakeString("hit").get(), nullptr, nullptr);
  EXPECT_TRUE(FetchValue(pane, &IUB_OutputPane::IsStopRequested));
  pane->EndSection();

  EXPECT_FALSE(FetchValue(pane, &IUB_OutputPane::IsStopRequested));
  EXPECT_THAT(OutputLines("Search"), ElementsAre("heading", "hit"));
  EXPECT_THAT(OutputLines(host::kRequestsTab), ElementsAre("Help topic 77"));
}

TEST_F(ServicesTest, AFailedBuildLeavesItsMessagesToBeShown) {
  MakeLibrary("app.kwl", {{"w_a.srw", "global type w_a from w_missing\r\nend type\r\n"}});
  IUB_Environment& target = OpenTarget({"app.kwl"});

  EXPECT_FALSE(dev_BuildTarget(&target, TRUE, TRUE));
  sys_ShowBuildErrors(&target, frame());

  EXPECT_THAT(OutputLines(host::kErrorsTab), ElementsAre(HasSubstr("w_missing")));
}

TEST_F(ServicesTest, APictureHasOneIndexInBothSizes) {
  const auto images = GetService<IUB_ImageList>(services());
  const auto kinds = GetService<IUB_ObjectTypeImages>(services());
  const std::vector<DWORD> pixels(32 * 16);
  const GdiObject<HBITMAP> strip(CreateBitmap(32, 16, 1, 32, pixels.data()));
  int index = -1;

  Check(images->AddBitmap(strip.get(), 0, 0, RGB(255, 0, 255), &index));
  Check(kinds->GetImageIndex(IDI_LIBRARY, &index));
  Check(kinds->GetImageIndex(IDI_LIBRARY, &index));

  EXPECT_EQ(index, 2);
  EXPECT_EQ(ImageList_GetImageCount(FetchValue(images, &IUB_ImageList::GetLargeHandle)), 3);
  EXPECT_HRESULT_FAILED(kinds->GetImageIndex(0, &index));
}

}  // namespace
