#include "painter/commands/library_maintenance.h"

#include "api/item_lookup.h"
#include "base/controls.h"
#include "base/dialog_object.h"
#include "base/files.h"
#include "base/host_string.h"
#include "base/kinds.h"
#include "base/messages.h"
#include "base/module.h"
#include "base/paths.h"
#include "base/pool.h"
#include "base/services.h"
#include "framework/item_kinds.h"
#include "library/dialogs/build_dialog.h"
#include "library/dialogs/destination_dialogs.h"
#include "library/dialogs/file_dialogs.h"
#include "library/dialogs/print_options_dialog.h"
#include "library/operations/optimize.h"
#include "library/pages/entry_page.h"
#include "library/pages/file_page.h"
#include "library/pages/library_page.h"
#include "library/transfer/import_command.h"
#include "painter/commands/last_directory.h"
#include "painter/commands/refresh_views.h"
#include "painter/environment_scope.h"
#include "painter/pane/selection.h"
#include "painter/pane/target_choice.h"
#include "platform/choosers.h"
#include "platform/painter_windows.h"
#include "platform/report_services.h"
#include "platform/vm_printing.h"
#include "resources/library/library_ids.h"
#include "resources/painter/library_command_ids.h"

namespace {

constexpr char kImageFilter[] =
    "Image Files (*.gif; *.jpg; *.jpeg; *.png),*.gif;*.jpg;*.jpeg;*.png,All Files (*.*),*.*";
constexpr char kImportIntoTargetTitle[] = "Import Files Into Target";
constexpr UINT kScratchListBox = 10060;

void WorkspaceRequired(const PainterStateBlock& state) {
  ShowMessage(state.environment, state.painterWindow, LoadText(IDS_LIBRARY), kWarning,
              IDS_WORKSPACE_REQUIRED);
}

bool IsTargetOrFolder(const CUB_View& pane, IUB_Item* item) {
  return UB_IsFolderItem(item) || UB_IsTargetItemInWorkspace(pane.services(), item);
}

/// The environment in which an operation on the item runs: the painter's without a workspace.
IUB_Environment* OperationEnvironment(const CUB_View& pane, IUB_Item* item, const std::string& title) {
  if (!View_CurrentWorkspace(pane)) return pane.state().environment;
  return View_SelectTarget(pane, item, title);
}

const KindInfo* EntryKindOf(const UtilEntry& entry) { return FindKind(entry.kind); }

ObjectKind PropertyTypeOf(const UtilEntry& entry) {
  const KindInfo* kind = EntryKindOf(entry);
  return kind ? kind->objectKind : static_cast<ObjectKind>(16);
}

}  // namespace

void View_OnSelectAll(CUB_View& pane) {
  SetFocus(pane.window());
  UB_SetIntProperty(pane.browser(), "EnableNotifications", 0);
  pane.browser()->SelectAll();
  UB_SetIntProperty(pane.browser(), "EnableNotifications", 1);
  pane.painter().RequestMenuUpdate();
}

void View_OnOptimize(CUB_View& pane) {
  PainterStateBlock& state = pane.state();
  const ItemPtr item = View_GetFirstSelected(pane);
  if (!UB_IsLibraryPathItem(state.pool, item.get())) return;
  const WindowHandle scratch(
      CreateWindowExA(0, "listbox", "", WS_CHILD | LBS_SORT, 0, 0, 0, 0, state.painterWindow,
                      reinterpret_cast<HMENU>(UINT_PTR(kScratchListBox)), ModuleInstance(), nullptr));
  const ScopedValue list(state.workListBox, scratch.get());
  Lib_OptimizeLibrary(state, state.painterWindow, UB_GetItemPath(item.get()));
}

