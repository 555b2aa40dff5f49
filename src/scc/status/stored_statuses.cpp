/*
 * Carries statuses between the table and what is kept on disk: the offline cache file, written and
 * read here, and the metadata of libraries, which is only read. Whatever is loaded goes through
 * SccStatusTable::Restore and is therefore stale: it answers only questions that do not ask for a
 * fresh status, until a Store replaces it.
 */
#include "scc/status/stored_statuses.h"

#include "base/files.h"
#include "base/kinds.h"
#include "base/paths.h"
#include "base/scope_guards.h"
#include "library/file_records.h"
#include "platform/vm_library.h"
#include "resources/scc/scc_ids.h"
#include "scc/status/cache_file.h"

namespace {

/// What a line of the cache holds besides the file and the version: commas, the status and the line end.
constexpr std::size_t kLineRoom = 16;

bool IsExportFile(std::string_view file) { return IsSourceExtension(ExtensionOf(file)); }

// The read-only mark is put back only when the write fails; after a successful write the file
// stays writable.
bool ReplaceEvenIfReadOnly(const std::string& path, std::string_view text) {
  const bool wasReadOnly = IsReadOnly(path) && SetReadOnly(path, false);
  if (WriteWholeFile(path, text)) return true;
  if (wasReadOnly) SetReadOnly(path, true);
  return false;
}

void Trace(const std::string& text) { WriteLog(LogLevel::Trace, PaneAction::Skip, text); }

}  // namespace

// The table is locked for each pass but not while the file is written. If it changes between the
// passes, only the size estimate is off, and the text still grows as needed.
HRESULT SaveOfflineStatusCache(const SccStatusTable& table, const std::string& path, PaneAction firstAction,
                               PaneAction lastAction) {
  const DWORD start = GetTickCount();
  Scc_LogMessage(LogLevel::Normal, firstAction, IDS_SCC_SAVING_CACHE);
  // The text is made in one block: growing a text of some megabytes step by step copies it again and again.
  std::size_t size = 0;
  table.ForEach([&](std::string_view file, const SccStatusEntry& entry) {
    // The 16 extra characters cover two commas, the 11 that a 32-bit status can take and the two
    // of the line end. Entries that are skipped later are counted too, which only reserves more.
    size += file.size() + entry.version.size() + kLineRoom;
  });
  std::string text;
  text.reserve(size);
  long count = 0;
  table.ForEach([&](std::string_view file, const SccStatusEntry& entry) {
    if (!entry.isCacheable) return;
    AppendCacheLine(text, {file, entry.status, entry.version});
    ++count;
  });
  const bool isSaved = ReplaceEvenIfReadOnly(path, text);
  if (isSaved) Scc_LogMessage(LogLevel::Normal, lastAction, IDS_SCC_CACHE_SAVED, count, path);
  Trace(Format("UpdateOfflineStatusCache() Duration: %lu milliseconds", GetTickCount() - start));
  return isSaved ? S_OK : E_FAIL;
}

// A missing file fails in every mode, but is not reported for a new connection. A file without one
// good line still succeeds.
HRESULT Scc_RestoreOfflineStatusCache(SccStatusTable& table, const std::string& path, RestoreMode mode) {
  if (path.empty()) return E_FAIL;
  if (mode.isOffline) Scc_LogMessage(LogLevel::Normal, PaneAction::Write, IDS_SCC_RESTORING_CACHE);
  const auto text = ReadWholeFile(path);
  if (!text) {
    if (!mode.isNewConnection)
      Scc_LogMessage(LogLevel::Normal, PaneAction::Write, IDS_SCC_CACHE_MISSING, path);
    return E_FAIL;
  }

  // The lines point into `text`, which must live until the loop is done.
  const std::vector<CacheLine> lines = ParseCacheFile(*text);
  // Makes room once, instead of enlarging the index and moving the rows again and again during the
  // loop.
  table.Reserve(lines.size());
  for (const auto& [file, status, version] : lines) {
    // Online, the version of an entry is the one that its library records.
    const bool takesVersion =
        mode.keepsVersions && !version.empty() && (mode.isOffline || !IsExportFile(file));
    table.Restore(file, status, takesVersion ? std::optional(version) : SccStatusTable::kKeep);
  }
  if (mode.isOffline)
    Scc_LogMessage(LogLevel::Normal, PaneAction::Write, IDS_SCC_CACHE_RESTORED,
                   static_cast<long>(lines.size()));
  return S_OK;
}

// Sets versions only: a known file keeps its status, and a new one starts as not controlled. When
// the list cannot be read, the table stays as it was.
void Scc_LoadLibraryMetadata(SccStatusTable& table, Pool* pool, const std::string& library, int logLevel) {
  const SccFileList records(pool);
  if (vm_LibSccMetadataList(pool, library.c_str(), records.get(), 0) != 0) return;
  const bool isTraced = logLevel >= static_cast<int>(LogLevel::Trace);
  if (isTraced) {
    Trace("Scc Metadata block for: " + library);
    Trace("\tENTRY NAME\t\tVERSION ");
  }
  for (const SccFileRecord* record : records.records()) {
    // Unlike an empty version in the cache file, an empty one here is stored and replaces what the
    // entry had.
    const std::string version(TextOf(record->version));
    // A record for which no file path is found is left out of the table but still traced.
    if (const auto file = Lib_EntryFilePath(library, record->fileName))
      table.Restore(*file, SccStatusTable::kKeep, version);
    if (isTraced) Trace(Format("%-44s%s", record->fileName, version));
  }
}
