// The target operations of the batch interface: a target's libraries made ready, and brought up to date from
// source control without a window.

#include <algorithm>
#include <set>

#include "base/collection.h"
#include "base/files.h"
#include "base/host_string.h"
#include "base/library_file.h"
#include "base/paths.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "base/string_table.h"
#include "base/text.h"
#include "library/file_records.h"
#include "library/transfer/import_and_compile.h"
#include "platform/vm_library.h"
#include "platform/vm_paths.h"
#include "platform/vm_runtime.h"
#include "resources/library/library_ids.h"
#include "resources/scc/batch_ids.h"
#include "resources/scc/command_ids.h"
#include "scc/batch/batch_source_control.h"
#include "scc/targets/refresh_libraries.h"
#include "scc/targets/target_file.h"

namespace {

/// The provider is asked for the statuses of at most this many files at once.
constexpr std::size_t kStatusBatchSize = 10;
constexpr UINT kCheckoutQuery = kSccQueryAskProvider | 0x02;

struct RebuildChoice {
  const char* text;
  RebuildMode mode;
};

RebuildChoice RebuildOf(int mode) {
  switch (mode) {
    case kKelpFullRebuild: return {"Full Rebuild ", RebuildMode::Full};
    case kKelpIncrementalRebuild: return {"Incremental Rebuild ", RebuildMode::Incremental};
    case kKelpMigrateRebuild: return {"Migrate and Full Rebuild ", RebuildMode::Migrate};
    default: return {"", RebuildMode::Migrate};
  }
}

void Log(const std::string& line, LogLevel level = LogLevel::Always) {
  WriteLog(level, PaneAction::Skip, line);
}

void LogNoOperations() {
  Scc_LogMessage(LogLevel::Always, PaneAction::Skip, IDS_SCC_NO_INTERFACE, LoadText(IDS_SCC_CANNOT_CONTINUE));
}

/// The settings line, and the flags with what they imply.
std::pair<std::string, UINT> SettingsOf(UINT flags) {
  std::string line = "Target settings: ";
  if (flags & kKelpRefreshAll) {
    line += "REFRESH ALL ";
    if (flags & kKelpImportOnly) line += "  |  IMPORT ONLY";
  } else if (flags & kKelpRefreshOutOfDate) {
    line += "REFRESH OUT OF DATE ";
    if (flags & kKelpImportOnly) line += "  |  IMPORT ONLY";
    line +=
        "\r\nNOTE: Out of date processing will compare the KWL source with objects on local project path.";
  } else if (flags & kKelpImportOnly) {
    line += "IMPORT ONLY | REFRESH ALL (Implicit)";
    flags |= kKelpRefreshAll;
  } else {
    line += "REFRESH OUT OF DATE (Implicit) ";
    flags |= kKelpRefreshOutOfDate;
  }
  if (flags & kKelpExcludeCheckout) line += "  |  EXCLUDE CHECKOUT ";
  return {line, flags};
}

/// The object list of a library lies beside it, under its name with the list's extension.
std::string MapFileOf(const std::string& library) {
  const std::size_t dot = library.rfind('.');
  return dot == std::string::npos ? library : library.substr(0, dot + 1) + "kwg";
}

/// An application name becomes a file name beside its library, so it may not name a folder or a drive.
bool IsPlainName(std::string_view name) { return name.find_first_of("\\/:") == std::string_view::npos; }

bool FetchOne(ISccOperations& operations, const std::string& path) {
  const char* name = path.c_str();
  return operations.SccGetLatest(1, &name, nullptr) == S_OK;
}

bool IsImported(const SccFileRecord& record) {
  return (record.flags & SccFileRecord::kImport) && record.message != IDS_IMPORT_PASS_1_FAILED;
}

UB_InterfacePtr<IUB_Collection> CollectionOf(const std::vector<std::string>& paths) {
  UB_InterfacePtr<IUB_Collection> collection;
  Check(vm_CollectionCreate(collection.put()));
  for (const std::string& path : paths) Check(collection->Add(UB_MakeString(path).get()));
  return collection;
}

/// An import takes its message options from the block that the record names: without a painter's, the one
/// that the run time holds. The record names it only for the length of the import, so that a painter opened
/// later finds the field free for its own block.
ScopedValue<PainterStateBlock*> NameMessageOptions(IUB_Environment& environment) {
  PainterStateBlock* const named = environment.painterState || !environment.runtime
                                       ? environment.painterState
                                       : vm_RtGetStateBlock(environment.runtime);
  return {environment.painterState, named};
}

/// Whether the provider offers the extended status query, which also reports versions.
bool Scc_ProbeQueryInfoEx(ISccOperations& operations) {
  return FetchValue(&operations, &ISccOperations::ProbeQueryInfoEx);
}

}  // namespace

