/*
 * Deletes what is selected in a library pane, from files and folders to libraries and single
 * library entries. View_OnDelete walks the selection and sends each item to the function for its
 * sort, while one answer mode and one stop flag carry the user's decisions from entry to entry. An
 * entry passes source control, current-application, open-painter and confirmation checks, in that
 * order, before anything is removed. The panes change only after a deletion, either by a notice to
 * the environment or by a refresh at the end of the walk.
 */
#include "painter/commands/delete_items.h"

#include "api/events.h"
#include "api/open_request.h"
#include "base/controls.h"
#include "base/files.h"
#include "base/handles.h"
#include "base/kinds.h"
#include "base/library_file.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/scope_guards.h"
#include "framework/item_kinds.h"
#include "items/item_source_control.h"
#include "library/checkout_guard.h"
#include "library/object_deletion.h"
#include "library/operations/library_commands.h"
#include "painter/commands/open_in_painter.h"
#include "painter/commands/refresh_views.h"
#include "painter/environment_scope.h"
#include "painter/pane/selection.h"
#include "painter/pane/target_choice.h"
#include "platform/choosers.h"
#include "platform/vm_paths.h"
#include "platform/vm_runtime.h"
#include "resources/painter/library_command_ids.h"

namespace {

constexpr UINT kDirectoryQuestion = MB_YESNO | MB_ICONSTOP;

// The box has no owner window, because the folder walk that calls this knows a path and no pane.
void Say(UINT textId, const std::string& path, UINT style = MB_ICONEXCLAMATION) {
  MessageBoxA(nullptr, Format(LoadText(textId), path).c_str(), LoadText(IDS_LIBRARY).c_str(), style);
}

// The library record's path wins when it is there and not empty; the entry's own path is the
// fallback.
std::string LibraryOf(const UtilEntry& entry) {
  const char* library = entry.libraryRecord ? entry.libraryRecord->path : nullptr;
  return std::string(library && *library ? library : TextOf(entry.path));
}

// With a workspace open the result is the current target's record, even when that is null; it does
// not fall back to the painter's own. Lib_DeleteEntry tests for null and for a missing runtime.
IUB_Environment* DeleteEnvironment(const CUB_View& pane) {
  const auto workspace = View_CurrentWorkspace(pane);
  return workspace ? UB_CurrentTargetEnvironment(workspace.get()) : pane.state().environment;
}

// Both name and library must match, ignoring case, so an application of the same name in another
// library does not count as the current one.
bool IsCurrentApplication(const IUB_Environment& environment, const std::string& library,
                          std::string_view name) {
  const ApplicationRecord* application = environment.currentApplication;
  return application && EqualsNoCase(TextOf(application->name), name) &&
         EqualsNoCase(TextOf(application->library), library);
}

// Looks twice: first for the object already loaded under this library and name, then for the class
// that the name resolves to. The second look catches an object that the first did not report as
// open.
bool IsOpenInRuntime(Runtime* runtime, const std::string& library, const std::string& name, EntryKind kind) {
  const LoadedObjectId loaded = vm_FindLoadedObject(runtime, library.c_str(), name.c_str());
  if (loaded != kObjectNotLoaded && vm_IsObjectOpenInPainter(runtime, loaded)) return true;
  LoadedObjectId object = kObjectNotLoaded;
  // Every kind other than a user object is resolved as a window class.
  const ClassKind classKind = kind == EntryKind::UserObject ? ClassKind::UserObject : ClassKind::Window;
  return vm_ClassResolve(runtime, name.c_str(), library.c_str(), &object, classKind) &&
         (vm_IsClassOpenInPainter(runtime, object, "R") || vm_IsClassOpenInPainter(runtime, object, "W"));
}

enum class Answer { Yes, No, Cancel };

// Turns the user's reply into one answer for both dialogs. `mode` is passed by reference because
// the second button of the several-entries dialog raises it to All, and later calls with the same
// variable then return Yes without asking.
Answer Confirm(const CUB_View& pane, IUB_Environment& environment, const std::string& caption,
               const std::string& objectName, DeleteMode& mode) {
  const PainterStateBlock& state = pane.state();
  // With DeletePrompt off no question appears in any mode, not even for a single entry.
  if (mode == DeleteMode::All || !state.DeletePrompt) return Answer::Yes;
  const std::string text = Format(LoadText(IDS_CONFIRM_DELETE_ENTRY), objectName);
  if (mode == DeleteMode::Single) {
    switch (
        MessageBoxA(state.painterWindow, text.c_str(), caption.c_str(), kQuestionOrCancel | MB_DEFBUTTON2)) {
      case IDYES: return Answer::Yes;
      case IDNO: return Answer::No;
      default: return Answer::Cancel;
    }
  }
  // The buttons count from 1, and any result outside 1 to 3 is taken as Cancel. The default is the
  // third button, which maps to No, so that a stray Enter deletes nothing.
  switch (sys_MessageBoxButtons(
      &environment, state.painterWindow, text.c_str(), LoadText(IDS_CONFIRM_DELETE_CAPTION).c_str(),
      LoadText(IDS_CONFIRM_DELETE_BUTTONS).c_str(), MB_ICONQUESTION | MB_DEFBUTTON3)) {
    case 1: return Answer::Yes;
    case 2: mode = DeleteMode::All; return Answer::Yes;
    case 3: return Answer::No;
    default: return Answer::Cancel;
  }
}

// Deletes the numbered parts that belong to a window. Mode All keeps Confirm from asking about
// each part, and `stop` is the caller's own flag, so a stop raised by a part also ends the outer
// walk.
void DeleteWindowParts(CUB_View& pane, const UtilEntry& window, bool& stop) {
  const ScopedValue quiet(pane.state().DeletePrompt, FALSE);
  DeleteMode mode = DeleteMode::All;
  // How many parts exist is not known beforehand: numbers go up from 1 until one cannot be
  // deleted. If parts 1 and 2 go and 3 fails, the loop ends at 3 without a failure question, as
  // `report` is false.
  for (int part = 1; !stop; ++part) {
    const UtilEntryPtr record = View_NewRecordpaneEntry(pane, window, part);
    if (!Lib_DeleteEntry(pane, *record, stop, mode, false)) break;
  }
}

/// The painter that is told of the deletion of an item of the "Type"; none for a kind without one.
UINT NoticeCodeOf(const std::string& type) {
  // Kind names are searched before aliases, so a type known as both takes the code of its kind.
  if (const KindInfo* kind = FindKindByName(type)) return kind->libraryType;
  const KindAlias* alias = FindAliasByName(type);
  return alias ? alias->libraryType : kNoLibraryType;
}

}  // namespace

