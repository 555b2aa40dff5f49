#include "scc/operations/operations.h"

#include "library/file_records.h"
#include "library/transfer/entry_export.h"
#include "scc/operations/batches.h"

HRESULT SccOperations::QueryInterface(REFIID iid, void** object) {
  return manager_.QueryInterface(iid, object);
}

ULONG SccOperations::AddRef() { return manager_.AddRef(); }

ULONG SccOperations::Release() { return manager_.Release(); }

HRESULT SccOperations::PrepareFileNames(LONG count, Names files, char*** prepared) {
  if (!prepared) return E_FAIL;
  *prepared = const_cast<char**>(files);
  return Guarded([&] {
    ProviderNames names(manager_, FilesOf(count, files));
    if (names.data() == files) return;
    const std::lock_guard lock(preparedLock_);
    const Names copies = names.data();
    prepared_.emplace(copies, names.TakeCopies());
    *prepared = const_cast<char**>(copies);
  });
}

HRESULT SccOperations::FreeFileNames(LONG, char** prepared) {
  const std::lock_guard lock(preparedLock_);
  prepared_.erase(prepared);
  return S_OK;
}

UINT SccOperations::StrategyInEffect(UINT strategy) const {
  if (!(strategy & kSccDiffConfigured)) return strategy;
  return FetchValue(&manager_.settings(), &ISccSettings::GetDiffStrategy) & ~kSccDiffConfigured;
}

std::optional<std::string> SccOperations::ExportTextOf(const char* library, const char* entry) {
  const std::lock_guard lock(librariesLock_);
  return Lib_ExportEntryText(LibraryFile(manager_.environment().pool, library), entry);
}

std::optional<std::string> SccOperations::RecordVersion(const char* library, const char* entry,
                                                        const std::string& version) {
  const std::lock_guard lock(librariesLock_);
  Pool* const pool = manager_.environment().pool;
  if (vm_LibEntrySetSccVersion(pool, library, entry, version.c_str()) >= 0) return version;
  return Lib_RecordedVersion(pool, library, entry);
}