HRESULT CKelpSourceControl::SccSetTarget(IUB_StringObject* targetFile, UINT flags, IEnumUnknown** libraries) {
  if (libraries) *libraries = nullptr;
  const HRESULT result = Guarded([&]() -> HRESULT {
    const HRESULT set = SetTarget(std::string(UB_StringText(targetFile)), flags);
    if (set != S_OK || !libraries) return set;
    Collection<IUB_StringObject> list;
    for (const std::string& library : libraries_) list.Add(UB_MakeString(library));
    return list.HandOut(libraries);
  });
  return result == E_FAIL ? kKelpFailed : result;
}

HRESULT CKelpSourceControl::SetTarget(const std::string& target, UINT flags) {
  const std::string folder = CurrentDirectory();
  const auto absolute = target.empty() || folder.empty() ? std::nullopt : AbsolutePath(target, folder);
  if (!environment_) return E_FAIL;
  if (!absolute) {
    Log("KWKELP_SccSetTarget: " + target);
    Log("Unable to make a full path of the target file name.  Operation cannot continue.");
    return E_FAIL;
  }
  targetFile_ = LocalName(*absolute);
  Log("KWKELP_SccSetTarget: " + targetFile_);

  const auto [line, implied] = SettingsOf(flags);
  Log(line);
  refreshFlags_ = implied;
  vm_EnsureFolders(std::string(FolderOf(targetFile_)).c_str(), nullptr);

  if (const HRESULT fetched = FetchTargetFile(); fetched < 0) return fetched;
  if (const HRESULT read = ReadTarget(); read < 0) return read;
  return libraries_.empty() ? S_OK : PrepareLibraries();
}

HRESULT CKelpSourceControl::FetchTargetFile() {
  if (IsImportOnly()) {
    if (PathExists(targetFile_)) return S_OK;
    Log("Target file not found: " + targetFile_);
    return kKelpTargetNotFetched;
  }
  const auto operations = manager_ ? manager_->operations() : nullptr;
  if (!operations) {
    LogNoOperations();
    return kKelpNoOperations;
  }
  if (FetchOne(*operations, targetFile_)) return S_OK;
  Scc_LogMessage(LogLevel::Always, PaneAction::Skip, IDS_SCC_GET_FOR_UNDO_FAILED, targetFile_,
                 LoadText(IDS_SCC_CANNOT_CONTINUE));
  return kKelpTargetNotFetched;
}