void View_OnBuildRuntimeLibrary(CUB_View& pane) {
  PainterStateBlock& state = pane.state();
  const ItemPtr item = View_GetFirstSelected(pane);
  if (!UB_IsLibraryPathItem(state.pool, item.get())) return;
  IUB_Environment* environment = OperationEnvironment(pane, item.get(), "Build Runtime Library");
  if (!environment || !environment->runtime) return WorkspaceRequired(state);
  const EnvironmentScope inTarget(pane.painter(), *environment);
  SetPoolText(state.pool, state.libraryPath, UB_GetItemPath(item.get()));
  ObjDlg_Run(&state, state.painterWindow, IDD_BUILD_RUNTIME_LIBRARY, KL_LibDynBoxProc);
}

void View_OnPrint(CUB_View& pane) {
  PainterStateBlock& state = pane.state();
  const auto workspace = View_CurrentWorkspace(pane);
  IUB_Environment* environment = workspace ? UB_FirstTargetEnvironment(workspace.get()) : state.environment;
  if (!environment || !environment->runtime) return WorkspaceRequired(state);

  std::vector<PoolPtr<char>> texts;
  ListHandle records = MakeList(state.pool);
  std::vector<PoolPtr<PrintRecord>> owned;
  for (const ItemPtr& item : View_SelectedItems(pane)) {
    if (!Lib_IsEntryItem(item.get())) continue;
    const UtilEntryPtr record = View_RefreshItemChain(pane, item.get());
    const std::string_view full = TextOf(record->name);
    const std::string name(full.substr(0, FindChar(full, '.')));
    const std::string library(TextOf(record->libraryRecord ? record->libraryRecord->path : record->path));
    const ApplicationRecord* application = state.environment->currentApplication;
    if (!workspace && record->kind == EntryKind::Application &&
        !(application && EqualsNoCase(TextOf(application->name), name) &&
          EqualsNoCase(TextOf(application->library), library))) {
      Lib_MessageBox(state.painterWindow, IDS_REPORT_ONLY_CURRENT_APPLICATION);
      continue;
    }
    const KindInfo* kind = FindKind(record->kind);
    if (!kind) continue;
    owned.push_back(MakeInPool<PrintRecord>(state.pool));
    texts.push_back(MakePoolText(state.pool, library));
    owned.back()->library = texts.back().get();
    texts.push_back(MakePoolText(state.pool, name + '.' + std::string(kind->sourceExtension)));
    owned.back()->fileName = texts.back().get();
    AppendToList(records.get(), owned.back().get());
  }
  if (owned.empty()) return;
  PrinterInfo printer{};
  vm_GetDefaultPrinter(&printer);
  if (FieldText(printer.name).empty()) {
    MessageBoxA(nullptr, LoadText(IDS_NO_PRINTER).c_str(), "Printer Error", MB_OK);
    return;
  }
  if (const std::optional<PrintOptions> options = AskPrintOptions(state, state.painterWindow)) {
    const WaitCursor wait;
    udo_PrintEntries(environment, pane.painter().environment().frameWindow, records.get(), &*options);
  }
  ResetStatus(state.environment);
  EndPainterCommand(state.environment, state.painterWindow);
}

void View_OnPrintDirectory(CUB_View& pane) {
  PainterStateBlock& state = pane.state();
  const ItemPtr item = View_GetFirstSelected(pane);
  if (!UB_IsLibraryItem(item.get())) return;
  const auto workspace = View_CurrentWorkspace(pane);
  IUB_Environment* environment = workspace ? UB_CurrentTargetEnvironment(workspace.get()) : state.environment;
  if (!environment || !environment->runtime) return WorkspaceRequired(state);
  const WaitCursor wait;
  ShowStatus(environment, IDS_STATUS_PRINTING);
  udo_PrintDirectory(environment, state.painterWindow, UB_GetItemPath(item.get()).c_str());
  ResetStatus(environment);
}

void View_PrintSelection(CUB_View& pane) {
  const ItemPtr item = View_GetFirstSelected(pane);
  if (UB_IsLibraryItem(item.get()))
    View_OnPrintDirectory(pane);
  else if (Lib_IsEntryItem(item.get()))
    View_OnPrint(pane);
}

