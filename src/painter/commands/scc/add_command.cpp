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
#include "scc/provider/provider_gate.h"
#include "scc/provider/quirks.h"

namespace {

bool IsNotControlled(SccStatus status, bool) {
  return status == kSccNotControlled || (status != kSccInvalid && (status & kSccDeleted));
}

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

/// What became of each name: its record, whether it went to the archive, and what the provider says of it.
struct AddedFiles {
  explicit AddedFiles(std::size_t count)
      : recordOf(count), ready(count), statusOf(count, kSccInvalid), revisionOf(count) {}

  std::vector<SccFileRecord*> recordOf;
  std::vector<bool> ready;
  std::vector<SccStatus> statusOf;
  std::vector<std::string> revisionOf;
  std::vector<std::size_t> sent;  ///< The names that went to the provider, in the order of the call.
  bool statusKnown = true;
};

/// Writes each entry's export file; a file that cannot go to the provider is marked or logged.
AddedFiles PrepareFiles(SccCommandRun& run) {
  AddedFiles files(run.files.names.size());
  EntryFileExport exports(run);
  const auto records = run.files.records.records();
  std::size_t entry = 0;
  for (std::size_t i = 0; i < run.files.names.size(); ++i) {
    const std::string& name = run.files.names[i];
    if (run.files.isEntry[i]) {
      SccFileRecord* record = files.recordOf[i] = records[entry++];
      ShowStatus(&run.environment(), IDS_SCC_EXPORTING, record->library, record->fileName);
      if (!exports.Write(*record)) {
        record->message = IDS_SCC_CANNOT_EXPORT;
        continue;
      }
    } else if (!PathExists(name)) {
      LogLine(IDS_SCC_CANNOT_EXPORT, name);
      continue;
    }
    files.ready[i] = true;
    files.sent.push_back(i);
  }
  return files;
}

/// Adds the files, and asks what became of them: once more where the first answer does not come. Without any
/// answer, the provider's answer to the call stands for its effect.
void CallAdd(SccCommandRun& run, AddedFiles& files) {
  std::vector<const char*> names;
  std::vector<LONG> typeFlags;
  for (const std::size_t i : files.sent) {
    names.push_back(run.files.names[i].c_str());
    typeFlags.push_back(run.files.isEntry[i] && !EndsWithNoCase(run.files.names[i], "srd") ? 1 : 0);
  }
  const bool queryEx = Probe(run.operations.get(), &ISccOperations::ProbeQueryInfoEx);
  const LONG count = static_cast<LONG>(names.size());
  const HRESULT result =
      run.operations->SccAdd(count, names.data(), run.comment(), run.choice.options, typeFlags.data());
  std::vector<SccStatus> statuses(names.size(), kSccInvalid);
  RevisionRequest request(run.files.records.pool(), count, run.files.records.get());
  HRESULT query = E_FAIL;
  for (int attempt = 0; attempt < 2 && query != S_OK; ++attempt)
    query = queryEx ? run.operations->SccQueryInfoEx(count, names.data(), statuses.data(), request.block())
                    : run.operations->SccQueryInfoBatch(count, names.data(), statuses.data());
  files.statusKnown = query == S_OK;
  for (std::size_t k = 0; k < files.sent.size(); ++k) {
    const std::size_t i = files.sent[k];
    files.statusOf[i] = files.statusKnown ? statuses[k] : kSccInvalid;
    files.revisionOf[i] = files.statusKnown ? request.revision(k) : std::string();
    if (!files.statusKnown) LogLine(IDS_SCC_STATUS_UNREAD, run.files.names[i]);
    const bool added = files.statusKnown ? IsValidStatus(statuses[k]) : result == S_OK;
    if (added) continue;
    // A file whose status is unread is left out of the object lists, without a failure that nobody saw; a
    // later Add finds it archived and lists it.
    files.ready[i] = false;
    const UINT message = files.statusKnown ? IDS_SCC_ADD_FAILED : IDS_SCC_STATUS_UNREAD;
    if (files.recordOf[i])
      files.recordOf[i]->message = message;
    else if (files.statusKnown)
      LogLine(message, run.files.names[i]);
  }
}

/// This provider tells the final status of an added file only after the object lists are in.
void AskAgainAfterLists(SccCommandRun& run, AddedFiles& files) {
  const auto settings = Scc_GetManager(run.workspace.get());
  if (!settings || FetchText(settings, &ISccSettings::GetProvider) != kPerforceProvider || !files.statusKnown)
    return;
  std::vector<const char*> names;
  for (const std::size_t i : files.sent) names.push_back(run.files.names[i].c_str());
  std::vector<SccStatus> again(names.size(), kSccInvalid);
  if (run.operations->SccQueryInfoBatch(static_cast<LONG>(names.size()), names.data(), again.data()) == S_OK)
    for (std::size_t k = 0; k < files.sent.size(); ++k) files.statusOf[files.sent[k]] = again[k];
}

/// Logs each file, and caches and records what was added.
void ReportAdded(SccCommandRun& run, const AddedFiles& files) {
  for (std::size_t i = 0; i < run.files.names.size(); ++i) {
    const std::string& name = run.files.names[i];
    SccFileRecord* record = files.recordOf[i];
    if (!files.ready[i]) {
      if (record) {
        record->flags &= ~SccFileRecord::kHasVersion;
        if (record->message != IDS_SCC_STATUS_UNREAD) LogLine(record->message, name);
      }
      continue;
    }
    std::string revision = files.revisionOf[i];
    // A revision only counts where the provider told it.
    if (record && files.statusKnown && record->version && *record->version) {
      record->flags |= SccFileRecord::kHasVersion;
      revision = record->version;
    }
    if (!record) SetFileReadOnly(run, name, true);
    if (files.statusKnown)
      run.sourceControl->SetRefreshStatus(name.c_str(), files.statusOf[i],
                                          revision.empty() ? nullptr : revision.c_str());
    if (revision.empty())
      LogLine(IDS_SCC_ADDED_FILE, name);
    else
      LogLine(IDS_SCC_ADDED_VERSION, name, revision);
    run.succeeded = true;
  }
}

void Add(SccCommandRun& run) {
  AddedFiles files = PrepareFiles(run);
  if (files.sent.empty()) {
    for (const SccFileRecord* record : run.files.records.records())
      LogLine(record->message, record->localPath);
    return LogClosing(IDS_SCC_OPERATION_FAILED);
  }
  CallAdd(run, files);
  std::vector<ItemPtr> notAdded;
  for (std::size_t i = 0; i < run.files.names.size(); ++i)
    if (!files.ready[i]) notAdded.push_back(run.files.items[i]);
  UpdateObjectLists(run, notAdded);
  AskAgainAfterLists(run, files);
  ReportAdded(run, files);
  if (Probe(run.operations.get(), &ISccOperations::ProbeQueryInfoEx)) RecordRevisions(run);
  LogClosing(IDS_SCC_OPERATION_COMPLETED);
}

}  // namespace

void View_SccAdd(CUB_View& pane) {
  auto workspace = View_GetWorkspace(pane);
  if (!workspace) return;
  SccCommandRun run(pane, std::move(workspace));
  if (!run.sourceControl || !run.operations) return;
  const ProviderGate turn(kProviderPatienceMs, ProviderGate::WhileWaiting::Paint);
  if (!turn) return SayProviderBusy(run, IDS_SCC_CAPTION_ADD);
  if (!ChooseItems(run, TargetDialogMode::Add, SccDialogOperation::Add, IsNotControlled)) return;
  ShowStatus(&run.environment(), IDS_SCC_ADDING);
  Scc_LogMessage(LogLevel::Normal, PaneAction::Begin, IDS_SCC_ADDING);
  const WaitCursor wait;
  const SccLocalFilesClaim claim;
  run.files = Scc_BuildFileLists(pane, run.choice.chosen);
  Add(run);
}
