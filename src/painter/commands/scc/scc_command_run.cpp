/*
 * Holds what one source-control command shares between its steps, and the steps that several
 * commands have in common. ChooseItems fills the run's choice, the command builds `files` from it,
 * and QueryStatuses then fills statuses and revisions that match `files.names` index by index.
 * EntryFileExport notes each file it writes in `writtenFiles`, and the run's destructor goes
 * through that set when the command ends. `files` must therefore be complete before the statuses
 * are asked, and a change to its names calls for a new query.
 */
#include "painter/commands/scc/scc_command_run.h"

#include "api/events.h"
#include "base/collection.h"
#include "base/files.h"
#include "base/library_file.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/scc_access.h"
#include "base/services.h"
#include "framework/item_kinds.h"
#include "library/session_commands.h"
#include "library/transfer/entry_export.h"
#include "painter/pane/selection.h"
#include "platform/system_services.h"
#include "platform/vm_library.h"
#include "resources/scc/command_ids.h"
#include "scc/operations/revision_request.h"

// The parameter has been moved from once the member is set, hence `this->workspace` in the lines
// after it. The member must stay declared before `sourceControl` and `operations`, which are
// obtained from it.
SccCommandRun::SccCommandRun(CUB_View& pane, UB_InterfacePtr<IUB_ServiceContainer> workspace)
    : pane(pane),
      workspace(std::move(workspace)),
      sourceControl(SourceControlOf(this->workspace.get())),
      operations(Scc_GetOperations(this->workspace.get())),
      files(pane.state().pool) {}

// Runs on every way out of a command, so ending the painter command and resetting the status text
// need no call at each return. The pane is held by reference and must outlive the run.
SccCommandRun::~SccCommandRun() {
  // Without a connection the written files stay where they are.
  if (SccSession* connection = session())
    for (const std::string& file : writtenFiles) Scc_DeleteTempFile(connection, file.c_str());
  if (succeeded) RefreshAllViews(pane);
  EndPainterCommand(&environment(), pane.state().painterWindow);
  ResetStatus(&environment());
}

// The pane's own environment comes first; the painter's stands in when the pane has none.
IUB_Environment& SccCommandRun::environment() const {
  return pane.state().environment ? *pane.state().environment : pane.painter().environment();
}

// Asked again at each call and not kept, so a caller must test each result for null.
SccSession* SccCommandRun::session() const { return Scc_IsProviderActive(workspace.get()); }

HWND SccCommandRun::window() const { return pane.state().painterWindow; }

// The pointers lead into the strings of `files.names` and hold only until that list changes.
std::vector<const char*> SccCommandRun::Names() const {
  std::vector<const char*> names;
  for (const std::string& name : files.names) names.push_back(name.c_str());
  return names;
}

void SccCommandRun::QueryStatuses(bool extended) {
  const auto names = Names();
  const LONG count = static_cast<LONG>(names.size());
  // Sized before the early return, so that both lists match the names even when nothing can be
  // asked.
  statuses.assign(names.size(), kSccInvalid);
  revisions.assign(names.size(), {});
  statusKnown = false;
  if (!operations || names.empty()) return;
  // An answer that does not come is asked for once more: without it a command cannot tell what it did.
  for (int attempt = 0; attempt < 2 && !statusKnown; ++attempt) {
    if (extended) {
      // Made anew for each attempt, so nothing from a failed query is read as a revision. Only
      // S_OK counts as an answer, not other success codes.
      RevisionRequest request(files.records.pool(), count, files.records.get());
      statusKnown = operations->SccQueryInfoEx(count, names.data(), statuses.data(), request.block()) == S_OK;
      for (std::size_t i = 0; i < names.size(); ++i) revisions[i] = statusKnown ? request.revision(i) : "";
    } else {
      statusKnown = operations->SccQueryInfoBatch(count, names.data(), statuses.data()) == S_OK;
    }
  }
  // A failed query leaves no word that could pass for an answer.
  if (!statusKnown) statuses.assign(names.size(), kSccInvalid);
}

SccSession* Scc_IsProviderActive(IUB_ServiceContainer* workspace) { return ConnectedSession(workspace); }

HRESULT Scc_UpdateObjectLists(const SccCommandRun& run, bool add, const std::vector<ItemPtr>& items) {
  if (!run.sourceControl) return E_FAIL;
  Collection<IUB_Item> collection;
  for (const ItemPtr& item : items) collection.Add(item);
  return run.sourceControl->RefreshTargetLists(run.pane.services(), collection.Enumerator().get(), add);
}

HRESULT Scc_ProviderCall(const SccCommandRun& run, bool commit) {
  return run.sourceControl ? run.sourceControl->SaveTargetLists(commit) : E_FAIL;
}

// Null operations, a failed call and an answer of FALSE all come out as false.
bool Probe(ISccOperations* operations, HRESULT (WINAPI ISccOperations::*probe)(BOOL*)) {
  BOOL available = FALSE;
  return operations && SUCCEEDED((operations->*probe)(&available)) && available;
}