std::string UB_GetItemPathText(const CUB_View& pane, IUB_Item* item) {
  const TargetPtr target = FindTarget(View_CurrentWorkspace(pane).get(), UB_GetItemPath(item));
  std::string folder;
  if (const auto list = Query<IUB_TargetLibraryList>(target))
    folder = FetchText(list, &IUB_TargetLibraryList::GetRootFolder);
  if (const auto objects = Query<IUB_TargetObjects>(target))
    folder = FetchText(objects, &IUB_TargetObjects::GetRootFolder);
  return folder;
}

bool UB_IsLibraryInTargetFolder(const CUB_View& pane, IUB_Item* item, const std::string& library) {
  if (UB_IsTargetItemInWorkspace(pane.services(), item)) {
    const std::string folder = UB_GetItemPathText(pane, item);
    return !folder.empty() && IsWithinFolder(library, folder);
  }
  const TargetPtr target = FindFolderTarget(&pane.painter(), item);
  const std::string folder =
      FetchText(Query<IUB_TargetLibraryList>(target), &IUB_TargetLibraryList::GetRootFolder);
  return !folder.empty() && IsWithinFolder(library, folder);
}

std::string FolderForDroppedFiles(const CUB_View& pane, IUB_Item* target) {
  return UB_IsTargetItemInWorkspace(pane.services(), target) ? UB_GetItemPathText(pane, target)
                                                             : UB_GetItemPath(target);
}

bool Lib_CopyMoveFiles(CUB_View& pane, IUB_Item* target, const std::string& source, std::string& destination,
                       bool move) {
  const std::string folder = FolderForDroppedFiles(pane, target);
  if (folder.empty()) return false;
  destination = JoinPath(folder, FileNameOf(source));
  // A file that already lies there, under whatever spelling, is left as it is.
  if (destination.size() >= MAX_PATH || IsSameFile(source, destination)) return false;

  // Nothing is placed where the disk cannot tell what stands there: a name that cannot be seen is not free.
  const Presence destinationPresence = PresenceOf(destination);
  if (PresenceOf(source) != Presence::Present || destinationPresence == Presence::Unknown) return false;
  const bool isFolder = IsDirectory(source);
  const bool exists = destinationPresence == Presence::Present;
  if (exists) {
    const std::string question = Format(LoadText(IDS_FILE_EXISTS_OVERWRITE), destination);
    const std::string caption = LoadText(move ? IDS_MOVE_FILE_CAPTION : IDS_COPY_FILE_CAPTION);
    if (MessageBoxA(pane.state().painterWindow, question.c_str(), caption.c_str(), MB_YESNO) != IDYES)
      return false;
    // A folder is not replaced by another.
    if (isFolder || IsDirectory(destination)) return false;
  }
  if (isFolder) {
    std::string from = source + '\0';
    std::string to = folder + '\0';
    SHFILEOPSTRUCTA operation{.wFunc = UINT(move ? FO_MOVE : FO_COPY),
                              .pFrom = from.c_str(),
                              .pTo = to.c_str(),
                              .fFlags = FOF_NOCONFIRMATION};
    return SHFileOperationA(&operation) == 0 && !operation.fAnyOperationsAborted;
  }
  // The old file is replaced only once the new one is complete beside it.
  if (exists) return ReplaceWithCopy(source, destination) && (!move || RemoveFile(source));
  const bool isPlaced =
      move ? MoveFileChecked(source, destination, MOVEFILE_COPY_ALLOWED) == MoveOutcome::Moved
           : CopyFileA(source.c_str(), destination.c_str(), TRUE);
  // The name was free, so whatever stands under it now is what the failed copy left, or the failed move where
  // the dragged file is still there; a move that the disk cannot tell may have placed the only copy.
  if (!isPlaced && (!move || PresenceOf(source) == Presence::Present)) RemoveFile(destination);
  return isPlaced;
}

