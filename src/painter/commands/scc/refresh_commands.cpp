// Refresh Status, in the background for what stands for many files, and the backup of the status cache.

#include <memory>

#include "api/item_lookup.h"
#include "base/messages.h"
#include "base/result.h"
#include "base/scc_access.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "framework/item_kinds.h"
#include "library/file_records.h"
#include "painter/commands/scc/scc_command_run.h"
#include "painter/commands/scc/scc_commands.h"
#include "painter/pane/selection.h"
#include "painter/pane/target_choice.h"
#include "platform/system_services.h"
#include "resources/scc/command_ids.h"

namespace {

// Turns the pane's selection into a list of items and has source control ask for their statuses
// again. View_SccRefreshStatus settles which items are meant, by the selection itself, a question
// about a target's scope or the dialog, and then takes one of two ways. RefreshNow queries on the
// calling thread through the command run, while RefreshInBackground hands a worker a work object
// that the worker deletes. The source control keeps the worker's handle, and the next background
// refresh looks there to see whether one is still running.
constexpr UINT_PTR kProgressTimer = 60;
// In milliseconds, as SetTimer takes it.
constexpr UINT kProgressPeriod = 2000;
constexpr UINT kProgressText = 161;

/// The worker's own: the names, and the source control that refreshes them.
struct RefreshWork {
  UB_InterfacePtr<ISccSourceControl> sourceControl;
  RefreshStatusParams names;
};

// A timer callback gets no parameter of its own, so each tick looks up the environment and the
// source control again, and shows nothing when either is gone.
void CALLBACK Scc_RefreshStatusTimer(HWND, UINT, UINT_PTR, DWORD) {
  Guarded([] {
    IUB_Environment* environment = sys_GetEnvironment();
    const auto sourceControl = SourceControlOf(sys_GetWorkspace());
    if (!environment || !sourceControl) return;
    std::uint16_t percent = 0;
    if (SUCCEEDED(sourceControl->GetProgress(&percent)))
      sys_ShowStatusText(environment, environment->stringModule, kProgressText, 0, static_cast<int>(percent));
  });
}

// Owns the work from its first line on. The pointer is held outside the guarded body, so the names
// and the source control outlast every step in it.
DWORD WINAPI Scc_RefreshStatusThread(void* parameter) {
  const std::unique_ptr<RefreshWork> work(static_cast<RefreshWork*>(parameter));
  Guarded([&] {
    IUB_Environment* environment = sys_GetEnvironment();
    const HWND frame = environment ? environment->frameWindow : nullptr;
    if (frame) SetTimer(frame, kProgressTimer, kProgressPeriod, Scc_RefreshStatusTimer);
    work->sourceControl->RefreshStatusList(&work->names);
    if (frame) KillTimer(frame, kProgressTimer);
    if (environment) ResetStatus(environment);
  });
  return 0;
}

/// Each file once, whatever its case. An entry's file is its export file beside its library.
RefreshStatusParams Scc_BuildRefreshList(Pool* pool, const std::vector<ItemPtr>& items) {
  SccFileList records(pool);
  UniqueHandle<VmHash*, vm_HashDestroy> names(vm_HashCreate(121, nullptr, TRUE, 0, pool, 0));
  for (const ItemPtr& item : items) {
    const auto name = UB_BuildEntrySourceName(item.get());
    if (!name || name->file.empty()) continue;
    // The lower-case path is both the key and the file name of the record: "C:\App\Main.srw" and
    // "c:\app\main.srw" give one key, and the second item is skipped.
    auto key = MakePoolText(pool, ToLower(name->file));
    if (vm_HashFind(names.get(), key.get())) continue;
    records.Add(name->entry, name->library, key.get());
    // Only a new key is released to the table; a duplicate's key goes with its guard.
    vm_HashInsert(names.get(), key.release());
  }
  // Both guards let go here, or the list and the table would be destroyed on return.
  return {records.release(), names.release()};
}

// A timeout of zero asks without waiting. A null handle, or a wait that fails, counts as not
// running.
bool IsRunning(HANDLE thread) { return thread && WaitForSingleObject(thread, 0) == WAIT_TIMEOUT; }

void RefreshInBackground(CUB_View& pane, ISccSourceControl& sourceControl,
                         const std::vector<ItemPtr>& items) {
  HANDLE previous = nullptr;
  sourceControl.GetThreadHandle(&previous);
  // The connection is busy with that refresh, which would drop the names anyway.
  if (IsRunning(previous)) return;
  // The list is built before the thread starts, so the worker gets names and not the pane or its
  // items.
  auto work =
      std::make_unique<RefreshWork>(RefreshWork{UB_InterfacePtr<ISccSourceControl>(&sourceControl),
                                                Scc_BuildRefreshList(pane.state().environment->pool, items)});
  DWORD id = 0;
  const HANDLE thread = CreateThread(nullptr, 0, Scc_RefreshStatusThread, work.get(), 0, &id);
  // The worker may have deleted the work by now, which does no harm, as release() only forgets the
  // pointer. Without a thread the work is still owned here and is freed on return.
  if (thread)
    static_cast<void>(work.release());
  else
    Lib_MessageBox(pane.state().painterWindow, IDS_SCC_REFRESH_FAILED);
  // After a failed start this stores null, so the next refresh finds nothing running. The finished
  // thread's handle is closed only once it has been replaced.
  sourceControl.SetThreadHandle(thread);
  if (previous) CloseHandle(previous);
}

void RefreshNow(SccCommandRun& run, const std::vector<ItemPtr>& items) {
  run.files = Scc_BuildFileLists(run.pane, items);
  if (run.files.names.empty() || !run.operations) return;
  const auto names = run.Names();
  std::vector<const char*> libraries, entries;
  const auto records = run.files.records.records();
  // Records exist for entries only, so they have an index of their own. With isEntry {false, true,
  // true}, name 0 gets null for library and entry, name 1 gets records[0] and name 2 gets
  // records[1]. This relies on the records lying in the order of the entry names.
  for (std::size_t i = 0, entry = 0; i < names.size(); ++i) {
    const SccFileRecord* record = run.files.isEntry[i] ? records[entry++] : nullptr;
    libraries.push_back(record ? record->library : nullptr);
    entries.push_back(record ? record->fileName : nullptr);
  }
  std::vector<SccStatus> statuses(names.size(), kSccInvalid);
  run.operations->StatusAndDiff2002(static_cast<LONG>(names.size()), names.data(), libraries.data(),
                                    entries.data(), kSccQueryAskProvider | kSccQueryUpdateCache,
                                    kSccDiffConfigured, statuses.data(), nullptr);
  // Makes the run's destructor refresh the views; the early return above leaves it unset.
  run.succeeded = true;
}

// A target is left out because its scope is asked for separately.
bool StandsForMany(const CUB_View& pane, IUB_Item* item) {
  return UB_IsWorkspaceItem(item) || UB_IsLibraryItem(item) ||
         UB_IsWorkspaceFolderItem(pane.services(), item);
}

}  // namespace

