// How the time of the browser's document grows from a tab of 500 objects to one of 5,000.

#include "base/handles.h"
#include "base/module.h"
#include "base/text.h"
#include "bench/benchmark.h"
#include "browsers/browse_document.h"
#include "browsers/browser_record.h"
#include "browsers/multi_tree.h"
#include "tests/support/sandbox.h"

namespace {

constexpr int kFew = 500;
constexpr int kMany = 5'000;
constexpr int kIcons = 8;

/// A two-pane control whose left pane lists that many objects, each with one of a few icons.
class Scene {
 public:
  // The order matters: the pool is set and the class registered before the control is created,
  // because the control receives the address of `record_` as its creation parameter. That address
  // stays good since the record is a member.
  explicit Scene(int objects) : images_(ImageList_Create(16, 16, ILC_COLOR4, kIcons, 0)) {
    record_.pool = sandbox_.environment().pool;
    MultiTree_RegisterClasses(ModuleInstance());
    dialog_ = WindowHandle(
        CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr));
    tabs_ = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD, 0, 0, 100, 20, dialog_.get(), nullptr, nullptr,
                            nullptr);
    TCITEMA tab{.mask = TCIF_TEXT, .pszText = const_cast<char*>("Windows")};
    TabCtrl_InsertItem(tabs_, 0, &tab);
    TabCtrl_SetCurSel(tabs_, 0);
    control_ = CreateWindowExA(0, kMultiTreeClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, dialog_.get(),
                               nullptr, ModuleInstance(), &record_);
    for (int i = 0; i < kIcons; ++i) ImageList_AddIcon(images_.get(), LoadIcon(nullptr, IDI_APPLICATION));
    const HWND left = reinterpret_cast<HWND>(SendMessageA(control_, MTM_GETPANE, 1, 0));
    TreeView_SetImageList(left, images_.get(), TVSIL_NORMAL);
    for (int i = 0; i < objects; ++i) {
      const std::string name = Format("w_object_%05d", i);
      TVINSERTSTRUCTA insert{.hParent = TVI_ROOT, .hInsertAfter = TVI_LAST};
      // The tree view copies the text on insertion, so a name that lives for one pass of the loop
      // is enough. Icons repeat every eight objects: object 9 gets image 1.
      insert.item = {
          .mask = TVIF_TEXT | TVIF_IMAGE, .pszText = const_cast<char*>(name.c_str()), .iImage = i % kIcons};
      TreeView_InsertItem(left, &insert);
    }
  }
  // Destroying the dialog also destroys its children, the tab control and the two-pane control.
  // This has to come first, as a window class can't be unregistered while a window of it exists.
  // The image list, which a tree view doesn't own, is freed afterwards with the members.
  ~Scene() {
    dialog_.reset();
    MultiTree_UnregisterClass(ModuleInstance());
  }

  std::string Document() const { return BrowseDoc_Build(tabs_, control_); }

 private:
  support::Sandbox sandbox_;
  BrowserRecord record_{};
  UniqueHandle<HIMAGELIST, ImageList_Destroy> images_;
  WindowHandle dialog_;
  HWND tabs_ = nullptr;
  HWND control_ = nullptr;
};

// Filling the scene stays outside the clock; only the building of the text is timed.
double WriteDocument(int objects) {
  const Scene scene(objects);
  std::string document;
  const double seconds = SecondsOf([&] { document = scene.Document(); });
  // Looks for the last object as a whole line ending, " w_object_00499 " for 500 objects, so a
  // document cut short fails.
  Verify(document.find(Format(" w_object_%05d \r\n", objects - 1)) != std::string::npos,
         "every object is written");
  return seconds;
}

const Benchmark kDocumentGrowth("browser-document-growth", [] { return Growth(kFew, kMany, WriteDocument); });

}  // namespace
