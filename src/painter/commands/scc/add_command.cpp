// Add to Source Control: entries go as export files beside their libraries, other files as they are.

#include "base/files.h"
#include "base/host_string.h"
#include "base/messages.h"
#include "base/scc_access.h"
#include "base/scope_guards.h"
#include "framework/item_kinds.h"
#include "painter/commands/scc/scc_command_run.h"
#include "painter/commands/scc/scc_commands.h"
#include "painter/pane/target_choice.h"
#include "resources/scc/command_ids.h"
#include "scc/operations/revision_request.h"
#include "scc/provider/quirks.h"

namespace {

bool IsNotControlled(SccStatus status, bool) {
  return status == kSccNotControlled || (status != kSccInvalid && (status & kSccDeleted));
}

bool WasAdded(SccStatus status) { return IsValidStatus(status); }

void UpdateObjectLists(SccCommandRun& run, const std::vector<ItemPtr>& notAdded) {
  if (FAILED(Scc_UpdateObjectLists(run, true, run.choice.chosen))) {
    LogLine(IDS_SCC_LIST_UPDATE_FAILED);
    Scc_ProviderCall(run, false);
    return;
  }
  bool commit = true;
  if (!notAdded.empty() && FAILED(Scc_UpdateObjectLists(run, false, notAdded))) {
    LogLine(IDS_SCC_LIST_UPDATE_FAILED);
    commit = false;
  }
  if (FAILED(Scc_ProviderCall(run, commit))) LogLine(IDS_SCC_LIST_CHECKIN_FAILED);
}

void Add(SccCommandRun& run) {
  const auto records = run.files.records.records();
  std::vector<bool> ready(run.files.names.size(), false);
  std::vector<const char*> added;
  std::vector<LONG> typeFlags;
  std::vector<std::size_t> readyIndex;  ///< Of each added file among the names.
  std::size_t entry = 0;
  std::vector<SccFileRecord*> recordOf(run.files.names.size(), nullptr);
  for (std::size_t i = 0; i < run.files.names.size(); ++i) {
    const std::string& name = run.files.names[i];
    if (run.files.isEntry[i]) {
      SccFileRecord* record = recordOf[i] = records[entry++];
      ShowStatus(&run.environment(), IDS_SCC_EXPORTING, record->library, record->fileName);
      if (!ExportEntryFile(run, *record)) {
        record->message = IDS_SCC_CANNOT_EXPORT;
        continue;
      }
    } else if (!PathExists(name)) {
      LogLine(IDS_SCC_CANNOT_EXPORT, name);
      continue;
    }
    ready[i] = true;
    readyIndex.push_back(i);
    added.push_back(name.c_str());
    typeFlags.push_back(run.files.isEntry[i] && !EndsWithNoCase(name, "srd") ? 1 : 0);
  }
  if (added.empty()) {
    for (const SccFileRecord* record : records) LogLine(record->message, record->localPath);
    return LogClosing(IDS_SCC_OPERATION_FAILED);
  }

  const bool queryEx = Probe(run.operations.get(), &ISccOperations::ProbeQueryInfoEx);
  const LONG count = static_cast<LONG>(added.size());
  run.operations->SccAdd(count, added.data(), run.comment(), run.choice.options, typeFlags.data());
  std::vector<SccStatus> statuses(added.size(), kSccInvalid);
  RevisionRequest request(run.files.records.pool(), count, run.files.records.get());
  const HRESULT query =
      queryEx ? run.operations->SccQueryInfoEx(count, added.data(), statuses.data(), request.block())
              : run.operations->SccQueryInfoBatch(count, added.data(), statuses.data());
  if (query != S_OK) statuses.assign(added.size(), kSccInvalid);

  std::vector<ItemPtr> notAdded;
  std::vector<SccStatus> statusOf(run.files.names.size(), kSccInvalid);
  std::vector<std::string> revisionOf(run.files.names.size());
  for (std::size_t i = 0, k = 0; i < run.files.names.size(); ++i) {
    if (ready[i]) {
      statusOf[i] = statuses[k];
      revisionOf[i] = request.revision(k++);
      if (!WasAdded(statusOf[i])) {
        ready[i] = false;
        if (recordOf[i])
          recordOf[i]->message = IDS_SCC_ADD_FAILED;
        else
          LogLine(IDS_SCC_ADD_FAILED, run.files.names[i]);
      }
    }
    if (!ready[i]) notAdded.push_back(run.files.items[i]);
  }
  UpdateObjectLists(run, notAdded);

  if (const auto settings = Scc_GetManager(run.workspace.get());
      settings && FetchText(settings, &ISccSettings::GetProvider) == kPerforceProvider) {
    std::vector<SccStatus> again(added.size(), kSccInvalid);
    if (run.operations->SccQueryInfoBatch(count, added.data(), again.data()) == S_OK)
      for (std::size_t k = 0; k < readyIndex.size(); ++k) statusOf[readyIndex[k]] = again[k];
  }

  for (std::size_t i = 0; i < run.files.names.size(); ++i) {
    const std::string& name = run.files.names[i];
    SccFileRecord* record = recordOf[i];
    if (!ready[i]) {
      if (record) {
        record->flags &= ~SccFileRecord::kHasVersion;
        LogLine(record->message, name);
      }
      continue;
    }
    std::string revision = revisionOf[i];
    if (record && record->version && *record->version) {
      record->flags |= SccFileRecord::kHasVersion;
      revision = record->version;
    }
    if (!record) SetFileReadOnly(run, name, true);
    run.sourceControl->SetRefreshStatus(name.c_str(), statusOf[i],
                                        revision.empty() ? nullptr : revision.c_str());
    if (revision.empty())
      LogLine(IDS_SCC_ADDED_FILE, name);
    else
      LogLine(IDS_SCC_ADDED_VERSION, name, revision);
    run.succeeded = true;
  }
  if (queryEx) RecordRevisions(run);
  LogClosing(IDS_SCC_OPERATION_COMPLETED);
}

}  // namespace

void View_SccAdd(CUB_View& pane) {
  auto workspace = View_GetWorkspace(pane);
  if (!workspace) return;
  SccCommandRun run(pane, std::move(workspace));
  if (!run.sourceControl || !run.operations) return;
  if (!ChooseItems(run, TargetDialogMode::Add, SccDialogOperation::Add, IsNotControlled)) return;
  ShowStatus(&run.environment(), IDS_SCC_ADDING);
  Scc_LogMessage(LogLevel::Normal, PaneAction::Begin, IDS_SCC_ADDING);
  const WaitCursor wait;
  const SccLocalFilesClaim claim;
  run.files = Scc_BuildFileLists(pane, run.choice.chosen);
  Add(run);
}