void View_ImportFilesIntoTarget(CUB_View& pane) {
  static DWORD filterIndex = 0;
  IUB_Environment& environment = pane.painter().environment();
  std::string filter;
  {
    StringPtr text;
    if (SUCCEEDED(GetTargetFileFilter(environment.services, text.put())) && text)
      filter = std::string(UB_StringText(text.get())) + kImageFilter;
  }
  std::string names(kChosenFilesSize, '\0');
  std::string title(MAX_PATH, '\0');
  bool chosen;
  {
    const LastDirectoryScope directory(environment.services);
    chosen = sys_ChooseOpenFiles(&environment, pane.window(), kImportIntoTargetTitle, &filterIndex,
                                 filter.c_str(), names.data(), title.data(), TRUE);
  }
  if (!chosen) return;
  const ItemPtr target = View_GetFirstSelected(pane);
  bool copied = false;
  for (const std::string& file : SelectedFiles(pane.state().pool, names.c_str())) {
    std::string destination;
    copied |= Lib_CopyMoveFiles(pane, target.get(), file, destination, false);
  }
  if (copied) View_RefreshAllViews(pane);
}

void View_OnImportFolder(CUB_View& pane) {
  const ItemPtr target = View_GetFirstSelected(pane);
  if (!IsTargetOrFolder(pane, target.get())) return;
  std::string folder(MAX_PATH, '\0');
  if (!ChooseFolder(pane.window(), folder.data())) return;
  std::string destination;
  if (Lib_CopyMoveFiles(pane, target.get(), folder.c_str(), destination, false)) View_RefreshAllViews(pane);
}

void View_OnImport(CUB_View& pane) {
  const ItemPtr item = View_GetFirstSelected(pane);
  if (item && IsTargetOrFolder(pane, item.get())) return View_ImportFilesIntoTarget(pane);
  if (Lib_ImportFiles(pane)) View_RefreshAllViews(pane);
}

namespace {

/// The library selected, or else the one that the list shows; empty when the user is to choose.
ItemPtr ImportDestination(const CUB_View& pane) {
  if (ItemPtr item = View_GetFirstSelected(pane); UB_IsLibraryItem(item.get())) return item;
  if (ItemPtr root = pane.root(); pane.isList() && UB_IsLibraryItem(root.get())) return root;
  return {};
}

}  // namespace

bool Lib_ImportFiles(CUB_View& pane) {
  PainterStateBlock& state = pane.state();
  const auto workspace = View_CurrentWorkspace(pane);
  if (!workspace) {
    WorkspaceRequired(state);
    return false;
  }
  // The painter's own environment has no run time to compile with, so a command runs in a target's.
  IUB_Environment* environment = nullptr;
  std::string library;
  if (const ItemPtr item = ImportDestination(pane)) {
    library = UB_GetItemPath(item.get());
    environment = View_SelectTarget(pane, item.get());
  }
  if (!environment) environment = UB_CurrentTargetEnvironment(workspace.get());
  if (!environment) environment = state.environment;
  if (!environment || !environment->runtime) {
    WorkspaceRequired(state);
    return false;
  }
  const EnvironmentScope inTarget(pane.painter(), *environment);
  FileDialogHookRecord hook = MakeHookRecord(state);
  std::optional<std::string> selection;
  {
    const LastDirectoryScope directory(environment->services);
    std::string filter = LoadText(IDS_IMPORT_FILE_FILTER);
    selection = AskFilesToOpen({.owner = state.painterWindow,
                                .title = LoadText(IDS_IMPORT_FILES_TITLE),
                                .filter = filter,
                                .hook = KL_DlgImpBoxProc,
                                .hookData = &hook});
  }
  bool imported = false;
  if (selection) {
    const std::vector<std::string> files = SelectedFiles(state.pool, selection->c_str());
    std::vector<KernelHandle> opened;
    if (const std::size_t missing = OpenChosenFiles(files, opened); missing < files.size()) {
      MessageBoxA(state.focusWindow, Format(LoadText(IDS_IMPORT_FILE_MISSING), files[missing]).c_str(),
                  LoadText(IDS_IMPORT_FILES_TITLE).c_str(), MB_ICONEXCLAMATION);
    } else if (!library.empty()) {
      imported = Lib_ImportFileList(state, pane.window(), files, library, opened);
    } else {
      opened.clear();  // The dialog's import reads the files by their names.
      const ScopedValue names(state.ImportFileNames, selection->data());
      imported = ObjDlg_Run(&state, GetActiveWindow(), IDD_IMPORT_LIBRARY, KL_DlgImpBoxProc2) == 1;
    }
  }
  EndPainterCommand(environment, state.painterWindow);
  return imported;
}

