// Opening a folder of many subfolders in a tree browser of KWLIB90.dll with the painter's options.

#include "base/controls.h"
#include "base/paths.h"
#include "base/scope_guards.h"
#include "base/text.h"
#include "bench/through_dll.h"
#include "resources/shared_ids.h"
#include "tests/support/test_data.h"

namespace {

constexpr int kFolders = 30'000;
constexpr DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;

/// The folder of that many empty subfolders named "folder_%08x" with the numbers of `FileNameAt`, in
/// `kPreparedFolders`, else made in the sandbox. It must not be changed.
std::string FolderOfSubfolders(int subfolders) {
  if (auto prepared = PreparedFolder(Format("subfolders%d", subfolders))) return std::move(*prepared);

  const std::string folder = support::MakeFolder(Format("subfolders%d", subfolders));
  for (int index = 0; index < subfolders; ++index) {
    const std::string name = Format("folder_%08x", static_cast<unsigned>(index) * 2654435761u);
    Verify(CreateDirectoryA(JoinPath(folder, name).c_str(), nullptr), "the subfolders are made");
  }
  return folder;
}

/// A text of the DLL's string table.
std::string DllText(UINT id) {
  char text[256] = "";
  Verify(LoadStringA(support::ModuleUnderTest(), id, text, sizeof text) > 0, "the text is in the DLL");
  return text;
}

/// What the painter's tree pane gives its browser for folders and drives when every kind and category is
/// included: each lists folders, workspaces, targets, libraries and files.
std::string PainterOptions() {
  std::string inFolder;
  for (const UINT kind :
       {IDS_TYPE_FOLDERS, IDS_TYPE_WORKSPACES, IDS_TYPE_TARGETS, IDS_TYPE_LIBRARIES, IDS_TYPE_FILES})
    inFolder += DllText(kind) + ',';
  std::string options;
  for (const UINT container : {IDS_TYPE_FOLDERS, IDS_TYPE_DRIVE})
    options += DllText(container) + ",None,*," + DllText(IDS_TYPE_CONTAINING_FOLDER) + ',' + inFolder + ';';
  return options;
}

std::string NodeText(HWND tree, HTREEITEM node) {
  char text[MAX_PATH] = "";
  TVITEMA item{.mask = TVIF_TEXT, .hItem = node, .pszText = text, .cchTextMax = sizeof text};
  SendPointer(tree, TVM_GETITEMA, 0, &item);
  return text;
}

/// The tree browser opened at the folder, and the seconds that it took.
double ShowFolder(const support::Sandbox& sandbox, const std::string& folder,
                  std::vector<std::string>* texts) {
  const DllBrowser browser(sandbox, DllBrowser::Kind::Tree, folder);
  Check(browser.get()->SetBrowseOptions(UB_MakeString(PainterOptions()).get()));
  const double seconds = browser.Show();
  Verify(browser.ShownCount() == kFolders + 1, "every subfolder has a node");
  if (texts) {
    const HTREEITEM root = TreeView_GetRoot(browser.control());
    texts->assign({NodeText(browser.control(), root)});
    for (HTREEITEM node = TreeView_GetChild(browser.control(), root); node;
         node = TreeView_GetNextSibling(browser.control(), node))
      texts->push_back(NodeText(browser.control(), node));
  }
  return seconds;
}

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

HTREEITEM InsertNode(HWND tree, HTREEITEM parent, std::string& text) {
  TVINSERTSTRUCTA insertion{.hParent = parent, .hInsertAfter = TVI_LAST};
  insertion.item = {.mask = TVIF_TEXT | TVIF_CHILDREN, .pszText = text.data(), .cChildren = TRUE};
  return reinterpret_cast<HTREEITEM>(SendPointer(tree, TVM_INSERTITEMA, 0, &insertion));
}

/// One read of the folder, and its texts given to a bare tree-view in the order that the browser showed.
double FillBareTree(const std::string& folder, std::vector<std::string>& texts) {
  const WindowHandle parent = MakeParent();
  const HWND tree = CreateWindowA(WC_TREEVIEWA, "", kTreeStyle, 0, 0, kBounds.right, kBounds.bottom,
                                  parent.get(), nullptr, nullptr, nullptr);
  return SecondsOf([&] {
    Verify(CountSubfolders(folder) == std::ssize(texts) - 1, "the folder is read");
    const HTREEITEM root = InsertNode(tree, TVI_ROOT, texts.front());
    {
      const RedrawLock lock(tree);
      for (std::size_t index = 1; index < texts.size(); ++index) InsertNode(tree, root, texts[index]);
      TreeView_Expand(tree, root, TVE_EXPAND);
    }
    UpdateWindow(tree);
  });
}

double AgainstBareControl() {
  const support::Sandbox sandbox;
  const std::string folder = FolderOfSubfolders(kFolders);
  std::vector<std::string> texts;
  ShowFolder(sandbox, folder, &texts);
  Verify(texts.back().starts_with("folder_"), "the nodes have their texts");
  return Ratio([&] { return ShowFolder(sandbox, folder, nullptr); },
               [&] { return FillBareTree(folder, texts); });
}

const Benchmark kVsControl("tree-30k-vs-control", AgainstBareControl, Benchmark::Heaps::GuardedAndPlain);

}  // namespace
