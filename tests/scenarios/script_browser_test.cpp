// The language's reference as the environment shows it: in a tree of its own, from the Tools menu.

#include "browsers/script_browser.h"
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

TEST_F(ScriptBrowserInTheFrame, WhenMemoryRunsOutTheBrowserIsThereWholeOrNotAtAll) {
  const auto attach = MODULE_EXPORT(KL_KestrelScriptBrowser);
  const UniqueHandle<HIMAGELIST, ImageList_Destroy> images(
      ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 8, 8));
  ForEveryFault(CallKind::Allocation, [&](Fault& fault) {
    // A parent of its own, whose end is the browser's.
    const WindowHandle parent(
        CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr));
    const HWND tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD, 0, 0, 100, 100, parent.get(), nullptr,
                                      nullptr, nullptr);
    TreeView_SetImageList(tree, images.get(), TVSIL_NORMAL);
    const auto procedure = GetWindowLongPtrA(tree, GWLP_WNDPROC);
    const ReferenceTree reference(tree);
    const HRESULT result = fault.During([&] {
      const HRESULT attached = attach(services(), tree);
      if (SUCCEEDED(attached)) reference.Children("Enumerations/icon");
      return attached;
    });
    if (FAILED(result)) {
      EXPECT_EQ(GetWindowLongPtrA(tree, GWLP_WNDPROC), procedure);
      EXPECT_EQ(TreeView_GetCount(tree), 0u);
    } else {
      EXPECT_THAT(reference.Children(""),
                  ElementsAre("System Classes", "System Functions", "Enumerations", "Data Types"));
    }
  });
}

}  // namespace