HRESULT CKelpSourceControl::ReadTarget() {
  application_.clear();
  applicationLibrary_.clear();
  libraries_.clear();
  refreshLibraries_.clear();
  TargetFile target;
  HRESULT result = Scc_ReadTargetFile(targetFile_, WithProjects::No, target);
  const std::string folder(FolderOf(targetFile_));
  const LocalRoot root(LocalProjectPath());
  // The names come out of the archive: the application stays a file of the project.
  if (SUCCEEDED(result)) {
    const auto library = AbsolutePath(target.applicationLibrary, folder);
    if (!IsPlainName(target.application) || !library || !root.Contains(*library)) {
      result = kKelpTargetUnreadable;
    } else {
      applicationLibrary_ = *library;
      application_ = target.application;
    }
  }
  if (FAILED(result)) {
    Log("Unable to obtain required information from the target file.  Operation cannot continue.");
    return result;
  }

  Log("\tApp Name: " + application_ + "    App Lib: " + applicationLibrary_);
  Log("\tLibrary List: ");
  // A library that the list names twice is still one library, refreshed or excluded once.
  std::set<std::string> listed;
  for (const std::string_view piece : Split(target.libraryList, ';')) {
    const auto library = AbsolutePath(std::string(piece), folder);
    if (!library || !listed.insert(LocalName(*library)).second) continue;
    libraries_.push_back(LocalName(*library));
    Log("\t" + libraries_.back());
  }
  refreshLibraries_ = libraries_;
  return S_OK;
}

HRESULT CKelpSourceControl::PrepareLibraries() {
  const LocalRoot root(LocalProjectPath());
  if (FAILED(Scc_CreateRefreshLibrary(environment_->pool, root, refreshLibraries_)))
    return kKelpLibraryNotCreated;

  std::vector<const char*> paths;
  for (const std::string& library : libraries_) paths.push_back(library.c_str());
  SetRuntimeLibraryList(environment_->runtime, paths.data(), static_cast<int>(paths.size()));

  bool hasApplication = false;
  {
    const LibraryFile library(environment_->pool, applicationLibrary_);
    if (!library) {
      Log("Unable to open application library " + applicationLibrary_);
      return kKelpLibraryNotCreated;
    }
    hasApplication = library.Has(application_ + ".apl");
  }
  if (!hasApplication) return BootstrapApplication();
  SelectApplication(environment_->runtime, applicationLibrary_.c_str(), application_.c_str());
  return S_OK;
}

HRESULT CKelpSourceControl::BootstrapApplication() {
  SelectApplication(environment_->runtime, kDefaultApplicationLibrary, kDefaultApplication);
  isBootstrapped_ = true;
  Log("Bootstrapping Application...");
  const std::string source = JoinPath(FolderOf(applicationLibrary_), application_ + ".sra");

  // A copy that the user already had stays where it is.
  const bool wasThere = PathExists(source);
  if (IsImportOnly()) {
    if (!wasThere) {
      Log("Application object not found: " + source);
      return kKelpNoApplication;
    }
  } else {
    const auto operations = manager_ ? manager_->operations() : nullptr;
    if (!operations) {
      LogNoOperations();
      return kKelpNoOperations;
    }
    if (!FetchOne(*operations, source)) {
      Log("ERROR. BootstrapApplication: GetLatestVersion failed for" + source);
      return kKelpNoApplication;
    }
  }

  SccFileList records(environment_->pool);
  const SccFileRecord& record =
      records.Add(application_ + ".sra", applicationLibrary_, source, SccFileRecord::kImport);
  // Only an application that could not be stored at all fails the bootstrap; the rebuild judges the rest.
  {
    const auto options = NameMessageOptions(*environment_);
    Lib_ImportAndCompile(*environment_, nullptr, nullptr, records.get(), RebuildMode::None);
  }
  if (record.message == IDS_IMPORT_PASS_1_FAILED) {
    Log("ERROR. BootstrapApplication: the application object could not be imported from " + source);
    return kKelpNoApplication;
  }
  SelectApplication(environment_->runtime, applicationLibrary_.c_str(), application_.c_str());
  if (DeletesFetchedFiles() && !wasThere) RemoveFile(source);
  return S_OK;
}