bool ChooseItems(SccCommandRun& run, TargetDialogMode mode, SccDialogOperation operation,
                 bool (*targetFileEligible)(SccStatus, bool multiCheckout)) {
  const std::vector<ItemPtr> selection = View_SelectedItems(run.pane);
  // The scope question is for one target alone, and a null `targetFileEligible` leaves it out. In
  // all other cases the dialog decides.
  if (selection.size() == 1 && UB_IsTargetItem(selection[0].get()) && run.operations && targetFileEligible) {
    const std::string path = UB_GetItemPath(selection[0].get());
    const char* name = path.c_str();
    SccStatus status = kSccInvalid;
    // A failed call may have left something in `status`; the eligibility test is to see
    // kSccInvalid then.
    if (run.operations->SccQueryInfoBatch(1, &name, &status) != S_OK) status = kSccInvalid;
    if (targetFileEligible(status, FetchValue(run.sourceControl, &ISccSourceControl::IsMultiCheckout))) {
      // Only FilesOfTarget goes on to the dialog. TargetFileOnly sets the chosen items and leaves
      // the rest of the choice, such as the comment, as it was.
      switch (Scc_AskTargetScope(run.pane, mode)) {
        case TargetChoice::Cancelled: return false;
        case TargetChoice::TargetFileOnly: run.choice.chosen = selection; return true;
        case TargetChoice::FilesOfTarget: break;
      }
    }
  }
  auto choice = Scc_RunCommandDialog(run.pane, run.workspace.get(), selection, operation);
  if (!choice) return false;
  run.choice = std::move(*choice);
  // A dialog that was confirmed with nothing chosen also ends the command.
  return !run.choice.chosen.empty();
}

void SayProviderBusy(const SccCommandRun& run, UINT captionId) {
  const std::string caption = LoadText(captionId);
  ShowMessage(&run.environment(), run.environment().frameWindow, caption, MB_ICONEXCLAMATION,
              IDS_SCC_PROVIDER_BUSY, caption);
}

// The painter's source IO goes first when there is one; the attribute is set directly only without
// it.
void SetFileReadOnly(const SccCommandRun& run, const std::string& file, bool readOnly) {
  if (ISourceIO* io = run.pane.painter().fileSourceIO())
    io->SetReadOnly(file.c_str(), nullptr, readOnly);
  else
    SetReadOnly(file, readOnly);
}

bool EntryFileExport::Write(const SccFileRecord& record) {
  if (!run_.sourceControl) return false;
  // The library stays open for the next call, so records should come grouped by library.
  const LibraryFile& library = libraries_.Open(record.library);
  const auto text = library ? Lib_ExportEntryText(library, record.fileName) : std::nullopt;
  if (!text) return false;
  const HRESULT written =
      run_.sourceControl->WriteLocalFile(record.localPath, text->data(), static_cast<DWORD>(text->size()),
                                         kSccWriteReplaceReadOnly | kSccWriteReportErrors);
  // Just these two results mean that the file holds the text; any other, even a success code, is a
  // failure.
  if (written != kSccFileWritten && written != kSccFileReplaced) return false;
  // Noted only after the write, so that a file this command failed to write is not marked for
  // deletion.
  run_.writtenFiles.insert(record.localPath);
  return true;
}

void RecordRevisions(const SccCommandRun& run) {
  Pool* const pool = run.files.records.pool();
  for (const std::string& library : run.files.libraries) {
    // A negative result means failure, and only then are the library's records checked one by one.
    if (RecordRevisions(pool, library.c_str(), run.files.records.get()) >= 0) continue;
    // A store that failed may have recorded some of them all the same: those that the library holds stand.
    bool isComplete = true;
    for (SccFileRecord* record : run.files.records.records()) {
      // Passes over records without a revision, those of other libraries and those whose revision
      // did arrive. If the record says "1.7" and the library holds "1.7", it stands; if the
      // library still holds "1.6", that is cleared below.
      if (!(record->flags & SccFileRecord::kHasVersion) ||
          !IsSamePath(std::string(TextOf(record->library)), library) ||
          Lib_RecordedVersionOf(pool, *record) == TextOf(record->version))
        continue;
      // The revision from before no longer goes with the source: better none than that one.
      Lib_ClearRecordedVersion(pool, *record);
      // The record must agree with the library, which no longer holds a revision for it.
      record->flags &= ~SccFileRecord::kHasVersion;
      isComplete = false;
    }
    // One line for each library, however many records lost their revision, and none if all of them
    // turned out to be stored.
    if (!isComplete)
      Scc_LogMessage(LogLevel::Normal, PaneAction::Write, IDS_SCC_REVISIONS_NOT_RECORDED, library);
  }
}

void RefreshAllViews(const CUB_View& pane) { Broadcast(pane.services(), Event::RefreshAllViews); }