// False alone means that this entry stays and the walk may go on; false with `stop` set ends the
// walk. `stop` is only ever raised here, not cleared, so the caller must start it at false.
bool Lib_DeleteEntry(CUB_View& pane, const UtilEntry& entry, bool& stop, DeleteMode& mode, bool report) {
  PainterStateBlock& state = pane.state();
  IUB_Environment* environment = DeleteEnvironment(pane);
  if (!environment || !environment->runtime) {
    ShowMessage(state.environment, state.painterWindow, LoadText(IDS_LIBRARY), kWarning,
                IDS_WORKSPACE_REQUIRED);
    return false;
  }
  const EnvironmentScope inTarget(pane.painter(), *environment);
  const std::string caption = WindowText(GetParent(state.painterWindow));
  Lib_StatusText(environment, entry, IDS_STATUS_DELETING);

  const std::string_view fullName = TextOf(entry.name);
  const std::size_t dot = FindChar(fullName, '.');
  const KindInfo* kind = KindOfObjectName(fullName);
  // A name without a dot or with an unknown kind is passed over silently, since the name and type
  // code below are cut at the dot.
  if (dot == kNotFound || !kind) return false;
  // Keeps the dot and the three characters after it and drops anything that follows. For
  // "w_main.xyz" the dot is at 6, so objectName takes 10 characters, "w_main.xyz", and name takes
  // 6, "w_main".
  const std::string objectName(fullName.substr(0, dot + 4));
  const std::string name(fullName.substr(0, dot));
  const std::string library = LibraryOf(entry);

  const EntryChange change{IDS_OPERATION_DELETE_ENTRY, true, true};
  // Stop ends the whole walk, while any other refusal skips just this entry.
  switch (Scc_GuardEntryChange(*environment, state.painterWindow, change, library, objectName)) {
    case GuardDecision::Allowed: break;
    case GuardDecision::Stop: stop = true; return false;
    default: return false;
  }
  // The current application stays whatever the user answers. The question only decides whether the
  // walk goes on to the next entry, and anything but Yes ends it.
  if (kind->entryKind == EntryKind::Application && IsCurrentApplication(*environment, library, name)) {
    if (Lib_MessageBox(state.painterWindow, IDS_DELETE_CURRENT_APPLICATION, kQuestion) != IDYES) stop = true;
    return false;
  }
  // An open object is refused before the confirmation, so the user is not asked about something
  // that cannot go. `stop` is left as it was and the remaining entries still get their turn.
  if (IsOpenInRuntime(environment->runtime, library, name, kind->entryKind)) {
    MessageBoxA(state.painterWindow, Format(LoadText(IDS_ENTRY_OPEN_ELSEWHERE), name).c_str(),
                caption.c_str(), MB_ICONSTOP);
    return false;
  }
  switch (Confirm(pane, *environment, caption, name, mode)) {
    case Answer::Yes: break;
    case Answer::No: return false;
    case Answer::Cancel: stop = true; return false;
  }

  // Kinds stored as entries are deleted from the library by name; the others are removed as
  // classes through the runtime, where only a result of 1 counts as deleted.
  const bool deleted =
      IsStoredAsEntries(kind->entryKind)
          ? DeleteObjectEntries(state.pool, library, name, *kind)
          : vm_ClassRemove(environment->runtime, library.c_str(), name.c_str(), kind->classKind) == 1;
  // A window's numbered parts go after it, so that a window that stays keeps them.
  if (deleted && kind->entryKind == EntryKind::Window && !environment->IsEdition(kEditionWorkspace))
    DeleteWindowParts(pane, entry, stop);
  // Any answer but Yes ends the walk. `report` governs this question alone; the refusals above
  // show their messages either way.
  if (report && !deleted &&
      Lib_MessageBox(state.painterWindow, IDS_DELETE_ENTRY_FAILED, kQuestionOrCancel) != IDYES)
    stop = true;
  return deleted;
}

