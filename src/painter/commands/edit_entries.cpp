/*
 * Opens, inherits from and exports the selected entries, and creates folders in the browser. Edit
 * and Edit Source share one loop that differs only by open mode; it settles which target an entry
 * belongs to before it reads the entry's record and asks for the painter. Inherit follows the same
 * path with its own painter codes. Export opens no painter: it walks the entries with one library
 * holder, one run and one directory scope, and puts the painter's export folder back when it is
 * done.
 */
#include "painter/commands/edit_entries.h"

#include <optional>
#include <tuple>

#include "api/item_lookup.h"
#include "api/item_records.h"
#include "base/controls.h"
#include "base/host_string.h"
#include "base/item_properties.h"
#include "base/kinds.h"
#include "base/library_file.h"
#include "base/messages.h"
#include "base/pool.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "framework/item_kinds.h"
#include "items/open_location.h"
#include "library/transfer/export_command.h"
#include "painter/commands/last_directory.h"
#include "painter/commands/open_entry.h"
#include "painter/commands/open_in_painter.h"
#include "painter/commands/open_workspace.h"
#include "painter/environment_scope.h"
#include "painter/pane/selection.h"
#include "painter/pane/target_choice.h"
#include "platform/painter_windows.h"
#include "platform/system_services.h"
#include "resources/painter/library_command_ids.h"
#include "resources/painter/painter_ids.h"

namespace {

constexpr char kExistingApplication[] = "k00_existingapplication/";

struct Names {
  std::string entry;  ///< Without its type code.
  std::string library;
};

// Cuts the name at its dot and copies both texts, so the result does not depend on the record.
// "w_main.xyz" gives the entry "w_main".
Names NamesOf(const UtilEntry& record) {
  const std::string_view full = TextOf(record.name);
  return {std::string(full.substr(0, FindChar(full, '.'))),
          std::string(TextOf(record.libraryRecord ? record.libraryRecord->path : record.path))};
}

std::string FrameTitle(const CUB_View& pane) { return WindowText(pane.painter().environment().frameWindow); }

// Yes opens the item, End leaves the command and Again restarts it.
enum class Found { Yes, Skip, End, Again };

/// What to do with an entry that is in no target of the workspace.
Found OfferTarget(CUB_View& pane, IUB_Item* item) {
  // Only an application can be offered a new target, and only with a workspace open; any other
  // item ends the command, with a message if it is a library entry.
  const std::string caption = FrameTitle(pane);
  const std::string label = LabelOf(item);
  if (UB_IsApplicationItem(item)) {
    if (!View_CurrentWorkspace(pane)) {
      MessageBoxA(nullptr, LoadText(IDS_APPLICATION_NEEDS_WORKSPACE).c_str(), caption.c_str(), MB_TASKMODAL);
      return Found::End;
    }
    if (MessageBoxA(nullptr, FormatText(IDS_ADD_APPLICATION_TARGET, label).c_str(), caption.c_str(),
                    MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) != IDYES)
      return Found::End;
    const std::string path = UB_GetItemPath(item);
    const auto launcher = GetService<IUB_PainterLauncher>(pane.services());
    // With no path or no launcher there is nothing to offer, and the item is treated as found.
    if (path.empty() || !launcher) return Found::Yes;
    BOOL added = FALSE;
    // The argument is the fixed prefix, the library path, a backslash and the label: path
    // "c:\a.lib" and label "shop" give "k00_existingapplication/c:\a.lib\shop". `added` starts as
    // FALSE, so a launch that does not set it ends the command.
    launcher->Launch(UB_MakeString(kExistingApplication + path + "\\" + label).get(), &added);
    return added ? Found::Again : Found::End;
  }
  if (Lib_IsEntryItem(item))
    Search_NotInListMessage(pane.painter().environment().frameWindow, label,
                            pane.painter().environment().services);
  return Found::End;
}

void Edit(CUB_View& pane, OpenMode mode) {
  if (pane.isBuilding()) {
    ShowMessage(pane.state().environment, pane.state().painterWindow, LoadText(IDS_LIBRARY), kWarning,
                IDS_BUILD_RUNNING);
    return;
  }
  for (const ItemPtr& item : View_SelectedItems(pane)) {
    // A workspace ends the loop, so items selected after it are not opened. The pane's own root is
    // left as it is.
    if (UB_IsWorkspaceItem(item.get())) {
      if (item != pane.root()) View_MakeWorkspaceCurrent(pane, item.get());
      return;
    }
    if (UB_IsFileItem(item.get())) {
      View_OpenFileItem(pane, item.get());
      continue;
    }
    if (!IsInTargetLibraries(&pane.painter(), item.get())) {
      switch (OfferTarget(pane, item.get())) {
        case Found::Yes: break;
        // A target was just added, so the command starts over and the library test runs against
        // the new state.
        case Found::Again: return Edit(pane, mode);
        default: return;
      }
    }
    if (!UB_IsPainterEntryItem(item.get())) continue;
    const WaitCursor wait;
    const UtilEntryPtr record = View_RefreshItemChain(pane, item.get());
    const Names names = NamesOf(*record);
    IUB_Environment* target = nullptr;
    if (View_CurrentWorkspace(pane)) {
      // An application also passes its own name to the choice; other kinds pass an empty text.
      target = View_SelectTarget(pane, item.get(), LoadText(IDS_OPERATION_OPEN),
                                 UB_IsApplicationItem(item.get()) ? names.entry : std::string());
      if (!target) continue;
    }
    // Source cannot be edited while the same entry is open in a painter; only this item is
    // skipped.
    if (mode == OpenMode::EditSource && View_IsOpenInPainter(pane, item.get())) {
      MessageBoxA(pane.state().painterWindow, LoadText(IDS_EDIT_SOURCE_OPEN).c_str(), "Edit Source",
                  MB_ICONEXCLAMATION);
      continue;
    }
    Search_OpenEntry(pane.state(), names.library, names.entry, record->kind, true, {}, mode, target);
  }
}

}  // namespace

