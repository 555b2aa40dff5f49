/*
 * Brings an export file into a library and compiles the object in it. A pass that imports reads
 * and parses the file, then stores the companion and the source; only a complete store goes on to
 * the compile. The other passes compile the source that the library already has. The table of
 * changed libraries gets an entry only after a successful compile, and a library held open between
 * files is released as soon as a store fails.
 */
#include "library/transfer/entry_import.h"

#include "base/files.h"
#include "base/kinds.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/pool.h"
#include "library/object_deletion.h"
#include "library/transfer/entry_compile.h"
#include "library/transfer/entry_snapshot.h"
#include "library/transfer/text_file.h"
#include "resources/library/library_ids.h"

namespace {

StoreOutcome StoreInLibrary(Pool* pool, const char* path, const std::string& sourceName,
                            const ExportedEntry& entry, HeldLibrary* held) {
  if (!held) {
    LibraryFile library(pool, path, LibraryAccess::Write);
    return library ? StoreEntry(library, sourceName, entry) : StoreOutcome::NotStored;
  }
  LibraryFile& library = held->Open(path);
  const StoreOutcome outcome = library ? StoreEntry(library, sourceName, entry) : StoreOutcome::NotStored;
  // After a failure the next file does not go on with the same open library.
  if (outcome != StoreOutcome::Stored) held->Release();
  return outcome;
}

StoreOutcome ImportFile(Pool* pool, const ImportRequest& request, HeldLibrary* held) {
  // The file is read whole, in whichever encoding the export wrote it, before anything is stored.
  const auto text = request.file ? ReadTextFile(pool, request.file) : std::nullopt;
  if (!text) return StoreOutcome::NotStored;
  // A file without a header is accepted, because the entry is stored under the request's name.
  const auto entry = ParseExportFile(*text, HeaderRule::Optional);
  const StoreOutcome outcome = entry ? StoreInLibrary(pool, request.library, request.sourceName, *entry, held)
                                     : StoreOutcome::NotStored;
  // Where the entry did not go in whole, the file is what the user imports again.
  if (request.deletesFile && outcome == StoreOutcome::Stored) DeleteFileA(request.file);
  return outcome;
}

void NoteChangedLibrary(Pool* pool, VmHash* changedLibraries, std::string_view library) {
  if (!changedLibraries) return;
  // Lower case makes one key of two spellings of a path, such as "Main.lib" and "MAIN.LIB".
  auto key = MakePoolText(pool, ToLower(library));
  // The table owns the key only when the insert returns 1. With any other result the key stays
  // with `key`, which frees it.
  if (vm_HashInsert(changedLibraries, key.get()) == 1) std::ignore = key.release();
}

}  // namespace

void TellUnfinishedImport(HWND owner, const std::string& sourceName, const std::string& library) {
  Lib_MessageBox(owner, Format(LoadText(IDS_IMPORT_LEFT_UNFINISHED), sourceName, library));
}

StoreOutcome StoreEntry(LibraryFile& file, const std::string& sourceName, const ExportedEntry& entry) {
  const std::string comment = entry.comment.value_or("");
  const auto writeSource = [&] { return file.Write(sourceName, entry.source, comment); };
  // Binary data left from an earlier version goes first. If it cannot be cleared, the source is
  // not written, as the new source would then stand beside old binary data.
  if (!entry.binary)
    return ClearLeftBinaryData(file, sourceName) && writeSource() ? StoreOutcome::Stored
                                                                  : StoreOutcome::NotStored;

  // The source goes last, so that it never has to be taken back.
  const std::string companion = WithExtension(sourceName, kBinaryExtension);
  // Taken before the first write; without it the companion could not be put back, so nothing is
  // changed.
  const auto previous = EntrySnapshot::Take(file, companion);
  if (!previous) return StoreOutcome::NotStored;
  // A write that failed where the library can no longer be read may have kept the new binary data.
  if (!file.Write(companion, entry.binary->data))
    return previous->Restore(file) ? StoreOutcome::NotStored : StoreOutcome::Unfinished;
  if (writeSource()) return StoreOutcome::Stored;
  // So may that of the source, and the old binary data put back must not then pass for whole with it.
  const bool keepsOldSource = file.Holding(sourceName, entry.source, comment) == false;
  // `Restore` stands first so that it runs whatever the source's state is. If the old binary data
  // is back but the new source was kept, the two do not match, and the result is `Unfinished`.
  return previous->Restore(file) && keepsOldSource ? StoreOutcome::NotStored : StoreOutcome::Unfinished;
}

ImportOutcome RunImportPass(IUB_Environment& environment, VmHash* changedLibraries, HWND owner,
                            const ImportRequest& request, ImportPass pass, HeldLibrary* held) {
  // One of the two is enough for messages: with a table but no owner they are shown without an
  // owner window.
  const bool isQuiet = !changedLibraries && !owner;
  const bool imports = pass == ImportPass::ImportAndDeclare || pass == ImportPass::ImportAndCompile;
  const KindInfo* kind = KindOfSourceName(TextOf(request.sourceName));
  // An unknown kind or a null library ends here for every pass, so both can be used freely below.
  // A pass that does not import counts as stored.
  const StoreOutcome stored = !kind || !request.library ? StoreOutcome::NotStored
                              : imports                 ? ImportFile(environment.pool, request, held)
                                                        : StoreOutcome::Stored;
  if (stored != StoreOutcome::Stored) {
    if (!isQuiet && stored == StoreOutcome::Unfinished)
      TellUnfinishedImport(owner, request.sourceName, request.library);
    else if (!isQuiet)
      Lib_MessageBox(owner, IDS_IMPORT_FILE_FAILED);
    return ImportOutcome::NotStored;
  }

  const bool isFull = pass == ImportPass::Compile || pass == ImportPass::ImportAndCompile;
  // Without `compiles` a stored entry still ends as `NotCompiled`, and its library is not noted as
  // changed.
  if (!request.compiles ||
      !CompileObject(environment, request.library, WithExtension(request.sourceName, kind->typeCode),
                     isFull ? CompileDepth::Full : CompileDepth::Declarations,
                     isQuiet ? std::nullopt : std::optional(owner)))
    return ImportOutcome::NotCompiled;
  NoteChangedLibrary(environment.pool, changedLibraries, request.library);
  return ImportOutcome::Compiled;
}

BOOL WINAPI KL_UtilImportFile(IUB_Environment* environment, VmHash* changedLibraries, HWND owner,
                              const char* file, const char* library, const char* name, ImportPass pass,
                              BOOL deleteFile, BOOL compile) {
  return Guarded(FALSE, [&] {
    const ImportRequest request{file, library, name, deleteFile != FALSE, compile != FALSE};
    // False covers a failed store as well as an entry that was stored but did not compile.
    return RunImportPass(*environment, changedLibraries, owner, request, pass) == ImportOutcome::Compiled;
  });
}

BOOL WINAPI KL_EntryExists(PainterStateBlock* state, const char* library, const char* name) {
  return Guarded(FALSE, [&] {
    const LibraryFile file(state->environment->pool, library);
    // A library that cannot be opened gives the same answer as a missing entry.
    return file && file.Has(name);
  });
}
