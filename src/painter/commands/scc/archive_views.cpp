// Show Differences, Show History and Properties: they look at the archive, and may reload an entry.

#include "api/item_lookup.h"
#include "base/files.h"
#include "base/host_string.h"
#include "base/library_file.h"
#include "base/messages.h"
#include "base/scc_access.h"
#include "base/scope_guards.h"
#include "library/session_commands.h"
#include "library/transfer/entry_export.h"
#include "library/transfer/import_and_compile.h"
#include "painter/commands/scc/scc_command_run.h"
#include "painter/commands/scc/scc_commands.h"
#include "painter/environment_scope.h"
#include "painter/pane/selection.h"
#include "painter/pane/target_choice.h"
#include "resources/scc/command_ids.h"
#include "resources/shared_ids.h"
#include "scc/provider/quirks.h"

namespace {

/// False for an entry that the provider may compare only while the user has it checked out.
bool MayCompare(SccCommandRun& run, const std::string& file) {
  // Only the provider named here has this restriction. If the status cannot be read, the
  // comparison is allowed, and any one of the three checked-out flags is enough.
  const auto settings = Scc_GetManager(run.workspace.get());
  if (!settings || FetchText(settings, &ISccSettings::GetProvider) != kPerforceProvider) return true;
  SccStatus status = kSccInvalid;
  if (FAILED(run.sourceControl->GetStatus(file.c_str(), &status, nullptr))) return true;
  if (status & (kSccCheckedOut | kSccOutExclusive | kSccOutByUser)) return true;
  ShowMessage(&run.environment(), run.environment().frameWindow, LoadText(IDS_SCC_COMPARE_CAPTION),
              MB_ICONEXCLAMATION, IDS_SCC_ONLY_CHECKED_OUT);
  return false;
}

/// The entry's text goes to its export file for the provider to compare; a file that holds that very text is
/// compared as it is, without a question. An entry without text is skipped.
SccDiffResult CompareEntry(SccCommandRun& run, const SccFileName& name) {
  ShowStatus(&run.environment(), IDS_STATUS_COMPARING, name.library + "(" + name.entry + ")");
  const LibraryFile library(run.pane.state().pool, name.library, LibraryAccess::Write);
  const auto text = library ? Lib_ExportEntryText(library, name.entry) : std::nullopt;
  // Counts as Same and not as Failed, because Failed would end the caller's loop and leave the
  // remaining items uncompared.
  if (!text) return SccDiffResult::Same;
  SccSession* session = run.session();
  // Nothing is written when the file already holds the text, so the user's copy stays untouched
  // and is not marked for removal after the comparison.
  if (session && ReadWholeFile(name.file) == text) return Scc_Diff(session, name.file.c_str(), false, false);
  const HRESULT written =
      run.sourceControl->WriteLocalFile(name.file.c_str(), text->data(), static_cast<DWORD>(text->size()),
                                        kSccWriteReplaceReadOnly | kSccWriteReportErrors);
  // Only these two results mean that the file now holds the entry's text; with any other, the
  // provider would compare something else.
  if ((written != kSccFileWritten && written != kSccFileReplaced) || !session) return SccDiffResult::Failed;
  // A copy that the user had stays; one that was written for the purpose goes, when the settings say so.
  return Scc_Diff(session, name.file.c_str(), written == kSccFileWritten, false);
}

}  // namespace

void View_SccHistoryOrProperties(CUB_View& pane, ArchiveView view) {
  auto workspace = View_GetWorkspace(pane);
  if (!workspace) return;
  SccCommandRun run(pane, std::move(workspace));
  for (const ItemPtr& item : View_SelectedItems(pane)) {
    const auto name = UB_BuildEntrySourceName(item.get());
    if (!name || name->file.empty() || !run.operations) continue;
    const char* file = name->file.c_str();
    const HRESULT result = view == ArchiveView::History ? run.operations->SccHistory(1, &file, nullptr)
                                                        : run.operations->SccProperties(file);
    // The low word carries the provider's wish to have the file reloaded. A negative result is a
    // failure code, so its low word must not be read that way. A file outside a library has no
    // entry to import, and is done here.
    if (name->library.empty() || result < 0 || LOWORD(result) != kSccReloadFile) continue;

    const WaitCursor wait;
    IUB_Environment* target =
        Scc_SelectTarget(pane, view == ArchiveView::History ? "Show History" : "Properties");
    if (!target) continue;
    // Ends with each pass of the loop, so the next item starts from the painter's former
    // environment.
    const EnvironmentScope scope(pane.painter(), *target);
    Scc_LogMessage(LogLevel::Normal, PaneAction::Begin, IDS_SCC_RELOADING, name->file);
    // A list of one record, marked for import, since the import works on lists.
    SccFileList records(pane.state().pool);
    records.Add(name->entry, name->library, name->file, SccFileRecord::kImport);
    // A failed import is logged and the loop goes on with the next item; the file is kept, because
    // the removal below is not reached.
    if (!Lib_ImportAndCompile(*target, nullptr, run.window(), records.get(), RebuildMode::None)) {
      LogClosing(IDS_SCC_OPERATION_FAILED);
      continue;
    }
    RefreshAllViews(pane);
    if (const auto settings = Scc_GetManager(run.workspace.get());
        settings && FetchValue(settings, &ISccSettings::GetDelGenFiles)) {
      // Windows does not delete a file that is marked read-only, so the mark is taken off first.
      SetReadOnly(name->file, false);
      RemoveFile(name->file);
    }
    LogClosing(IDS_SCC_OPERATION_COMPLETED);
  }
}

// Files outside a library go straight to the provider's comparison, while entries are first
// exported by CompareEntry. An entry refused by MayCompare is passed over, but a failed comparison
// ends the loop.
void View_SccShowDifferences(CUB_View& pane) {
  auto workspace = View_GetWorkspace(pane);
  if (!workspace) return;
  SccCommandRun run(pane, std::move(workspace));
  // MayCompare and CompareEntry use this interface without testing it.
  if (!run.sourceControl) return;
  const WaitCursor wait;
  const SccLocalFilesClaim claim;
  for (const ItemPtr& item : View_SelectedItems(pane)) {
    const auto name = UB_BuildEntrySourceName(item.get());
    if (!name || name->file.empty()) continue;
    SccDiffResult result;
    if (name->library.empty()) {
      ShowStatus(&run.environment(), IDS_STATUS_COMPARING, name->file);
      result = Scc_NativeShowDifferences(run.workspace.get(), &pane.state(), name->file.c_str(), false);
    } else {
      if (!MayCompare(run, name->file)) continue;
      result = CompareEntry(run, *name);
    }
    if (result == SccDiffResult::Failed) break;
  }
}

void View_SccShowHistory(CUB_View& pane) { View_SccHistoryOrProperties(pane, ArchiveView::History); }
void View_SccShowProperties(CUB_View& pane) { View_SccHistoryOrProperties(pane, ArchiveView::Properties); }

void View_SccAddFromRepository(CUB_View& pane) {
  auto workspace = View_GetWorkspace(pane);
  SccSession* session = Scc_IsProviderActive(workspace.get());
  if (!session) return;
  // Set before the prompt, so that the session already refers to this pane's state while the
  // prompt runs.
  session->painterState = &pane.state();
  Scc_GetFileWithPrompt(session);
  // The outcome of the prompt is not looked at, so the views are refreshed in either case.
  RefreshAllViews(pane);
}
