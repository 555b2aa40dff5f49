// The window in which the environment shows the language's reference: a tree of its own, which the
// module's script browser fills.

#include "base/controls.h"
#include "base/handles.h"
#include "host/viduv90/controls.h"
#include "host/viduv90/resource_ids.h"
#include "host/viduv90/session.h"
#include "host/viduv90/this_module.h"
#include "host/viduv90/windows/document.h"
#include "host/viduv90/windows/frame_menu.h"

namespace host {
namespace {

constexpr int kImageSize = 16;
using ScriptBrowserExport = HRESULT(WINAPI*)(IUB_ServiceContainer* owner, HWND tree);

class ScriptTreeDocument final : public Document {
 public:
  ScriptTreeDocument() : images_(ImageList_Create(kImageSize, kImageSize, ILC_COLOR24 | ILC_MASK, 16, 16)) {}

  HWND Open() {
    CreateFrame("KestrelScript Browser", LoadFrameMenu(ThisModule(), IDR_FRAME_MENU),
                SmallIcon(ThisModule(), IDI_LIBRARY));
    const HWND tree = CreateControl(WC_TREEVIEWA, hwnd(),
                                    TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
    TreeView_SetImageList(tree, images_.get(), TVSIL_NORMAL);
    ShowContent();
    const auto attach = Session::Current().Export<ScriptBrowserExport>("KL_KestrelScriptBrowser");
    if (!attach || FAILED(attach(&Session::Current().services(), tree))) {
      Destroy();
      return nullptr;
    }
    return tree;
  }

 private:
  UniqueHandle<HIMAGELIST, ImageList_Destroy> images_;
};

}  // namespace

KW_HOST_EXPORT HWND ShowScriptBrowser() {
  for (const auto& document : Document::All())
    if (Window::Of<ScriptTreeDocument>(document->hwnd())) {
      document->Activate();
      return document->content();
    }
  return std::make_shared<ScriptTreeDocument>()->Open();
}

}  // namespace host