void View_ShowLibraryProperties(CUB_View& pane) {
  const ItemPtr item = View_GetFirstSelected(pane);
  if (!UB_IsLibraryPathItem(pane.state().pool, item.get())) return;
  Lib_ShowLibraryProperties(pane.state(), UB_GetItemPath(item.get()));
}

void View_ShowItemProperties(CUB_View& pane) {
  PainterStateBlock& state = pane.state();
  bool changed = false;
  for (const ItemPtr& item : View_SelectedItems(pane)) {
    const std::string parentType = TypeOf(View_ParentOf(pane, item.get()).get());
    const bool isInFolder = EqualsNoCase(parentType, "Folders") || EqualsNoCase(parentType, "Drive") ||
                            EqualsNoCase(parentType, "Targets");
    const bool isContainer = UB_IsWorkspaceItem(item.get()) || UB_IsTargetItem(item.get());
    if (isContainer && !isInFolder) {
      UB_InterfacePtr<IUB_DisplayInfo> info;
      if (UB_IsWorkspaceItem(item.get()))
        info = Query<IUB_WorkspaceInfo>(View_CurrentWorkspace(pane));
      else
        info =
            Query<IUB_TargetInfo>(FindTarget(View_CurrentWorkspace(pane).get(), UB_GetItemPath(item.get())));
      if (info && info->ShowProperties() != S_OK) pane.painter().RefreshPanes(PaneSet::Lists);
      return;
    }
    if (isContainer || UB_IsFileItem(item.get()) || UB_IsFolderItem(item.get())) {
      const std::string path = UB_GetItemPath(item.get());
      const std::string folder(FolderOf(path));
      const std::string name(FileNameOf(path));
      const int image = UB_GetIntProperty(item.get(), "ImageIndex").value_or(0);
      const auto show = UB_IsFolderItem(item.get()) ? KL_DlgDirProp : KL_DlgFileProp;
      show(state.environment, state.painterWindow, folder.c_str(), name.c_str(), image);
      return;
    }
    if (UB_TestItemPathKind(state.pool, item.get()) || !Lib_IsEntryItem(item.get())) continue;
    const UtilEntryPtr record = View_RefreshItemChain(pane, item.get());
    const std::string_view full = TextOf(record->name);
    const std::string name(full.substr(0, FindChar(full, '.')));
    const std::string library(TextOf(record->libraryRecord ? record->libraryRecord->path : record->path));
    if (!KL_DlgEntryProp(state.environment, state.painterWindow, name.c_str(), library.c_str(),
                         PropertyTypeOf(*record), FALSE))
      break;
    changed = true;
  }
  if (changed) pane.painter().RefreshPanes(PaneSet::Lists);
}

void View_ShowSelectionProperties(CUB_View& pane) {
  const ItemPtr item = View_GetFirstSelected(pane);
  if (!item) return;
  if (UB_IsLibraryItem(item.get()))
    View_ShowLibraryProperties(pane);
  else
    View_ShowItemProperties(pane);
}

void View_SetWorkingLibrary(CUB_View& pane) {
  const ItemPtr item = View_GetFirstSelected(pane);
  if (!UB_IsLibraryItem(item.get())) return;
  const std::string path = UB_GetItemPath(item.get());
  SetWorkingLibrary(EnvironmentOf(pane.services()), path.c_str());
}
