// Check Out, Check In, Get Latest Version, Undo Check Out and Remove from Source Control: one frame, and what
// tells them apart in a table.

#include <algorithm>
#include <functional>

#include "api/item_lookup.h"

#include "base/files.h"
#include "base/kinds.h"
#include "base/library_file.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/profile.h"
#include "base/scc_access.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "framework/item_kinds.h"
#include "library/file_records.h"
#include "library/transfer/import_command.h"
#include "painter/commands/open_in_painter.h"
#include "painter/commands/scc/rollback_images.h"
#include "painter/commands/scc/scc_command_run.h"
#include "painter/commands/scc/scc_commands.h"
#include "painter/environment_scope.h"
#include "painter/pane/target_choice.h"
#include "platform/vm_library.h"
#include "resources/library/library_ids.h"
#include "resources/scc/command_ids.h"
#include "resources/scc/scc_ids.h"
#include "scc/operations/revision_request.h"
#include "scc/provider/provider_gate.h"

namespace {

using Eligibility = bool (*)(SccStatus, bool multiCheckout);

struct FileCommand {
  TargetDialogMode mode;
  SccDialogOperation operation;
  UINT statusText;
  UINT caption;
  const char* verb;  ///< Of the refusal while an object is open; none where the command does not test.
  const char* refusalCaption;
  Eligibility targetFileEligible;
  bool needsConnection;
  void (*run)(SccCommandRun& run);
};

bool IsOut(SccStatus status) { return status != kSccInvalid && (status & (kSccOutByUser | kSccCheckedOut)); }

// clang-format off
bool MayCheckIn(SccStatus status, bool) { return IsOut(status); }
bool MayCheckOut(SccStatus status, bool multiCheckout) {
  return status != kSccInvalid && status != kSccNotControlled && !(status & (kSccOutByUser | kSccOutExclusive)) &&
         (multiCheckout || !(status & (kSccCheckedOut | kSccOutOther)));
}
bool MayGet(SccStatus status, bool) { return status != kSccInvalid && (status & kSccControlled) && !(status & kSccDeleted); }
bool MayRemove(SccStatus status, bool) {
  return status != kSccInvalid && (status & kSccControlled) &&
         !(status & (kSccOutOther | kSccLocked | kSccPinned | kSccOutByUser));
}
// clang-format on

bool IsImportFailure(UINT message) {
  return message == IDS_IMPORT_PASS_1_FAILED || message == IDS_IMPORT_PASS_2_FAILED ||
         message == IDS_IMPORT_PASS_3_FAILED;
}

bool EndsWithTarget(const std::string& name) { return EndsWithNoCase(name, "kwt"); }

struct ImportSettings {
  RebuildMode mode = RebuildMode::None;
  bool outOfDateFilter = false;
};

/// "sccCOimport" and "sccUCimport" are searched; "sccGLimport" is read at its start.
ImportSettings ReadImportSettings(IUB_Environment* environment, const char* key, bool searched) {
  const std::string value =
      ToLower(CutText(ReadProfileText(environment, "library", key), searched ? 20 : 10));
  if (!searched) return {RebuildModeAtStart(value), false};
  ImportSettings settings;
  if (value.find("full") != std::string::npos)
    settings.mode = RebuildMode::Full;
  else if (value.find("inc") != std::string::npos)
    settings.mode = RebuildMode::Incremental;
  settings.outOfDateFilter = value.find("outofdate") != std::string::npos;
  return settings;
}

/// True when the comparison finds the entry as it is archived, so that it need not be imported.
bool IsCurrent(SccCommandRun& run, SccFileRecord& record, bool byVersion) {
  UINT strategy = kSccDiffTempVsLocal | kSccDiffStatusIsCurrent;
  if (byVersion && (record.flags & SccFileRecord::kHasVersion)) strategy |= kSccDiffVersionNumber;
  SccStatus status = record.status;
  return SUCCEEDED(run.operations->DIFF2002(record.localPath, record.library, record.fileName, strategy,
                                            &status, record.version)) &&
         !(status & (kSccOutOfDate | kSccDiffNotDone));
}

/// The records that are to be imported, and none that already has a message.
std::size_t CountImports(const SccCommandRun& run) {
  std::size_t count = 0;
  for (const SccFileRecord* record : run.files.records.records())
    if ((record->flags & SccFileRecord::kImport) && !record->message) ++count;
  return count;
}

/// No revision may be recorded for source that the library does not hold. A source that was stored and did
/// not compile is held all the same.
void ForgetRevisionsNotHeld(SccCommandRun& run) {
  for (SccFileRecord* record : run.files.records.records()) {
    const bool held =
        (record->flags & SccFileRecord::kImport) &&
        (record->message != IDS_IMPORT_PASS_1_FAILED || (record->flags & SccFileRecord::kSourceStored));
    if (!held || record->message == IDS_SCC_NOT_IMPORTED) record->flags &= ~SccFileRecord::kHasVersion;
  }
}

/// Without a target nothing can be imported, and each entry that needed it says so.
void MarkNotImported(SccCommandRun& run) {
  for (SccFileRecord* record : run.files.records.records())
    if ((record->flags & SccFileRecord::kImport) && !record->message) record->message = IDS_SCC_NOT_IMPORTED;
}

bool Import(SccCommandRun& run, IUB_Environment& target, RebuildMode mode) {
  const EnvironmentScope scope(run.pane.painter(), target);
  return Lib_ImportAndCompile(target, nullptr, run.window(), run.files.records.get(), mode);
}

bool AsksToKeepFailedCompile(SccCommandRun& run, UINT firstTextId) {
  const std::string text = LoadText(firstTextId) + LoadText(IDS_SCC_PRESS_CANCEL_TO_UNDO);
  return MessageBoxA(run.environment().frameWindow, text.c_str(), "Compile failure",
                     MB_OKCANCEL | MB_ICONEXCLAMATION) != IDCANCEL;
}

/// The provider wrote the file. An entry's export file is the command's to delete; any other is the user's.
void Succeeded(SccCommandRun& run, std::size_t index, bool isEntry) {
  run.succeeded = true;
  if (isEntry) run.writtenFiles.insert(run.files.names[index]);
}

/// Gives the file its status in the cache, and takes up a target file that came out of the archive.
void RecordPlainFile(SccCommandRun& run, std::size_t index) {
  const std::string& name = run.files.names[index];
  const std::string& revision = run.revisions[index];
  if (run.statuses[index] != kSccInvalid)
    run.sourceControl->SetRefreshStatus(name.c_str(), run.statuses[index],
                                        revision.empty() ? nullptr : revision.c_str());
  if (EndsWithTarget(name)) Scc_RefreshTarget(run.pane, name);
}

/// Logs a plain file that ended well with the first text or, with a revision, the second.
void LogPlainFile(const SccCommandRun& run, std::size_t index, UINT plainId, UINT versionId) {
  if (run.revisions[index].empty())
    LogLine(plainId, run.files.names[index]);
  else
    LogLine(versionId, run.files.names[index], run.revisions[index]);
}

/// Logs the entries that ended well with the first text or, with a revision that goes with its source, the
/// second; the others by their message.
void ReportEntries(SccCommandRun& run, UINT plainId, UINT versionId, UINT notReachedId) {
  for (SccFileRecord* record : run.files.records.records()) {
    const std::string entry = EntryText(*record);
    if (!record->message) {
      if (record->status != kSccInvalid)
        run.sourceControl->SetRefreshStatus(record->localPath, record->status, record->version);
      if ((record->flags & SccFileRecord::kHasVersion) && record->version && *record->version)
        LogLine(versionId, entry, record->version);
      else
        LogLine(plainId, entry);
    } else if (IsImportFailure(record->message)) {
      LogLine(record->message, record->library, record->fileName);
    } else if (record->message == notReachedId) {
      LogLine(notReachedId, record->localPath);
    } else if (record->message == IDS_SCC_REVERTED_FILE) {
      run.sourceControl->SetRefreshStatus(record->localPath, record->status, nullptr);
      LogLine(IDS_SCC_REVERTED_FILE, entry);
    } else if (record->message == IDS_SCC_UNDONE_FAILED) {
      LogLine(IDS_SCC_UNDONE_FAILED, entry, "");
    } else if (record->message == IDS_SCC_UNDO_UNCONFIRMED) {
      LogLine(IDS_SCC_UNDO_UNCONFIRMED, entry);
    } else if (record->message == IDS_SCC_GET_FOR_UNDO_FAILED) {
      LogLine(IDS_SCC_GET_FOR_UNDO_FAILED, record->localPath, LoadText(IDS_SCC_NOT_IMPORTED));
    } else if (record->message == IDS_SCC_NOT_IMPORTED || record->message == IDS_SCC_NO_ROLLBACK_IMAGE ||
               record->message == IDS_SCC_LIBRARY_NOT_OPENED) {
      LogLine(record->message, entry);
    }
  }
}

/// A store that reported failure may have been made: each failed import is judged by what its library holds.
void JudgeFailedStores(SccCommandRun& run) {
  for (SccFileRecord* record : run.files.records.records()) {
    if (!(record->flags & SccFileRecord::kImport) || !IsImportFailure(record->message) ||
        (record->flags & SccFileRecord::kSourceStored))
      continue;
    switch (RollbackImages::HeldSourceOf(run.files.records.pool(), *record)) {
      case HeldSource::Earlier: break;
      case HeldSource::Other: record->flags |= SccFileRecord::kSourceStored; break;
      case HeldSource::Unknown: run.sourceUnknown.insert(record); break;
    }
  }
}

/// An entry that may hold either source keeps no revision, and the user is told; a library that keeps one all
/// the same is named.
void ForgetUnknownRevisions(SccCommandRun& run) {
  NoCaseSet keepingRevisions;
  for (const SccFileRecord* record : run.files.records.records()) {
    if (!run.sourceUnknown.contains(record)) continue;
    LogLine(IDS_SCC_SOURCE_UNKNOWN, EntryText(*record));
    if (!Lib_ClearRecordedVersion(run.files.records.pool(), *record))
      keepingRevisions.insert(record->library);
  }
  for (const std::string& library : keepingRevisions) LogLine(IDS_SCC_REVISIONS_NOT_RECORDED, library);
}

/// Forgets the revisions of source that the library does not hold, stores the others, and logs every entry.
void FinishEntries(SccCommandRun& run, bool recordsRevisions, UINT plainId, UINT versionId,
                   UINT notReachedId) {
  ForgetRevisionsNotHeld(run);
  if (recordsRevisions) RecordRevisions(run);
  ReportEntries(run, plainId, versionId, notReachedId);
  ForgetUnknownRevisions(run);
}

/// Whatever the batches before a cancelled one did is told all the same.
UINT ClosingOf(HRESULT result) {
  return result == kSccCancelled ? IDS_SCC_OPERATION_CANCELLED : IDS_SCC_OPERATION_COMPLETED;
}

/// Walks the names with the record of each entry.
void ForEachName(SccCommandRun& run, const std::function<void(std::size_t, SccFileRecord*)>& visit) {
  const auto records = run.files.records.records();
  std::size_t entry = 0;
  for (std::size_t i = 0; i < run.files.names.size(); ++i)
    visit(i, run.files.isEntry[i] && entry < records.size() ? records[entry++] : nullptr);
}

/// Marks the name's entry with the message, or logs the plain file with it.
void MarkFailed(SccFileRecord* record, const std::string& name, UINT message) {
  if (record)
    record->message = message;
  else
    LogLine(message, name);
}

/// What the provider answered to the command's own call.
struct ProviderAnswer {
  HRESULT result;
  bool extended;               ///< The call handed the revisions back.
  bool queryEx;                ///< The provider reports revisions when asked.
  std::vector<bool> reported;  ///< For each name: the provider told that it dealt with the file.

