#pragma once

#include <map>
#include <optional>
#include <string>

#include "api/source_control.h"
#include "scc/monitor.h"
#include "scc/operations/name_array.h"

class CSccManager;

/// What an extended operation answers when the provider exports it but does not support it.
inline constexpr HRESULT kSccNotSupported = static_cast<HRESULT>(SccResult::NotSupported);

/// Options that make a plain check-out, check-in, undo or add run without a window.
void* NoWindowOptions();

/// The manager's operations on files, a part of it that shares its identity and its count.
///
/// An operation that goes in batches answers `kSccCancelled` as soon as the user cancels one, and otherwise
/// runs them all and answers the first failure. A file that a failed query was about gets `kSccInvalid`.
class SccOperations final : public ISccOperations {
 public:
  explicit SccOperations(CSccManager& manager) : manager_(manager) {}

  HRESULT WINAPI QueryInterface(REFIID iid, void** object) override;
  ULONG WINAPI AddRef() override;
  ULONG WINAPI Release() override;
  HRESULT WINAPI PrepareFileNames(LONG count, Names files, char*** prepared) override;
  HRESULT WINAPI FreeFileNames(LONG count, char** prepared) override;

  // plain_operations.cpp
  HRESULT WINAPI SccGetLatest(LONG count, Names files, void* options) override;
  HRESULT WINAPI SccCheckout(LONG count, Names files, const char* comment, void* options) override;
  HRESULT WINAPI SccCheckin(LONG count, Names files, const char* comment, void* options) override;
  HRESULT WINAPI SccUncheckout(LONG count, Names files, void* options) override;
  HRESULT WINAPI SccAdd(LONG count, Names files, const char* comment, void* options,
                        LONG* fileFlags) override;
  HRESULT WINAPI SccRemove(LONG count, Names files, const char* comment, void* options) override;
  HRESULT WINAPI SccHistory(LONG count, Names files, void* options) override;
  HRESULT WINAPI SccProperties(const char* file) override;
  HRESULT WINAPI RunProviderTool() override;

  // extended_operations.cpp
  HRESULT WINAPI SccQueryInfoEx(LONG count, Names files, SccStatus* statuses,
                                SccExCallbackBlock* request) override;
  HRESULT WINAPI SccCheckinEx(LONG count, Names files, const char* comment, void* options,
                              SccExCallbackBlock* request) override;
  HRESULT WINAPI SccCheckoutEx(LONG count, Names files, const char* comment, void* options,
                               SccExCallbackBlock* request) override;
  HRESULT WINAPI SccUncheckoutEx(LONG count, Names files, void* options,
                                 SccExCallbackBlock* request) override;

  // probes.cpp
  HRESULT WINAPI ProbeQueryInfoEx(BOOL* available) override;
  HRESULT WINAPI ProbeCheckoutEx(BOOL* available) override;
  HRESULT WINAPI ProbeCheckinEx(BOOL* available) override;
  HRESULT WINAPI ProbeUncheckoutEx(BOOL* available) override;

  // status_queries.cpp
  HRESULT WINAPI Status2002(LONG count, Names files, UINT query, SccStatus* statuses, char** versions,
                            char** revisions) override;
  HRESULT WINAPI StatusAndDiff2002(LONG count, Names files, Names libraries, Names entries, UINT query,
                                   UINT strategy, SccStatus* statuses, char** versions) override;
  HRESULT WINAPI SccQueryInfoBatch(LONG count, Names files, SccStatus* statuses) override;

  // differences.cpp
  /// S_OK for the same, S_FALSE for different.
  HRESULT WINAPI SccDiffFile(const char* file, BOOL deleteAfter, BOOL quiet) override;
  HRESULT WINAPI DIFF2002(const char* file, const char* library, const char* entry, UINT strategy,
                          SccStatus* status, const char* revision) override;
  HRESULT WINAPI CompareEntryWithFile(const char* library, const char* entry, const char* file,
                                      SccStatus* status) override;

  /// The strategy of the settings in place of `kSccDiffConfigured`.
  UINT StrategyInEffect(UINT strategy) const;

  // Commands and the refresh take turns in the libraries.
  std::optional<std::string> ExportTextOf(const char* library, const char* entry);
  /// The revision that the library holds for the entry afterwards, also where the store reported failure;
  /// nothing when that cannot be read.
  std::optional<std::string> RecordVersion(const char* library, const char* entry,
                                           const std::string& version);

 private:
  CSccManager& manager_;
  Monitor librariesLock_;
  Monitor preparedLock_;
  std::map<Names, NameArray> prepared_;
};