// The item leaves the panes first, even when no notice can be sent afterwards. False tells the
// caller that nobody else will list the items anew, so it has to refresh the views itself.
bool Lib_NotifyEntryChange(CUB_View& pane, IUB_Item* item) {
  View_RemoveFromPanes(pane, ItemPtr(item));
  const UINT code = NoticeCodeOf(TypeOf(item));
  IUB_Environment* environment = sys_GetEnvironment();
  if (code == 0 || !environment) return false;
  PainterOpenRequest request{};
  // A name or path that cannot be copied into the request means no notice at all, rather than one
  // about the wrong object.
  if (!CopyText(request.entryName, LabelOf(item)) || !CopyText(request.libraryPath, UB_GetItemPath(item)))
    return false;
  request.requestCode = static_cast<std::uint16_t>(code);
  // Sent, not posted: the record is read before the next entry's notice reuses it.
  const ScopedValue current(environment->request, &request);
  // SendMessageA returns only after the window has handled the message, so the pointer to the
  // local request stays valid for as long as the receiver needs it.
  SendMessageA(environment->frameWindow, kMessageEntryChanged, kEntryDeleted, 0);
  return true;
}

// Deletes the file behind a file or target item. The item leaves the panes only when the file is
// really gone, so a failed deletion keeps it visible.
void View_DeleteFileItem(CUB_View& pane, IUB_Item* item) {
  const std::string path = UB_GetItemPath(item);
  if (path.empty()) return;
  // A target that the open workspace still lists is refused, as its file is in use there.
  if (UB_IsTargetItem(item) && FindTarget(View_CurrentWorkspace(pane).get(), path)) {
    Lib_MessageBox(pane.state().painterWindow, IDS_TARGET_IN_WORKSPACE);
    return;
  }
  const std::string question = Format(LoadText(IDS_CONFIRM_DELETE_FILE), path);
  if (Lib_MessageBox(pane.state().painterWindow, question, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return;
  if (!vm_FileDelete(path.c_str()))
    Lib_MessageBox(pane.state().painterWindow, Format(LoadText(IDS_CANNOT_DELETE_FILE), path));
  else
    View_RemoveFromPanes(pane, ItemPtr(item));
}

void View_DeleteFolderItem(CUB_View& pane, IUB_Item* item) {
  const std::string path = UB_GetItemPath(item);
  if (path.empty()) return;
  // Windows does not remove a folder that is a process's current directory, so this case is turned
  // away before its contents are touched.
  if (IsSamePath(path, CurrentDirectory())) {
    MessageBoxA(pane.state().painterWindow, LoadText(IDS_FOLDER_IN_USE).c_str(),
                LoadText(IDS_DELETE_DIRECTORY_CAPTION).c_str(), MB_ICONEXCLAMATION);
    return;
  }
  // The result is ignored on purpose of the refresh: a walk that stopped halfway may already have
  // removed files, and the views must show that too.
  View_DeleteDirectory(path);
  View_RefreshAllViews(pane);
}

// Works depth first, calling itself for each real subfolder, so every level asks its own question.
// A No or a failure deep down returns false through all the levels above, which then stay, while
// whatever was deleted before it is gone.
bool View_DeleteDirectory(const std::string& path) {
  if (Lib_MessageBox(nullptr, Format(LoadText(IDS_CONFIRM_DELETE_DIRECTORY), path), kDirectoryQuestion) !=
      IDYES)
    return false;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // INVALID_FILE_ATTRIBUTES has all its bits set, so it must be ruled out before a single bit is
  // tested. A read-only folder is refused before any of its contents go.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    Say(IDS_DIRECTORY_READ_ONLY, path);
    return false;
  }
  // A link skips the walk and is removed as it is. The block also closes the search handle at its
  // end, because an open search would keep RemoveFolder from removing the folder.
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    WIN32_FIND_DATAA found{};
    const FindHandle search(FindFirstFileA(JoinPath(path, "*.*").c_str(), &found));
    for (bool more = static_cast<bool>(search); more; more = FindNextFileA(search.get(), &found)) {
      const std::string_view name = found.cFileName;
      // These two name the folder itself and its parent; following them would lead the walk back
      // into itself or out of the tree.
      if (name == "." || name == "..") continue;
      const std::string child = JoinPath(path, name);
      const bool isFolder = found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
      const bool isLink = found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
      // Three ways to delete: a real subfolder recurses, a folder link is removed without being
      // entered, and anything else is deleted as a file.
      if (isFolder && !isLink) {
        if (!View_DeleteDirectory(child)) return false;
      } else if (isFolder ? !RemoveFolder(child) : !vm_FileDelete(child.c_str())) {
        Say(IDS_CANNOT_DELETE_FILE, child);
        return false;
      }
    }
  }
  if (RemoveFolder(path)) return true;
  Say(IDS_DIRECTORY_NOT_EMPTIED, path);
  return false;
}