  /// Where the status is unknown, only the provider's own word tells that it dealt with the file.
  bool DealtWith(const SccCommandRun& run, std::size_t name) const {
    return !run.statusKnown && (result == S_OK || reported[name]);
  }

  bool recordsRevisions() const { return extended || queryEx; }
};

/// Calls the provider with every name, in the form that hands revisions back where the operations offer it
/// (`probe`), and then asks the statuses. A name is reported where the provider handed back a revision, which
/// it does for each file that it has dealt with.
template <class WithRevisions, class Plain>
ProviderAnswer CallWithNames(SccCommandRun& run, HRESULT (WINAPI ISccOperations::*probe)(BOOL*),
                             WithRevisions callWithRevisions, Plain call) {
  ProviderAnswer answer{.extended = Probe(run.operations.get(), probe),
                        .queryEx = Probe(run.operations.get(), &ISccOperations::ProbeQueryInfoEx)};
  const auto names = run.Names();
  const LONG count = static_cast<LONG>(names.size());
  answer.reported.assign(names.size(), false);
  if (!answer.extended) {
    answer.result = call(count, names.data());
  } else {
    RevisionRequest request(run.files.records.pool(), count, run.files.records.get());
    answer.result = callWithRevisions(count, names.data(), request.block());
    for (std::size_t i = 0; i < names.size(); ++i) answer.reported[i] = !request.revision(i).empty();
  }
  run.QueryStatuses(!answer.extended && answer.queryEx);
  return answer;
}

/// A status that shows the user's check-out undone: the file is controlled, and the user does not hold it.
/// After a failed call only a file that nobody has out any more was undone.
bool IsReverted(SccStatus status, HRESULT result) {
  return IsValidStatus(status) && (status & kSccControlled) && !(status & kSccOutByUser) &&
         (result == S_OK || !(status & (kSccCheckedOut | kSccOutOther)));
}

/// The check-out of every entry is undone. Only those whose check-out is undone get their source back; the
/// others keep the archive's source that goes with their check-out, and say so.
void RollBack(SccCommandRun& run, RollbackImages& images, IUB_Environment& target) {
  std::vector<const char*> paths;
  for (const SccFileRecord* record : run.files.records.records()) paths.push_back(record->localPath);
  const LONG count = static_cast<LONG>(paths.size());
  std::vector<SccStatus> statuses(paths.size(), kSccInvalid);
  const HRESULT result = run.operations->SccUncheckout(count, paths.data(), run.choice.options);
  if (run.operations->SccQueryInfoBatch(count, paths.data(), statuses.data()) != S_OK)
    statuses.assign(paths.size(), kSccInvalid);

  std::vector<SccFileRecord*> undone;
  std::size_t i = 0;
  for (SccFileRecord* record : run.files.records.records()) {
    const SccStatus status = statuses[i++];
    if (record->message && !IsImportFailure(record->message)) continue;
    if (!IsReverted(status, result)) {
      record->flags &= ~SccFileRecord::kHasRollbackImage;
      LogLine(IDS_SCC_UNDONE_FAILED, EntryText(*record), "");
      continue;
    }
    record->status = status;
    undone.push_back(record);
  }
  {
    const EnvironmentScope scope(run.pane.painter(), target);
    images.Scc_RestoreRollbackImages(target, run.window(), run.files.records, run.sourceUnknown);
  }
  for (SccFileRecord* record : undone) {
    // Where no source from before came back, the archive's stays, and its revision with it; the check-out is
    // undone all the same.
    if (!(record->flags & SccFileRecord::kSourceStored)) record->flags &= ~SccFileRecord::kHasVersion;
    record->message = IDS_SCC_REVERTED_FILE;
  }
}

ProviderAnswer CallCheckOut(SccCommandRun& run) {
  return CallWithNames(
      run, &ISccOperations::ProbeCheckoutEx,
      [&](LONG count, SccNames names, auto* revisions) {
        return run.operations->SccCheckoutEx(count, names, run.comment(), run.choice.options, revisions);
      },
      [&](LONG count, SccNames names) {
        return run.operations->SccCheckout(count, names, run.comment(), run.choice.options);
      });
}

/// The out-of-date filter compares by revision where the provider reports them and the settings say so.
bool ComparesByVersion(const SccCommandRun& run, const ImportSettings& settings,
                       const ProviderAnswer& answer) {
  if (!settings.outOfDateFilter || !answer.recordsRevisions()) return false;
  const auto manager = Scc_GetManager(run.workspace.get());
  return manager && (FetchValue(manager, &ISccSettings::GetDiffStrategy) & kSccDiffVersionNumber);
}

/// Logs the plain files, and marks each entry that was checked out for import unless it is current.
void TakeCheckedOut(SccCommandRun& run, const ProviderAnswer& answer, const ImportSettings& settings) {
  const bool byVersion = ComparesByVersion(run, settings, answer);
  const bool noLock = FetchValue(run.sourceControl, &ISccSourceControl::IsCheckoutNoLock);
  ForEachName(run, [&](std::size_t i, SccFileRecord* record) {
    const SccStatus status = run.statuses[i];
    // Where the status stays unknown, the provider's answer stands for the call's effect.
    const bool checkedOut = (noLock && answer.result == S_OK) || answer.DealtWith(run, i) ||
                            (status != kSccInvalid && (status & kSccOutByUser));
    if (!run.statusKnown) LogLine(IDS_SCC_STATUS_UNREAD, run.files.names[i]);
    if (!checkedOut) return MarkFailed(record, run.files.names[i], IDS_SCC_CHECKOUT_FAILED);
    Succeeded(run, i, record != nullptr);
    if (!record) {
      SetFileReadOnly(run, run.files.names[i], false);
      RecordPlainFile(run, i);
      return LogPlainFile(run, i, IDS_SCC_CHECKED_OUT_FILE, IDS_SCC_CHECKED_OUT_VERSION);
    }
    record->status = status;
    if (record->version && *record->version) record->flags |= SccFileRecord::kHasVersion;
    if (record->message) return;  // Without its image the entry keeps the source that it has.
    if (!settings.outOfDateFilter || !IsCurrent(run, *record, byVersion))
      record->flags |= SccFileRecord::kImport;
  });
}

/// Imports the checked-out source; where it does not compile and the user cancels, the check-out is undone.
void ImportCheckedOut(SccCommandRun& run, RollbackImages& images, IUB_Environment* target, RebuildMode mode) {
  if (CountImports(run) == 0) return;
  if (!target) return MarkNotImported(run);
  const bool imported = Import(run, *target, mode);
  JudgeFailedStores(run);
  if (!imported && !AsksToKeepFailedCompile(run, IDS_SCC_COMPILE_FAILED_CHECKIN))
    RollBack(run, images, *target);
}

/// True where the entry may be checked out while its library lacks the source that goes with the check-out.
bool LacksCheckedOutSource(const SccCommandRun& run, const SccFileRecord& record) {
  if (record.message == IDS_SCC_REVERTED_FILE || record.message == IDS_SCC_UNDONE_FAILED) return false;
  // A check-out that the status could not confirm may have been made all the same.
  if (record.message == IDS_SCC_CHECKOUT_FAILED) return !run.statusKnown;
  // Without a message and without an import, the entry was found current.
  if (!record.message) return false;
  return !(record.flags & SccFileRecord::kSourceStored) || run.sourceUnknown.contains(&record);
}

/// A check-out without its source would have the user edit the earlier source and check it in over the
/// archive's, so it is undone; one that cannot be undone is told, and shown out of date.
void UndoCheckOutsWithoutSource(SccCommandRun& run) {
  std::vector<SccFileRecord*> pending;
  std::vector<const char*> paths;
  for (SccFileRecord* record : run.files.records.records()) {
    if (!LacksCheckedOutSource(run, *record)) continue;
    pending.push_back(record);
    paths.push_back(record->localPath);
  }
  if (pending.empty()) return;
  const LONG count = static_cast<LONG>(paths.size());
  std::vector<SccStatus> statuses(paths.size(), kSccInvalid);
  const HRESULT result = run.operations->SccUncheckout(count, paths.data(), run.choice.options);
  if (run.operations->SccQueryInfoBatch(count, paths.data(), statuses.data()) != S_OK)
    statuses.assign(paths.size(), kSccInvalid);
  for (std::size_t i = 0; i < pending.size(); ++i) {
    SccFileRecord& record = *pending[i];
    if (IsReverted(statuses[i], result)) {
      record.status = statuses[i];
      continue;
    }
    LogLine(IDS_SCC_HELD_OVER_EARLIER, EntryText(record));
    if (IsValidStatus(statuses[i]))
      run.sourceControl->SetRefreshStatus(record.localPath, statuses[i] | kSccOutOfDate, nullptr);
  }
}

void CheckOut(SccCommandRun& run) {
  RollbackImages images;
  images.Scc_WriteRollbackImages(run.files.records);
  ShowStatus(&run.environment(), IDS_SCC_CHECKING_OUT, "Selected Objects");
  const ProviderAnswer answer = CallCheckOut(run);
  IUB_Environment* target = run.files.records.empty() ? nullptr : Scc_SelectTarget(run.pane, "CheckOut");
  const ImportSettings settings =
      ReadImportSettings(target ? target : &run.environment(), "sccCOimport", true);
  TakeCheckedOut(run, answer, settings);
  ImportCheckedOut(run, images, target, settings.mode);
  UndoCheckOutsWithoutSource(run);
  FinishEntries(run, answer.recordsRevisions(), IDS_SCC_CHECKED_OUT_FILE, IDS_SCC_CHECKED_OUT_VERSION,
                IDS_SCC_CHECKOUT_FAILED);
  LogClosing(ClosingOf(answer.result));
}

/// Every entry's text goes to its export file; false, with the failure logged, when one does not.
bool ExportEntries(SccCommandRun& run) {
  EntryFileExport files(run);
  for (const SccFileRecord* record : run.files.records.records()) {
    ShowStatus(&run.environment(), IDS_SCC_EXPORTING, record->library, record->fileName);
    if (!files.Write(*record)) {
      LogLine(IDS_SCC_CANNOT_EXPORT, record->localPath);
      return false;
    }
  }
  return true;
}

ProviderAnswer CallCheckIn(SccCommandRun& run) {
  return CallWithNames(
      run, &ISccOperations::ProbeCheckinEx,
      [&](LONG count, SccNames names, auto* revisions) {
        return run.operations->SccCheckinEx(count, names, run.comment(), run.choice.options, revisions);
      },
      [&](LONG count, SccNames names) {
        return run.operations->SccCheckin(count, names, run.comment(), run.choice.options);
      });
}

/// Logs and caches each file that was checked in, with the revision that its entry now has.
void TakeCheckedIn(SccCommandRun& run, const ProviderAnswer& answer) {
  const bool noLock = FetchValue(run.sourceControl, &ISccSourceControl::IsCheckoutNoLock);
  ForEachName(run, [&](std::size_t i, SccFileRecord* record) {
    const SccStatus status = run.statuses[i];
    // After a failed call only a file that nobody has out any more was checked in.
    const bool checkedIn =
        (!run.statusKnown && answer.result == S_OK) ||
        (IsValidStatus(status) && !(status & kSccOutByUser) &&
         (answer.result == S_OK || (!(status & (kSccCheckedOut | kSccOutOther)) && !noLock)));
    const std::string& name = run.files.names[i];
    if (!run.statusKnown) LogLine(IDS_SCC_STATUS_UNREAD, name);
    if (!checkedIn) {
      if (record) record->flags &= ~SccFileRecord::kHasVersion;
      return LogLine(IDS_SCC_CHECKIN_FAILED, name);
    }
    run.succeeded = true;
    std::string revision = run.revisions[i];
    if (record) {
      record->status = status;
      if (record->version && *record->version) {
        record->flags |= SccFileRecord::kHasVersion;
        revision = record->version;
      }
    } else {
      SetFileReadOnly(run, name, true);
    }
    if (run.statusKnown)
      run.sourceControl->SetRefreshStatus(name.c_str(), status,
                                          revision.empty() ? nullptr : revision.c_str());
    if (revision.empty())
      LogLine(IDS_SCC_CHECKED_IN_FILE, name);
    else
      LogLine(IDS_SCC_CHECKED_IN_VERSION, name, revision);
  });
}

void CheckIn(SccCommandRun& run) {
  if (!ExportEntries(run)) return LogClosing(IDS_SCC_OPERATION_FAILED);
  const ProviderAnswer answer = CallCheckIn(run);
  TakeCheckedIn(run, answer);
  LogClosing(ClosingOf(answer.result));
  if (answer.recordsRevisions()) RecordRevisions(run);
}

/// Asks before the archive's source replaces an entry that the user has out: it may hold his edits.
bool MayOverwriteCheckedOut(const SccCommandRun& run, const SccFileRecord& record) {
  const std::string text = LoadText(IDS_SCC_OVERWRITE_CHECKED_OUT) + record.localPath;
  return MessageBoxA(run.environment().frameWindow, text.c_str(), LoadText(IDS_SCC_CAPTION_GET).c_str(),
                     MB_YESNO | MB_ICONSTOP | MB_DEFBUTTON2) == IDYES;
}

/// Logs the plain files that were fetched, and marks each fetched entry for import.
void TakeFetched(SccCommandRun& run) {
  ForEachName(run, [&](std::size_t i, SccFileRecord* record) {
    const SccStatus status = run.statuses[i];
    const std::string& name = run.files.names[i];
    if (!IsValidStatus(status)) return MarkFailed(record, name, IDS_SCC_NOT_CONTROLLED);
    Succeeded(run, i, record != nullptr);
    if (!record) {
      if (!(status & kSccOutByUser)) SetFileReadOnly(run, name, true);
      RecordPlainFile(run, i);
      return LogPlainFile(run, i, IDS_SCC_GOT_FILE, IDS_SCC_GOT_VERSION);
    }
    record->status = status;
    if (record->message) return;
    if ((status & kSccOutByUser) && !MayOverwriteCheckedOut(run, *record)) {
      record->message = IDS_SCC_CANCELLED;
      return;
    }
    if (record->version && *record->version) record->flags |= SccFileRecord::kHasVersion;
    record->flags |= SccFileRecord::kImport;
  });
}

/// Puts back the source from before the command. The entries that got it back were not fetched after all,
/// and are out of date.
void RestoreFetched(SccCommandRun& run, RollbackImages& images, IUB_Environment& target) {
  std::vector<SccFileRecord*> restorable;
  for (SccFileRecord* record : run.files.records.records())
    if ((record->flags & SccFileRecord::kImport) && (record->flags & SccFileRecord::kHasRollbackImage))
      restorable.push_back(record);
  {
    const EnvironmentScope scope(run.pane.painter(), target);
    images.Scc_RestoreRollbackImages(target, run.window(), run.files.records, run.sourceUnknown);
  }
  // A record whose fetched source is still in the library keeps its revision.
  for (SccFileRecord* record : run.files.records.records())
    if ((record->flags & SccFileRecord::kImport) && !(record->flags & SccFileRecord::kSourceStored))
      record->flags &= ~SccFileRecord::kHasVersion;
  for (SccFileRecord* record : restorable) {
    if (record->flags & SccFileRecord::kHasRollbackImage) continue;  // Its restore failed, and is logged.
    record->message = IDS_SCC_REVERTED_FILE;
    record->status |= kSccOutOfDate;
  }
}

/// Imports the fetched source into the libraries, which are made where they are missing; where it does not
/// compile and the user cancels, the source from before comes back.
void ImportFetched(SccCommandRun& run, RollbackImages& images) {
  if (CountImports(run) == 0) return;
  IUB_Environment* target = Scc_SelectTarget(run.pane, "Get");
  if (!target) return MarkNotImported(run);
  {
    const EnvironmentScope scope(run.pane.painter(), *target);
    for (const std::string& library : run.files.libraries)
      // What a failed creation left and does not open as a library is removed, so that a later Get makes it.
      if (!PathExists(library)) std::ignore = CreateLibrary(target->pool, library);
  }
  const ImportSettings settings = ReadImportSettings(target, "sccGLimport", false);
  const bool imported = Import(run, *target, settings.mode);
  JudgeFailedStores(run);
  if (!imported && !AsksToKeepFailedCompile(run, IDS_SCC_COMPILE_FAILED_GET))
    RestoreFetched(run, images, *target);
}

void GetLatest(SccCommandRun& run) {
  const bool queryEx = Probe(run.operations.get(), &ISccOperations::ProbeQueryInfoEx);
  RollbackImages images;
  images.Scc_WriteRollbackImages(run.files.records);
  const auto names = run.Names();
  const HRESULT result =
      run.operations->SccGetLatest(static_cast<LONG>(names.size()), names.data(), run.choice.options);
  if (result != S_OK)
    return LogClosing(result == kSccCancelled ? IDS_SCC_OPERATION_CANCELLED : IDS_SCC_OPERATION_FAILED);
  run.QueryStatuses(queryEx);
  TakeFetched(run);
  ImportFetched(run, images);
  FinishEntries(run, queryEx, IDS_SCC_GOT_FILE, IDS_SCC_GOT_VERSION, IDS_SCC_NOT_CONTROLLED);
  LogClosing(IDS_SCC_OPERATION_COMPLETED);
}

ProviderAnswer CallUndoCheckOut(SccCommandRun& run) {
  return CallWithNames(
      run, &ISccOperations::ProbeUncheckoutEx,
      [&](LONG count, SccNames names, auto* revisions) {
        return run.operations->SccUncheckoutEx(count, names, run.choice.options, revisions);
      },
      [&](LONG count, SccNames names) {
        return run.operations->SccUncheckout(count, names, run.choice.options);
      });
}

/// The entry's export file must hold the archive's source before it is imported.
bool FetchMissingLocalFile(SccCommandRun& run, SccFileRecord& record) {
  if (PathExists(record.localPath)) return true;
  const char* path = record.localPath;
  if (run.operations->SccGetLatest(1, &path, nullptr) == S_OK) return true;
  record.message = IDS_SCC_GET_FOR_UNDO_FAILED;
  record.flags &= ~SccFileRecord::kHasVersion;
  return false;
}

/// Logs the plain files that were reverted, and marks each reverted entry for import unless it is current.
void TakeReverted(SccCommandRun& run, const ProviderAnswer& answer, const ImportSettings& settings) {
  ForEachName(run, [&](std::size_t i, SccFileRecord* record) {
    const SccStatus status = run.statuses[i];
    const std::string& name = run.files.names[i];
    // Only a status that the provider gave, or its word for the file, shows that the user's edits may be
    // replaced. Without either the undo may have been made, and the user is told so.
    if (!IsReverted(status, answer.result) && !(!run.statusKnown && answer.reported[i])) {
      const UINT message = run.statusKnown ? IDS_SCC_UNDONE_FAILED : IDS_SCC_UNDO_UNCONFIRMED;
      if (record) return MarkFailed(record, name, message);
      return message == IDS_SCC_UNDONE_FAILED ? LogLine(message, name, "") : LogLine(message, name);
    }
    Succeeded(run, i, record != nullptr);
    if (!record) {
      SetFileReadOnly(run, name, true);
      LogPlainFile(run, i, IDS_SCC_REVERTED_FILE, IDS_SCC_REVERTED_VERSION);
      return RecordPlainFile(run, i);
    }
    record->status = status;
    if (record->version && *record->version) record->flags |= SccFileRecord::kHasVersion;
    if (!FetchMissingLocalFile(run, *record)) return;
    if (!settings.outOfDateFilter || !IsCurrent(run, *record, false)) record->flags |= SccFileRecord::kImport;
  });
}

void UndoCheckOut(SccCommandRun& run) {
  const ProviderAnswer answer = CallUndoCheckOut(run);
  IUB_Environment* target = run.files.records.empty() ? nullptr : Scc_SelectTarget(run.pane, "ClearCheckOut");
  const ImportSettings settings =
      ReadImportSettings(target ? target : &run.environment(), "sccUCimport", true);
  TakeReverted(run, answer, settings);
  if (CountImports(run) > 0) {
    if (target)
      Import(run, *target, settings.mode);
    else
      MarkNotImported(run);
  }
  ReportEntries(run, IDS_SCC_REVERTED_FILE, IDS_SCC_REVERTED_VERSION, 0);
  LogClosing(ClosingOf(answer.result));
}

/// The statuses after the removal, asked once more where the first answer did not come; empty when neither
/// did.
bool QueryAfterRemoval(SccCommandRun& run) {
  const auto names = run.Names();
  const LONG count = static_cast<LONG>(names.size());
  constexpr UINT kQuery = kSccQueryAskProvider | kSccQueryUpdateCache | kSccQueryDuringRefresh;
  for (int attempt = 0; attempt < 2; ++attempt) {
    run.statuses.assign(names.size(), kSccInvalid);
    if (run.operations->Status2002(count, names.data(), kQuery, run.statuses.data(), nullptr, nullptr) ==
        S_OK)
      return true;
  }
  run.statuses.assign(names.size(), kSccInvalid);
  return false;
}

/// Logs each file that left the archive, and gives the items of those that are still in it. Where the status
/// is unknown, the provider's answer to the call stands for its effect. A library that keeps the revision of
/// a removed entry is named in the log.
std::vector<ItemPtr> TakeRemoved(SccCommandRun& run, HRESULT result, bool statusKnown, bool queryEx) {
  std::vector<ItemPtr> kept;
  NoCaseSet keepingRevisions;
  ForEachName(run, [&](std::size_t i, SccFileRecord* record) {
    const SccStatus status = run.statuses[i];
    const std::string& name = run.files.names[i];
    if (!statusKnown) LogLine(IDS_SCC_STATUS_UNREAD, name);
    const bool removed =
        statusKnown ? status == kSccNotControlled || (status != kSccInvalid && (status & kSccDeleted))
                    : result == S_OK;
    if (!removed) {
      kept.push_back(run.files.items[i]);
      if (statusKnown) return LogLine(IDS_SCC_REMOVE_FAILED, name);
      // It may have left the archive all the same: better no revision than one that the archive lost.
      if (record && queryEx && !Lib_ClearRecordedVersion(run.files.records.pool(), *record))
        keepingRevisions.insert(record->library);
      return;
    }
    if (record && queryEx && !Lib_ClearRecordedVersion(run.files.records.pool(), *record))
      keepingRevisions.insert(record->library);
    if (!record) SetFileReadOnly(run, name, false);
    LogLine(IDS_SCC_REMOVED, name);
    run.succeeded = true;
  });
  for (const std::string& library : keepingRevisions)
    Scc_LogMessage(LogLevel::Normal, PaneAction::Write, IDS_SCC_REVISIONS_NOT_RECORDED, library);
  return kept;
}

void Remove(SccCommandRun& run) {
  const std::vector<ItemPtr>& chosen = run.choice.chosen;
  if (FAILED(Scc_UpdateObjectLists(run, false, chosen))) {
    Scc_ProviderCall(run, false);
    return LogClosing(IDS_SCC_OPERATION_FAILED);
  }
  const bool queryEx = Probe(run.operations.get(), &ISccOperations::ProbeQueryInfoEx);
  const auto names = run.Names();
  const HRESULT result = run.operations->SccRemove(static_cast<LONG>(names.size()), names.data(),
                                                   run.comment(), run.choice.options);
  const bool statusKnown = QueryAfterRemoval(run);
  const std::vector<ItemPtr> kept = TakeRemoved(run, result, statusKnown, queryEx);
  // What is still under source control stays in the object lists; where they cannot say so, the log does.
  if (!kept.empty() && FAILED(Scc_UpdateObjectLists(run, true, kept))) {
    LogLine(IDS_SCC_LIST_UPDATE_FAILED);
    Scc_ProviderCall(run, false);
    return LogClosing(IDS_SCC_OPERATION_FAILED);
  }
  if (FAILED(Scc_ProviderCall(run, true))) {
    LogLine(IDS_SCC_LIST_CHECKIN_FAILED);
    return LogClosing(IDS_SCC_OPERATION_FAILED);
  }
  LogClosing(ClosingOf(result));
}

// clang-format off
constexpr FileCommand kCheckIn{TargetDialogMode::Checkin, SccDialogOperation::Checkin, IDS_SCC_CHECKING_IN,
                               IDS_SCC_CAPTION_CHECK_IN, nullptr, nullptr, MayCheckIn, false, CheckIn};
constexpr FileCommand kCheckOut{TargetDialogMode::Checkout, SccDialogOperation::Checkout, IDS_SCC_CHECKING_OUT,
                                IDS_SCC_CAPTION_CHECK_OUT, "Check Out", "Check Out failed", MayCheckOut, true,
                                CheckOut};
constexpr FileCommand kGetLatest{TargetDialogMode::Get, SccDialogOperation::Get, IDS_SCC_GETTING,
                                 IDS_SCC_CAPTION_GET, "Get Latest Version", "Get Latest Version failed", MayGet,
                                 true, GetLatest};
constexpr FileCommand kUndoCheckOut{TargetDialogMode::Uncheckout, SccDialogOperation::Uncheckout, IDS_SCC_REVERTING,
                                    IDS_SCC_CAPTION_UNDO, "Undo Check Out", "Check Out failed", MayCheckIn, false,
                                    UndoCheckOut};
constexpr FileCommand kRemove{TargetDialogMode::Remove, SccDialogOperation::Remove, IDS_SCC_REMOVING,
                              IDS_SCC_CAPTION_REMOVE, nullptr, nullptr, MayRemove, false, Remove};
// clang-format on

/// True when a painter shows one of the chosen entries.
bool IsAnyOpen(const SccCommandRun& run) {
  return std::ranges::any_of(run.choice.chosen,
                             [&](const ItemPtr& item) { return View_IsOpenInPainter(run.pane, item.get()); });
}

void RunFileCommand(CUB_View& pane, const FileCommand& command) {
  auto workspace = View_GetWorkspace(pane);
  if (!workspace || (command.needsConnection && !Scc_HasProvider(workspace.get()))) return;
  SccCommandRun run(pane, std::move(workspace));
  if (!run.sourceControl || !run.operations) return;
  // A refresh may be inside the provider; the command waits for its turn a while, and painting.
  const ProviderGate turn(kProviderPatienceMs, ProviderGate::WhileWaiting::Paint);
  if (!turn) return SayProviderBusy(run, command.caption);
  if (!ChooseItems(run, command.mode, command.operation, command.targetFileEligible)) return;
  if (command.verb && IsAnyOpen(run)) {
    ShowMessage(&run.environment(), run.environment().frameWindow, command.refusalCaption, MB_ICONEXCLAMATION,
                IDS_SCC_OPEN_IN_EDIT_MODE, command.verb);
    return;
  }
  ShowStatus(&run.environment(), command.statusText);
  Scc_LogMessage(LogLevel::Normal, PaneAction::Begin, command.statusText);
  const WaitCursor wait;
  // A refresh that compares export files waits for the command, and leaves these alone.
  const SccLocalFilesClaim claim;
  run.files = Scc_BuildFileLists(pane, run.choice.chosen);
  if (run.files.names.empty()) return LogClosing(IDS_SCC_OPERATION_FAILED);
  command.run(run);
}

}  // namespace

void View_OnCheckIn(CUB_View& pane) { RunFileCommand(pane, kCheckIn); }
void View_OnCheckOut(CUB_View& pane) { RunFileCommand(pane, kCheckOut); }
void View_OnGetLatestVersion(CUB_View& pane) { RunFileCommand(pane, kGetLatest); }
void View_OnUndoCheckOut(CUB_View& pane) { RunFileCommand(pane, kUndoCheckOut); }
void View_OnRemoveFromScc(CUB_View& pane) { RunFileCommand(pane, kRemove); }