HRESULT CKelpSourceControl::SccExcludeLibraryList(LONG count, const char* const* libraries) {
  if (count < 1 || !libraries) return kKelpBadLibraryNames;
  const std::span names(libraries, static_cast<std::size_t>(count));
  if (std::ranges::any_of(names, [](const char* name) { return TextOf(name).empty(); }))
    return kKelpBadLibraryNames;
  return Guarded([&] {
    Log("KWKELP_SccExcludeLibraryList: ");
    HRESULT result = S_OK;
    for (const char* name : names) {
      const auto absolute = AbsolutePath(name, LocalName(CurrentDirectory()));
      const std::string path = LocalName(absolute.value_or(name));
      const auto found = std::ranges::find_if(refreshLibraries_, [&](const std::string& library) {
        return isCaseSensitive_ ? library == path : EqualsNoCase(library, path);
      });
      if (found == refreshLibraries_.end()) {
        Log("\tERROR: " + path + " not found in library refresh list.");
        result = kKelpNotInRefreshList;
        continue;
      }
      refreshLibraries_.erase(found);
      Log("\t" + path + " excluded.");
    }
    return result;
  });
}

HRESULT CKelpSourceControl::SccRefreshTarget(int rebuildMode) {
  const HRESULT result = Guarded([&] { return RefreshTarget(rebuildMode); });
  return result == E_FAIL ? kKelpFailed : result;
}

HRESULT CKelpSourceControl::RefreshTarget(int rebuildMode) {
  if (!manager_ || !environment_) return kKelpNoOperations;
  // Offline, only what lies on disk may be taken: the provider would tell nothing of the rest.
  const SccStateBlock* block = FetchValue(manager_, &ISccSourceControl::GetStateBlock);
  const bool isConnected = block && block->session && block->state != SccRefreshState::Offline &&
                           block->state != SccRefreshState::None;
  if (!isConnected && !IsImportOnly()) return kKelpNoOperations;
  if (application_.empty()) return kKelpNoApplication;
  if (applicationLibrary_.empty()) return kKelpNoApplicationLibrary;
  const auto operations = manager_->operations();
  if (!operations) return kKelpNoOperations;

  const RebuildChoice rebuild = RebuildOf(rebuildMode);
  Log(std::string("KWKELP_SccRefreshTarget. ") + rebuild.text);
  const bool hasVersions = isConnected && Scc_ProbeQueryInfoEx(*operations);
  if (refreshLibraries_.empty()) {
    Log("There are no libraries in the Refresh Library List.");
    return S_OK;
  }

  Kelp_BuildImportList();
  const auto libraries = CollectionOf(refreshLibraries_);
  HRESULT compared = S_OK;
  if (refreshFlags_ & kKelpRefreshOutOfDate)
    compared = manager_->BatchDiff(importList_->get(), libraries.get(), kSccSkipCurrentFiles);
  else if (hasVersions)
    compared = manager_->BatchDiff(importList_->get(), libraries.get(), 0);

  if (refreshFlags_ & kKelpExcludeCheckout) {
    // Without the statuses, a check-out cannot be told from any other file, and would be overwritten.
    if (SUCCEEDED(compared) && !hasVersions) compared = Kelp_QueryCheckoutStatus(*operations);
    if (FAILED(compared)) {
      Log("Unable to obtain the status of the files from source control. Operation cannot continue.");
      return kKelpFailed;
    }
    for (SccFileRecord* record : importList_->records())
      if (record->status & kSccOutByUser) record->flags &= ~SccFileRecord::kImport;
  }

  HRESULT result = S_OK;
  if (FAILED(compared)) {
    // The files are still refreshed, but the caller must learn that some were not compared.
    Log("Unable to compare the files with source control. Their versions are not recorded.");
    result = kKelpFailed;
  }
  std::vector<SccFileRecord*> fetched;
  if (!IsImportOnly() && FAILED(FetchImportList(*operations, fetched))) result = kKelpFailed;
  if (FAILED(ClearReplacedVersions())) result = kKelpFailed;

  const bool isBuilt = [&] {
    const auto options = NameMessageOptions(*environment_);
    return Lib_ImportAndCompile(*environment_, nullptr, nullptr, importList_->get(), rebuild.mode);
  }();
  const auto records = importList_->records();
  if (!isBuilt || std::ranges::any_of(records, [](const SccFileRecord* record) {
        return (record->flags & SccFileRecord::kImport) && record->message == IDS_IMPORT_PASS_1_FAILED;
      })) {
    Log("Errors encountered during import/compile.  Check SMS log.");
    result = kKelpFailed;
  }
  if (FAILED(RecordVersions(hasVersions))) result = kKelpFailed;
  DeleteFetchedFiles(fetched);
  return result;
}