void View_SccRefreshStatus(CUB_View& pane) {
  auto workspace = View_GetWorkspace(pane);
  if (!workspace) return;
  SccCommandRun run(pane, std::move(workspace));
  if (!run.session()) return;
  const std::vector<ItemPtr> selection = View_SelectedItems(pane);
  if (selection.empty()) return;
  // Only the first item of the selection is looked at here.
  bool large = StandsForMany(pane, selection[0].get());
  std::vector<ItemPtr> chosen;
  // A target alone is asked about: its file only is refreshed at once, while the files of the
  // target leave `chosen` empty, so that the dialog below opens, and count as large. Another
  // single item that does not stand for many is taken as it is.
  if (selection.size() == 1 && UB_IsTargetItem(selection[0].get())) {
    const TargetChoice choice = Scc_AskTargetScope(pane, TargetDialogMode::RefreshStatus);
    if (choice == TargetChoice::Cancelled) return;
    if (choice == TargetChoice::TargetFileOnly) chosen = selection;
    large = choice == TargetChoice::FilesOfTarget;
  } else if (selection.size() == 1 && !large) {
    chosen = selection;
  }
  if (chosen.empty()) {
    auto dialog =
        Scc_RunCommandDialog(pane, run.workspace.get(), selection, SccDialogOperation::RefreshStatus);
    if (!dialog || dialog->chosen.empty()) return;
    chosen = std::move(dialog->chosen);
  }
  const WaitCursor wait;
  if (large && FetchValue(run.sourceControl, &ISccSourceControl::IsMultiThreaded))
    RefreshInBackground(pane, *run.sourceControl, chosen);
  else
    RefreshNow(run, chosen);
}

// Does without an SccCommandRun, so it asks for no active connection and refreshes no views.
void View_SccBackupStatusCache(CUB_View& pane) {
  const auto sourceControl = SourceControlOf(View_GetWorkspace(pane).get());
  if (!sourceControl) return;
  sourceControl->UpdateOfflineStatusCache(static_cast<int>(PaneAction::Begin),
                                          static_cast<int>(PaneAction::Write));
  KL_UtilWriteSmsLog(nullptr, LogLevel::PaneOnly, PaneAction::End);
}
