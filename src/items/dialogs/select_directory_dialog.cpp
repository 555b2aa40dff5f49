/*
 * Lets the user pick a folder from a tree browser that is placed over a control of the dialog
 * template. The constructor sets up a notifier and a sink, which must exist before WM_INITDIALOG
 * creates the tree from the same services. A double-click in the tree and the OK button both end
 * in Confirm, which stores the path and closes the dialog.
 */
#include "items/dialogs/select_directory_dialog.h"

#include "base/counted_object.h"
#include "base/file_kind.h"
#include "base/host_string.h"
#include "base/string_table.h"
#include "framework/item_kinds.h"
#include "items/dialogs/first_selected.h"
#include "items/file_system/file_system_items.h"
#include "resources/items/item_ids.h"

namespace {

/// The width of the border that the placeholder draws around the tree.
constexpr int kBorder = 2;

// With D and F for the two loaded texts, the result is D,None,*,F;F,None,*,F; which is one entry
// for drives and one for folders, with the same tail.
std::string FoldersOnlyOptions() {
  const std::string showFolders = ",None,*," + LoadText(IDS_TYPE_FOLDERS) + ";";
  return LoadText(IDS_TYPE_DRIVE) + showFolders + LoadText(IDS_TYPE_FOLDERS) + showFolders;
}

}  // namespace

class TreeBrowseDialog::DoubleClickSink final : public CountedObject<IUB_BrowserEvents> {
 public:
  explicit DoubleClickSink(TreeBrowseDialog& dialog) : dialog_(dialog) {}

  HRESULT WINAPI OnNotify(Event event, void*, void*) override {
    if (event == Event::TreeDoubleClick) Guarded([&] { dialog_.Confirm(); });
    return S_OK;
  }

 private:
  TreeBrowseDialog& dialog_;
};

TreeBrowseDialog::TreeBrowseDialog(IUB_ServiceContainer* services, HWND owner, std::string path)
    : CKL_Dialog(owner, IDD_SELECT_DIRECTORY),
      services_(services),
      sink_(Make<DoubleClickSink>(*this)),
      path_(std::move(path)) {
  Check(dev_CreateNotifier(notifier_.put()));
  services_.Register(IUB_Notifier::kIid, notifier_.get());
  Check(notifier_->Advise(sink_.get()));
}

// The sink is counted and keeps a plain reference to this dialog, so it must stop listening before
// the dialog is gone.
TreeBrowseDialog::~TreeBrowseDialog() { notifier_->Unadvise(sink_.get()); }

INT_PTR TreeBrowseDialog::DialogProc(UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    // CreateTree has given the tree the focus when it succeeds, and FALSE here stops Windows from
    // moving it to the first control.
    case WM_INITDIALOG: PlaceWindow(); return !CreateTree();
    case WM_COMMAND:
      if (wParam == IDOK) return Confirm();
      return wParam == IDCANCEL && EndDialog(hwnd(), IDCANCEL);
    case WM_DESTROY: browser_.reset(); break;
  }
  return FALSE;
}

/// True when the tree is there, and has the focus.
bool TreeBrowseDialog::CreateTree() {
  if (FAILED(KL_CreateTreeBrowser(services_.get(), IUB_Browser::kIid, hwnd(), browser_.putVoid())))
    return false;
  PlaceTree();
  browser_->SetBrowseOptions(UB_MakeString(FoldersOnlyOptions()).get());
  browser_->SetRoot(CreateComputerItem(services_.get()).get());
  if (!path_.empty()) ShowInitialPath();
  return SUCCEEDED(browser_->SetFocus());
}

void TreeBrowseDialog::PlaceTree() {
  const HWND placeholder = GetDlgItem(hwnd(), IDC_DIRECTORY_TREE);
  RECT bounds;
  GetWindowRect(placeholder, &bounds);
  MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&bounds), 2);
  // Negative amounts shrink the rectangle: a placeholder 100 pixels wide leaves 96 for the tree.
  InflateRect(&bounds, -kBorder, -kBorder);
  browser_->Resize(bounds.left, bounds.top, bounds.right, bounds.bottom);
  SetWindowPos(placeholder, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);

  const HWND tree = FetchValue(browser_, &IUB_Browser::GetWindow);
  SetWindowLongA(tree, GWL_STYLE, GetWindowLongA(tree, GWL_STYLE) | WS_TABSTOP);
}

void TreeBrowseDialog::ShowInitialPath() {
  const bool isRoot = GetWorkspaceFileKind(path_) == CUB_FileKind::Root;
  Location location(kFileService, path_);
  location.Set(part::kType, LoadText(isRoot ? IDS_TYPE_DRIVE : IDS_TYPE_FOLDERS));
  browser_->NavigateTo(UB_MakeString(location.Url()).get(), FALSE);
}

bool TreeBrowseDialog::Confirm() {
  std::string chosen = UB_GetItemPath(FirstSelectedItem(browser_.get()).get());
  // Without a path the dialog stays open and path_ keeps its value.
  if (chosen.empty()) return false;
  path_ = std::move(chosen);
  SetCurrentDirectoryA(path_.c_str());
  return EndDialog(hwnd(), IDOK);
}
