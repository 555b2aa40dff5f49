/*
 * Offers a list of possible roots for a browser and applies the confirmed one. Each line of the
 * list carries its Root value, and the handlers read the selection back from the control instead
 * of keeping it in a field. Confirm runs CheckPath before PickRoot, and that order matters: for a
 * directory, the check makes the typed path the current directory, and RootItem then builds the
 * item from the current directory.
 */
#include "items/dialogs/set_root_dialog.h"

#include "api/item_creators.h"
#include "base/controls.h"
#include "base/files.h"
#include "base/messages.h"
#include "base/paths.h"
#include "framework/provider.h"
#include "items/dialogs/first_selected.h"
#include "items/dialogs/select_directory_dialog.h"
#include "items/file_system/file_system_items.h"
#include "items/libraries/library_items.h"
#include "items/workspace/workspace_path.h"
#include "platform/vm_dialogs.h"
#include "resources/items/item_ids.h"

LibraryLocationDialog::LibraryLocationDialog(HWND owner, IUB_ServiceContainer* services, IUB_Browser* browser)
    : CKL_Dialog(owner, IDD_SET_ROOT), services_(services), browser_(browser) {}

INT_PTR LibraryLocationDialog::DialogProc(UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      PlaceWindow();
      FillChoices();
      // FillChoices selects a line by message, which sends no LBN_SELCHANGE, so EnablePath has to
      // be called here, after it.
      EnablePath();
      return TRUE;
    case WM_COMMAND: return OnCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_ENTERIDLE: OnEnterIdle(); break;
  }
  return FALSE;
}

bool LibraryLocationDialog::OnCommand(UINT id, UINT code) {
  switch (MAKELONG(id, code)) {
    case MAKELONG(IDC_ROOT_CHOICES, LBN_SELCHANGE): EnablePath(); return true;
    case MAKELONG(IDC_ROOT_CHOICES, LBN_DBLCLK):
      // A double-click confirms only a choice that is complete by itself; one that needs a path,
      // or moves up a level, waits for OK.
      if (!NeedsPath() && SelectedChoice() != Root::UpOneLevel) Confirm();
      return true;
    case MAKELONG(IDC_ROOT_BROWSE, BN_CLICKED): BrowseForPath(); return true;
    case MAKELONG(IDOK, BN_CLICKED): Confirm(); return true;
    case MAKELONG(IDCANCEL, BN_CLICKED): return EndDialog(hwnd(), IDCANCEL);
  }
  return false;
}

/// The tree of the Select Directory dialog settles its expand buttons in the environment's idle time.
void LibraryLocationDialog::OnEnterIdle() {
  const auto registry = GetService<IUB_ItemSinkRegistry>(services_.get());
  MSG waiting;
  // This dialog owns the tree's dialog and so gets WM_ENTERIDLE while that one waits. The loop
  // ends when a message is waiting, which stays in the queue, or when OnIdle succeeds; count tells
  // OnIdle how many calls came before.
  for (LONG count = 0; registry && !PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE); ++count)
    if (SUCCEEDED(registry->OnIdle(count))) break;
}

void LibraryLocationDialog::FillChoices() {
  AddChoice(Root::Computer, LabelOf(CreateComputerItem(services_.get()).get()));
  if (HasWorkspaceRoot(services_.get()))
    AddChoice(Root::Workspace, LoadText(IDS_CURRENT_WORKSPACE));
  else
    AddChoice(Root::LibraryList, LoadText(IDS_LIBRARY_LIST));
  AddChoice(Root::Directory, LoadText(IDS_ROOT_DIRECTORY));
  AddChoice(Root::Library, LoadText(IDS_ROOT_LIBRARY));
  if (CanSelectionBeRoot()) AddChoice(Root::Selection, LoadText(IDS_ROOT_CURRENT_SELECTION));
  if (FetchValue(browser_, &IUB_Browser::CanGoUp))
    AddChoice(Root::UpOneLevel, LoadText(IDS_ROOT_UP_ONE_LEVEL));
  SendDlgItemMessageA(hwnd(), IDC_ROOT_CHOICES, LB_SETCURSEL, 0, 0);
}

void LibraryLocationDialog::AddChoice(Root root, const std::string& text) {
  const HWND list = GetDlgItem(hwnd(), IDC_ROOT_CHOICES);
  const LRESULT line = SendPointer(list, LB_ADDSTRING, 0, text.c_str());
  // LB_ADDSTRING returns the new line's index or a negative error, and a line that was not added
  // gets no data. Positions cannot stand for roots, since some choices are left out.
  if (line >= 0) SendMessageA(list, LB_SETITEMDATA, line, static_cast<LPARAM>(root));
}