void View_OpenFileItem(CUB_View& pane, IUB_Item* item) {
  const std::string path = UB_GetItemPath(item);
  // MAX_PATH is 260 and includes the terminating null, so a path of 259 characters is opened and
  // one of 260 is ignored.
  if (!path.empty() && path.size() < MAX_PATH) OpenInEnvironment(path.c_str());
  (void)pane;
}

void View_OnEdit(CUB_View& pane) { Edit(pane, OpenMode::Edit); }
void View_OnEditSource(CUB_View& pane) { Edit(pane, OpenMode::EditSource); }

void View_OnInherit(CUB_View& pane) {
  PainterStateBlock& state = pane.state();
  for (const ItemPtr& item : View_SelectedItems(pane)) {
    if (!UB_IsPainterEntryItem(item.get())) continue;
    IUB_Environment* environment = state.environment;
    if (View_CurrentWorkspace(pane)) {
      environment = View_SelectTarget(pane, item.get(), "Inherit");
      // Unlike Edit, which skips an entry without a target, this ends the command at the first
      // one.
      if (!environment) {
        Search_NotInListMessage(pane.painter().environment().frameWindow, LabelOf(item.get()),
                                pane.painter().environment().services);
        return;
      }
    }
    const KindInfo* kind = FindKindByName(TypeOf(item.get()));
    const std::optional<PainterCodes> codes = kind ? InheritCodesOf(*kind) : std::nullopt;
    // Kinds without inherit codes cannot have descendants made from them and are skipped.
    if (!codes) continue;
    // Opened anew for each item, because two selected entries may belong to different targets.
    const EnvironmentScope inTarget(pane.painter(), *environment);
    const UtilEntryPtr record = View_RefreshItemChain(pane, item.get());
    const Names names = NamesOf(*record);
    if (PainterOpenRequest* request = BuildOpenRequest(environment->pool, names.entry, names.library,
                                                       OpenMode::Inherit, TextOf(record->openUrl)))
      sys_OpenPainter(environment, codes->painter, codes->action, request);
  }
}

void View_OnNewFolder(CUB_View& pane) {
  // A missing property compares unequal to "List", so it counts as not being a list.
  const bool isList = UB_GetProperty(pane.browser(), "BrowserType") == std::optional<std::string>("List");
  for (const ItemPtr& item : View_SelectedItems(pane)) {
    if (UB_IsFolderItem(item.get())) {
      pane.browser()->NewFolder(item.get(), isList, nullptr);
    } else if (UB_IsTargetItemInWorkspace(pane.services(), item.get())) {
      const TargetPtr target = FindTarget(View_CurrentWorkspace(pane).get(), UB_GetItemPath(item.get()));
      const std::string folder =
          FetchText(Query<IUB_TargetObjects>(target), &IUB_TargetObjects::GetRootFolder);
      // A target passes its root folder along, and null when that text is empty.
      pane.browser()->NewFolder(item.get(), isList, folder.empty() ? nullptr : folder.c_str());
    }
  }
}

void View_OnExport(CUB_View& pane) {
  PainterStateBlock& state = pane.state();
  IUB_Environment& environment = pane.painter().environment();
  // A copy, because the loop overwrites exportFolder. If it holds A and the user moves to B in the
  // first dialog, the second entry starts in B, and A is put back at the end.
  const std::string lastFolder(TextOf(state.exportFolder));
  {
    const WaitCursor wait;
    ExportRun run{ExportFileType(state)};
    // Consecutive entries of one library share its opening.
    HeldLibrary held(state.pool, LibraryAccess::Read);
    // One scope for the whole export: each file dialog leaves the current directory where the user went,
    // and the next opens there; the environment learns the last of them at the end.
    std::optional<LastDirectoryScope> directory;
    std::optional<std::string> last;
    for (const ItemPtr& item : View_SelectedItems(pane)) {
      if (!Lib_IsEntryItem(item.get())) continue;
      // An entry names its library itself: its parents have nothing to add. The export opens no entry, so
      // the location that would open it is not written into the record.
      const UtilEntryPtr record = Lib_NewEntryRecord(pane.painter());
      std::ignore = Lib_EntryAndOpenLocation(pane.painter(), item.get(), *record);
      Lib_StatusText(state.environment, *record, IDS_STATUS_EXPORTING);
      const Names names = NamesOf(*record);
      const LibraryFile& library = held.Open(names.library);
      // Only Cancel ends the export here; any other answer skips this entry and tries the next.
      if (!library) {
        if (Lib_MessageBox(state.painterWindow, IDS_EXPORT_FAILED_CONTINUE, kQuestionOrCancel) == IDCANCEL)
          break;
        continue;
      }
      // Set up at the first library that opens, so an export that reaches no entry leaves the last
      // directory alone. The first folder offered is the one the environment remembers, if it has
      // one.
      if (!directory) {
        directory.emplace(environment.services);
        last = OptionalText(GetService<IUB_StringObject>(environment.services, IUB_LastDirectory));
      }
      if (last) SetPoolText(state.pool, state.exportFolder, *last);
      const bool goesOn = Lib_ExportEntries(state, library, std::string(TextOf(record->name)), &run);
      last = CurrentDirectory();
      if (!goesOn) break;
    }
  }
  // The block above has closed by now, so the held library and the directory scope are finished
  // before the status is reset.
  ResetStatus(state.environment);
  EndPainterCommand(state.environment, state.painterWindow);
  SetPoolText(state.pool, state.exportFolder, lastFolder);
}