void CKelpSourceControl::Kelp_BuildImportList() {
  importList_.reset();
  importList_.emplace(environment_->pool);
  const LocalRoot root(FetchText(&manager_->settings(), &ISccSettings::GetLocalRoot));
  for (const std::string& library : refreshLibraries_) AddMapFileEntries(root, library);
}

void CKelpSourceControl::AddMapFileEntries(const LocalRoot& root, const std::string& library) {
  const std::string mapFile = MapFileOf(library);
  if (LogsAt(LogLevel::Detail)) Log("Build import list from map file: " + mapFile, LogLevel::Detail);
  UB_InterfacePtr<IObjectList> list;
  UB_InterfacePtr<IEnumUnknown> entries;
  const bool isOpen = SUCCEEDED(manager_->OpenTargetList(services_.get(), UB_MakeString(mapFile).get(),
                                                         kSccLibraryList, list.put())) &&
                      list && SUCCEEDED(list->Open(services_.get(), FALSE)) &&
                      SUCCEEDED(list->GetEntries(entries.put()));
  if (!isOpen) {
    if (list) list->Close(FALSE);
    Log("Unable to process map file: " + mapFile);
    Log(library + " cannot be refreshed.");
    return;
  }
  for (const auto& entry : Elements<IObjectListEntry>(entries)) {
    const std::string name = FetchText(entry, &IObjectListEntry::GetName);
    // A name of the map file is fetched over, imported and deleted: it must stay inside the project.
    const auto source = root.Resolve(name);
    if (!source) {
      Log("Map file entry outside the local project path skipped: " + name);
      continue;
    }
    const std::string fileName(FileNameOf(name));
    SccFileRecord& record = importList_->Add(fileName, library, LocalName(*source), SccFileRecord::kImport);
    record.status = kSccDiffNotDone;
    if (LogsAt(LogLevel::Trace)) Log(library + "    " + fileName, LogLevel::Trace);
  }
  list->Close(FALSE);
}

HRESULT CKelpSourceControl::Kelp_QueryCheckoutStatus(ISccOperations& operations) {
  const auto records = importList_->records();
  for (std::size_t start = 0; start < records.size(); start += kStatusBatchSize) {
    const auto batch = std::span(records).subspan(start, std::min(kStatusBatchSize, records.size() - start));
    std::vector<const char*> names;
    for (const SccFileRecord* record : batch) names.push_back(record->localPath);
    std::vector<SccStatus> statuses(batch.size(), 0);
    const HRESULT result = operations.Status2002(static_cast<LONG>(batch.size()), names.data(),
                                                 kCheckoutQuery, statuses.data(), nullptr, nullptr);
    if (FAILED(result)) return result;
    for (std::size_t i = 0; i < batch.size(); ++i) batch[i]->status = statuses[i];
  }
  return S_OK;
}

HRESULT CKelpSourceControl::FetchImportList(ISccOperations& operations,
                                            std::vector<SccFileRecord*>& fetched) {
  HRESULT result = S_OK;
  for (SccFileRecord* record : importList_->records()) {
    if (!(record->flags & SccFileRecord::kImport)) continue;
    const std::string path(TextOf(record->localPath));
    if (!FetchOne(operations, path)) {
      // The copy on disk is not the version that the provider reported, so neither is imported.
      record->flags &= ~(SccFileRecord::kImport | SccFileRecord::kHasVersion);
      Log("Unable to retrieve " + path + " from source control provider.");
      result = kKelpFailed;
      continue;
    }
    fetched.push_back(record);
    if (!LogsAt(LogLevel::Trace)) continue;
    std::string line = "SCC GetLatestVersion: " + path;
    if (record->flags & SccFileRecord::kHasVersion) line += "  Ver. " + std::string(TextOf(record->version));
    Log(line);
  }
  return result;
}

