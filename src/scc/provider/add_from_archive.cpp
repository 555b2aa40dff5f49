// Brings files that the user picks in the provider's dialog into a library.

#include "base/messages.h"
#include "base/pool.h"
#include "base/scc_access.h"
#include "library/dialogs/destination_dialogs.h"
#include "library/transfer/entry_import.h"
#include "resources/library/library_ids.h"
#include "scc/provider/file_operations.h"

namespace {

class ArchiveImport {
 public:
  ArchiveImport(SccProvider& provider, std::string library)
      : provider_(provider), painter_(*provider.session().painterState), library_(std::move(library)) {}

  /// False when a file that the user wanted is not in the library, compiled, afterwards.
  bool Run(std::span<const char* const> files);

 private:
  int AskToOverwrite(const std::string& entry) const;
  bool FetchAndImport(const std::string& entry);
  bool CompileAll(ImportPass pass, UINT statusId) const;
  bool RunPass(ImportPass pass, const char* file, const std::string& entry) const;
  void RefreshStatuses() const;

  SccProvider& provider_;
  PainterStateBlock& painter_;
  std::string library_;
  std::vector<std::string> fetchedFiles_;
  std::vector<std::string> importedEntries_;
};

bool ArchiveImport::Run(std::span<const char* const> files) {
  bool isComplete = true;
  for (const char* picked : files) {
    const std::string_view file = TextOf(picked);
    const std::string entry(file.substr(FindLastChar(file, '\\') + 1));
    const int answer =
        KL_EntryExists(&painter_, library_.c_str(), entry.c_str()) ? AskToOverwrite(entry) : IDYES;
    if (answer == IDCANCEL) break;
    if (answer == IDYES) isComplete &= FetchAndImport(entry);
  }
  isComplete &= CompileAll(ImportPass::Declare, IDS_STATUS_COMPILING_TYPES) &&
                CompileAll(ImportPass::Compile, IDS_STATUS_REGENERATING_ENTRY);
  RefreshStatuses();
  return isComplete;
}

int ArchiveImport::AskToOverwrite(const std::string& entry) const {
  const std::string question = Format("%s already exists !\nDo you want to overwrite ?", entry);
  return MessageBoxA(GetActiveWindow(), question.c_str(), "SCC", MB_YESNOCANCEL | MB_ICONEXCLAMATION);
}

bool ArchiveImport::FetchAndImport(const std::string& entry) {
  ShowStatus(painter_.environment, IDS_STATUS_IMPORTING_ENTRY, entry);
  const auto file = Scc_GetFile(provider_, entry, GetActiveWindow());
  if (!file) return false;
  fetchedFiles_.push_back(*file);
  const bool isImported = RunPass(ImportPass::ImportAndDeclare, file->c_str(), entry);
  if (isImported) importedEntries_.push_back(entry);
  Scc_DeleteTempFile(&provider_.session(), file->c_str());
  return isImported;
}

bool ArchiveImport::CompileAll(ImportPass pass, UINT statusId) const {
  return std::ranges::all_of(importedEntries_, [&](const std::string& entry) {
    ShowStatus(painter_.environment, statusId, entry.substr(0, entry.find('.')));
    return RunPass(pass, nullptr, entry);
  });
}

bool ArchiveImport::RunPass(ImportPass pass, const char* file, const std::string& entry) const {
  const ImportRequest request{file, library_.c_str(), entry.c_str()};
  return RunImportPass(*painter_.environment, nullptr, GetActiveWindow(), request, pass) ==
         ImportOutcome::Compiled;
}

void ArchiveImport::RefreshStatuses() const {
  const auto operations = Scc_GetOperations(provider_.session().environment->services);
  if (!operations || fetchedFiles_.empty()) return;
  std::vector<const char*> files;
  for (const std::string& file : fetchedFiles_) files.push_back(file.c_str());
  std::vector<SccStatus> statuses(files.size());
  operations->Status2002(static_cast<LONG>(files.size()), files.data(),
                         kSccQueryAskProvider | kSccQueryUpdateCache | kSccQueryNeverOutOfDate,
                         statuses.data(), nullptr, nullptr);
}

}  // namespace

bool Scc_GetFileWithPrompt(SccSession* session) {
  const ProviderPtr provider = ProviderOf(session);
  if (!provider || !session->painterState || !(session->capabilities & SccSession::kAddFromScc)) return false;
  const PoolPtr<char> library(KL_UtilGetImportLib(session->painterState), {session->painterState->pool});
  if (!library) return false;

  const SccLocalFilesClaim claim;
  const ProviderGate gate;  // The names are the provider's memory, so it must stay loaded.
  SccAddFromSccProc* const addFromScc = provider->entries().addFromScc;
  LONG count = 0;
  SccNames files = nullptr;
  if (provider->Call(addFromScc, GetActiveWindow(), &count, &files) != SccResult::Ok) return false;
  const ScopeExit releaseNames([&] { provider->Call(addFromScc, GetActiveWindow(), nullptr, &files); });
  return ArchiveImport(*provider, library.get()).Run(std::span(files, files ? std::max(count, 0L) : 0));
}
