// Opening a folder of many subfolders in a tree browser with the painter's options. The browser is made
// by KWLIB90.dll, where the standard containers live on the host's heap too.

#include "api/browser.h"
#include "api/item_creators.h"
#include "api/painter_state.h"
#include "base/controls.h"
#include "base/handles.h"
#include "base/host_string.h"
#include "base/item_properties.h"
#include "base/paths.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "bench/benchmark.h"
#include "bench/module_exports.h"
#include "framework/options/default_options.h"
#include "tests/support/sandbox.h"
#include "tests/support/test_data.h"

namespace {

constexpr int kFolders = 30'000;
constexpr RECT kBounds{0, 0, 400, 600};
constexpr DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;

/// Named in no order, as a disk gives them. Under Wine each new name is looked for case-blind through the
/// whole folder, so making it takes minutes; only the opening is timed.
std::string MakeWideFolder(int subfolders) {
  const std::string folder = support::MakeFolder("wide");
  for (int index = 0; index < subfolders; ++index) {
    const std::string name = Format("folder_%08x", static_cast<unsigned>(index) * 2654435761u);
    Verify(CreateDirectoryA(JoinPath(folder, name).c_str(), nullptr), "the subfolder is made");
  }
  return folder;
}

WindowHandle MakeParent() {
  return WindowHandle(CreateWindowA("static", "", WS_POPUP | WS_VISIBLE, 0, 0, kBounds.right, kBounds.bottom,
                                    nullptr, nullptr, nullptr, nullptr));
}

/// What the painter's tree pane shows when every kind and category is included.
std::string PainterOptions() {
  PainterStateBlock state{};
  for (BOOL* included :
       {&state.IncludeApplications, &state.IncludeRecordpanes, &state.IncludeFunctions, &state.IncludeMenus,
        &state.IncludePipeLines, &state.IncludeProjects, &state.IncludeQueries, &state.IncludeStructures,
        &state.IncludeUserObjects, &state.IncludeWindows, &state.IncludeProxys, &state.IncludeTargets,
        &state.IncludeFolders, &state.IncludeWorkspaces, &state.IncludeLibrarys, &state.IncludeFiles})
    *included = TRUE;
  return UB_BuildDefaultBrowseOptions(state);
}

std::string NodeText(HWND tree, HTREEITEM node) {
  char text[MAX_PATH] = "";
  TVITEMA item{.mask = TVIF_TEXT, .hItem = node, .pszText = text, .cchTextMax = sizeof text};
  SendPointer(tree, TVM_GETITEMA, 0, &item);
  return text;
}

/// An empty tree browser, and the item of a folder for it to show.
class FolderTree {
 public:
  FolderTree(const support::Sandbox& sandbox, const std::string& folder)
      : scope_(sandbox.environment().services) {
    Check(
        DLL_EXPORT(KL_CreateTreeBrowser)(scope_.get(), IUB_Browser::kIid, parent_.get(), browser_.putVoid()));
    browser_->Resize(0, 0, kBounds.right, kBounds.bottom);
    Check(browser_->SetBrowseOptions(UB_MakeString(PainterOptions()).get()));

    UB_InterfacePtr<IUB_Provider> provider;
    Check(DLL_EXPORT(KL_CreateFileProvider)(scope_.get(), IUB_Provider::kIid, provider.putVoid()));
    Check(provider->CreateItem(UB_MakeString(Location(kFileService, folder).Url()).get(), item_.put()));
  }

  /// Shows the folder opened, and gives the seconds that it took.
  double Show(int subfolders) const {
    const double seconds = SecondsOf([&] {
      browser_->SetRoot(item_.get());
      UpdateWindow(control());
    });
    Verify(TreeView_GetCount(control()) == subfolders + 1u, "every subfolder has a node");
    return seconds;
  }

  /// The root's text first, then its children's in their order.
  std::vector<std::string> Texts() const {
    const HTREEITEM root = TreeView_GetRoot(control());
    std::vector<std::string> texts{NodeText(control(), root)};
    for (HTREEITEM node = TreeView_GetChild(control(), root); node;
         node = TreeView_GetNextSibling(control(), node))
      texts.push_back(NodeText(control(), node));
    return texts;
  }

 private:
  HWND control() const { return FetchValue(browser_, &IUB_Browser::GetControlWindow); }

  ServiceScope scope_;
  ItemPtr item_;
  UB_InterfacePtr<IUB_Browser> browser_;
  WindowHandle parent_ = MakeParent();
};

int CountSubfolders(const std::string& folder) {
  int count = 0;
  WIN32_FIND_DATAA found;
  const FindHandle search(FindFirstFileA(JoinPath(folder, "*").c_str(), &found));
  if (!search) return count;
  do {
    const std::string_view name = found.cFileName;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..") ++count;
  } while (FindNextFileA(search.get(), &found));
  return count;
}

HTREEITEM InsertNode(HWND tree, HTREEITEM parent, std::string& text, bool hasChildren) {
  TVINSERTSTRUCTA insertion{.hParent = parent, .hInsertAfter = TVI_LAST};
  insertion.item = {.mask = TVIF_TEXT | TVIF_CHILDREN, .pszText = text.data(), .cChildren = hasChildren};
  return reinterpret_cast<HTREEITEM>(SendPointer(tree, TVM_INSERTITEMA, 0, &insertion));
}

/// One read of the folder, and its texts given to a bare tree-view in the order that the browser showed.
double FillBareTree(const std::string& folder, std::vector<std::string>& texts) {
  const WindowHandle parent = MakeParent();
  const HWND tree = CreateWindowA(WC_TREEVIEWA, "", kTreeStyle, 0, 0, kBounds.right, kBounds.bottom,
                                  parent.get(), nullptr, nullptr, nullptr);
  return SecondsOf([&] {
    Verify(CountSubfolders(folder) == std::ssize(texts) - 1, "the folder is read");
    const HTREEITEM root = InsertNode(tree, TVI_ROOT, texts.front(), true);
    {
      const RedrawLock lock(tree);
      for (std::size_t index = 1; index < texts.size(); ++index) InsertNode(tree, root, texts[index], true);
      TreeView_Expand(tree, root, TVE_EXPAND);
    }
    UpdateWindow(tree);
  });
}

double AgainstBareControl() {
  const support::Sandbox sandbox;
  const std::string folder = MakeWideFolder(kFolders);
  std::vector<std::string> texts;
  {
    const FolderTree tree(sandbox, folder);
    tree.Show(kFolders);
    texts = tree.Texts();
  }
  Verify(texts.size() == kFolders + 1u && texts.back().starts_with("folder_"), "the nodes have their texts");
  return Ratio([&] { return FolderTree(sandbox, folder).Show(kFolders); },
               [&] { return FillBareTree(folder, texts); });
}

const Benchmark kVsControl("tree-30k-vs-control", AgainstBareControl);

}  // namespace
