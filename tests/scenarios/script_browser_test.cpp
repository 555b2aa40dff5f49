// The language's reference as the environment shows it: in a tree of its own, from the Tools menu.

#include "base/handles.h"
#include "host/viduv90/controls.h"
#include "host/viduv90/resource_ids.h"
#include "platform/system_services.h"
#include "tests/support/environment_test.h"
#include "tests/support/frame.h"
#include "tests/support/reference_tree.h"

namespace {

using testing::ElementsAre;

class ScriptBrowserInTheFrame : public EnvironmentTest {};

TEST_F(ScriptBrowserInTheFrame, ToolsShowsTheLanguageAndADragPastesACallOfAFunction) {
  GiveCommand(ID_FRAME_SCRIPT_BROWSER);
  const ReferenceTree reference(host::ShowScriptBrowser());
  ASSERT_TRUE(IsWindow(reference.hwnd()));
  EXPECT_THAT(reference.Children(""),
              ElementsAre("System Classes", "System Functions", "Enumerations", "Data Types"));
  EXPECT_THAT(reference.Children("Enumerations/alignment"),
              ElementsAre("left!", "center!", "right!", "justify!"));

  const HWND frame = sys_GetEnvironment()->frameWindow;
  const WindowHandle script(CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, frame,
                                            nullptr, nullptr, nullptr));
  SetWindowPos(script.get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_THAT(
      reference.DragOnto(script.get(),
                         {"System Functions/mid ( string text, long start, long length )  returns string"}),
      ElementsAre("mid( /*string text*/, /*long start*/, /*long length */)"));
}

}  // namespace