// Prefers the target chosen for the item, then the workspace's current target.
void View_DeleteLibraryFile(CUB_View& pane, IUB_Item* item) {
  PainterStateBlock& state = pane.state();
  IUB_Environment* environment = nullptr;
  if (const auto workspace = View_CurrentWorkspace(pane)) {
    environment = View_SelectTarget(pane, item);
    if (!environment) environment = UB_CurrentTargetEnvironment(workspace.get());
  }
  // A target without a runtime is no use here, so the painter's own record is the last resort
  // before the warning.
  if (!environment || !environment->runtime) environment = state.environment;
  if (!environment || !environment->runtime) {
    ShowMessage(state.environment, state.painterWindow, LoadText(IDS_LIBRARY), kWarning,
                IDS_WORKSPACE_REQUIRED);
    return;
  }
  const EnvironmentScope inTarget(pane.painter(), *environment);
  // The item stays in the panes unless the library was deleted.
  if (Lib_DeleteLibrary(state, UB_GetItemPath(item))) View_RemoveFromPanes(pane, ItemPtr(item));
}

void View_OnDelete(CUB_View& pane) {
  const std::vector<ItemPtr> items = View_SelectedItems(pane);
  // Three selected entries start as Several; the second button on the first question makes the
  // mode All, and the other two go without asking. The variable lives outside the loop for that
  // reason.
  DeleteMode mode = items.size() > 1 ? DeleteMode::Several : DeleteMode::Single;
  bool stop = false;
  bool environmentTold = false;
  const ItemSourceControl scc(pane.services());
  {
    const WaitCursor wait;
    for (const ItemPtr& item : items) {
      if (stop) break;
      if (UB_IsFileItem(item.get()) || UB_IsTargetItem(item.get())) {
        View_DeleteFileItem(pane, item.get());
      } else if (UB_IsLibraryItem(item.get())) {
        View_DeleteLibraryFile(pane, item.get());
      } else if (UB_IsFolderItem(item.get())) {
        View_DeleteFolderItem(pane, item.get());
      } else if (UB_TestItemPathKind(pane.state().pool, item.get())) {
        continue;
      } else if (Lib_IsEntryItem(item.get())) {
        // As its menu does not offer Delete, the key and the toolbar do not delete it either.
        if (!MayDeleteEntry(scc.StatusOf(item.get()))) {
          MessageBeep(MB_ICONEXCLAMATION);
          continue;
        }
        // An entry open in a painter is reported and skipped, and the walk continues.
        if (View_IsOpenInPainter(pane, item.get())) {
          Lib_MessageBox(pane.state().painterWindow, IDS_ENTRY_OPEN_IN_PAINTER);
          continue;
        }
        const UtilEntryPtr record = View_RefreshItemChain(pane, item.get());
        // The notice is sent for each deleted entry, even once the flag is true, because |=
        // evaluates its right side every time, where || would not.
        if (record && Lib_DeleteEntry(pane, *record, stop, mode, true) && !stop)
          environmentTold |= Lib_NotifyEntryChange(pane, item.get());
      }
    }
    // The environment answers a deletion that it was told of by having every library painter, this one too,
    // list its items anew: a refresh of our own would read each library a second time.
    if (!environmentTold) View_RefreshAllViews(pane);
  }
  // Runs after a stopped walk too, since the loop is left by break and not by return, and after
  // the wait cursor's block has closed.
  ResetStatus(pane.state().environment);
  EndPainterCommand(pane.state().environment, pane.state().painterWindow);
}