bool LibraryLocationDialog::CanSelectionBeRoot() const {
  const ItemPtr item = FirstSelectedItem(browser_.get());
  BOOL hasChildren = FALSE;
  // A failed call counts as having no children, and an empty selection cannot be the root either.
  return item && SUCCEEDED(browser_->HasVisibleChildren(item.get(), &hasChildren)) && hasChildren;
}

std::optional<LibraryLocationDialog::Root> LibraryLocationDialog::SelectedChoice() const {
  const LRESULT line = SendDlgItemMessageA(hwnd(), IDC_ROOT_CHOICES, LB_GETCURSEL, 0, 0);
  if (line == LB_ERR) return std::nullopt;
  return static_cast<Root>(SendDlgItemMessageA(hwnd(), IDC_ROOT_CHOICES, LB_GETITEMDATA, line, 0));
}

bool LibraryLocationDialog::NeedsPath() const {
  const auto root = SelectedChoice();
  // An empty optional equals neither value, so no selection means no path.
  return root == Root::Directory || root == Root::Library;
}

void LibraryLocationDialog::EnablePath() {
  for (const int id : {IDC_ROOT_PATH, IDC_ROOT_BROWSE}) EnableControl(hwnd(), id, NeedsPath());
}

void LibraryLocationDialog::BrowseForPath() {
  const std::string typed = ControlText(hwnd(), IDC_ROOT_PATH);
  const std::string start = typed.empty() ? CurrentDirectory() : FullPath(typed);
  if (SelectedChoice() == Root::Directory) {
    TreeBrowseDialog tree(services_.get(), hwnd(), start);
    // Cancelling leaves the typed text as it was.
    if (tree.DoModal() == IDOK) SetControlText(hwnd(), IDC_ROOT_PATH, tree.GetPath());
  } else if (SelectedChoice() == Root::Library) {
    std::array<char, MAX_PATH> path;
    CopyText(path, start);
    if (vm_ChooseFile(EnvironmentOf(services_.get()), hwnd(), ChosenFile::Library, path.data(), MAX_PATH, 0))
      SetControlText(hwnd(), IDC_ROOT_PATH, std::string(FieldText(path)));
  }
}

void LibraryLocationDialog::Confirm() {
  const auto root = SelectedChoice();
  const std::string path = FullPath(ControlText(hwnd(), IDC_ROOT_PATH));
  // The dialog stays open when nothing is selected or the path is refused.
  if (!root || !CheckPath(*root, path)) return;
  // When the new root cannot be made, the pane keeps the old one.
  Guarded([&] { PickRoot(*root, path); });
  EndDialog(hwnd(), IDOK);
}

bool LibraryLocationDialog::CheckPath(Root root, const std::string& path) {
  const auto refuse = [this](UINT textId) {
    ShowMessage(EnvironmentOf(services_.get()), hwnd(), LoadText(IDS_LIBRARY), kWarning, textId);
    return false;
  };
  // SetCurrentDirectoryA is both the test and a lasting change: it stays in force even if making
  // the root then fails. Roots other than a directory or a library skip both checks, so text left
  // in the path field does not matter to them.
  if (root == Root::Directory && (path.empty() || !SetCurrentDirectoryA(path.c_str())))
    return refuse(IDS_NO_SUCH_DIRECTORY);
  if (root == Root::Library && !PathExists(path)) return refuse(IDS_NO_SUCH_LIBRARY);
  return true;
}

void LibraryLocationDialog::PickRoot(Root root, const std::string& path) {
  // Going up has no item of its own; an empty holder from RootItem leaves the browser's root
  // alone.
  if (root == Root::UpOneLevel)
    browser_->Up();
  else if (const ItemPtr item = RootItem(root, path))
    browser_->SetRoot(item.get());
}

ItemPtr LibraryLocationDialog::RootItem(Root root, const std::string& path) const {
  IUB_ServiceContainer* services = services_.get();
  switch (root) {
    case Root::Computer: return CreateComputerItem(services);
    case Root::LibraryList: return UB_CreateLibraryListItem(services);
    // The current directory is the path that was typed, without a closing backslash.
    case Root::Directory: return CreateItemAt(services, Location(kFileService, CurrentDirectory()).Url());
    case Root::Library: return UB_CreateLibraryRootItem(services, Location(kFileService, path));
    case Root::Selection: return FirstSelectedItem(browser_.get());
    case Root::Workspace:
      return UB_CreateWorkspaceItem(services, Location(kFileService, CurrentWorkspaceItemPath(services)),
                                    ItemPlacement::InBrowser);
    case Root::UpOneLevel: break;
  }
  return {};
}