HRESULT CKelpSourceControl::ClearReplacedVersions() {
  Pool* const pool = environment_->pool;
  HRESULT result = S_OK;
  for (const std::string& library : refreshLibraries_) {
    std::vector<SccFileRecord*> replaced;
    SccFileList cleared(pool);
    for (SccFileRecord* record : importList_->records()) {
      if (!(record->flags & SccFileRecord::kImport) ||
          !IsSamePath(std::string(TextOf(record->library)), library))
        continue;
      replaced.push_back(record);
      cleared.Add(TextOf(record->fileName), library, TextOf(record->localPath), SccFileRecord::kHasVersion);
    }
    if (replaced.empty() || RecordRevisions(pool, library.c_str(), cleared.get()) >= 0) continue;
    // A store that failed may have cleared them all the same; an entry that the library does not hold has no
    // version to lose.
    for (SccFileRecord* record : replaced) {
      if (Lib_RecordedVersionOf(pool, *record, AbsentEntry::HasNone) == "") continue;
      record->flags &= ~(SccFileRecord::kImport | SccFileRecord::kHasVersion);
      Log("Unable to clear the recorded version of " + std::string(TextOf(record->localPath)) + ".");
      result = kKelpFailed;
    }
  }
  return result;
}

HRESULT CKelpSourceControl::RecordVersions(bool hasVersions) {
  if (hasVersions && LogsAt(LogLevel::Trace)) Log("Refreshing SccMetadata in KWLs ...", LogLevel::Trace);
  // Every entry that was to be imported ends with the version of its new source, or with none, as its old
  // version went before the import.
  for (SccFileRecord* record : importList_->records()) {
    const bool isImported = record->flags & SccFileRecord::kImport;
    // The source reached the library in the first pass; the rebuild decides about the rest.
    if (isImported && record->message == IDS_IMPORT_PASS_2_FAILED) record->message = 0;
    // A source that was stored but did not compile is the library's all the same.
    const bool isHeld = record->message == 0 || (record->flags & SccFileRecord::kSourceStored);
    if (isImported && hasVersions && (record->flags & SccFileRecord::kHasVersion) && isHeld) {
      if (LogsAt(LogLevel::Trace))
        Log(std::string(TextOf(record->library)) + "(" + std::string(TextOf(record->fileName)) +
                ")   Version=" + std::string(TextOf(record->version)),
            LogLevel::Trace);
      continue;
    }
    // A file that was left out keeps the version that its library recorded before.
    record->flags &= ~SccFileRecord::kHasVersion;
  }

  HRESULT result = S_OK;
  for (const std::string& library : refreshLibraries_) {
    if (!hasVersions || RecordRevisions(environment_->pool, library.c_str(), importList_->get()) >= 0)
      continue;
    // A store that failed may have recorded some of them all the same: those that the library holds stand,
    // and the others have none.
    const bool isComplete = std::ranges::none_of(importList_->records(), [&](const SccFileRecord* record) {
      return (record->flags & SccFileRecord::kHasVersion) &&
             IsSamePath(std::string(TextOf(record->library)), library) &&
             Lib_RecordedVersionOf(environment_->pool, *record) != TextOf(record->version);
    });
    if (isComplete) continue;
    Log("Unable to record the versions of the files in " + library + ".");
    result = kKelpFailed;
  }
  return result;
}

void CKelpSourceControl::DeleteFetchedFiles(const std::vector<SccFileRecord*>& fetched) {
  if (!DeletesFetchedFiles()) return;
  // A file that is not in the library, or that the user works on, is the only copy of its text.
  for (const SccFileRecord* record : fetched)
    if (IsImported(*record) && !(record->status & kSccOutByUser))
      RemoveFile(std::string(TextOf(record->localPath)));
}
