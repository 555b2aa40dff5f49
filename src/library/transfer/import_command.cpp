/*
 * Imports export files one by one into a single library, each under the name in its own header.
 * `Lib_ImportFileList` passes each file to `Lib_ImportOneFile`, which reads and parses it, checks
 * the name, asks the check-out guard, stores the source and regenerates the object. The library
 * holder and the text buffer are shared by all files of a run. The `FileResult` of each file
 * decides whether the loop goes on, and the entry list is refreshed only if one was imported.
 */
#include "library/transfer/import_command.h"

#include "base/kinds.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/pool.h"
#include "base/scope_guards.h"
#include "library/checkout_guard.h"
#include "library/entry_listing.h"
#include "library/entry_records.h"
#include "library/object_names.h"
#include "library/transfer/entry_compile.h"
#include "library/transfer/entry_import.h"
#include "library/transfer/text_file.h"
#include "platform/vm_paths.h"
#include "platform/vm_runtime.h"
#include "resources/library/library_ids.h"

namespace {

// `Skipped` goes on with the next file but does not count as an import; `Stop` ends the whole
// list, while files imported before it stay.
enum class FileResult { Imported, Skipped, Stop };

constexpr EntryChange kImportChange{IDS_OPERATION_IMPORT, false, false};

FileResult AskToContinue(HWND owner, UINT questionId) {
  return Lib_MessageBox(owner, questionId, kQuestion) == IDYES ? FileResult::Skipped : FileResult::Stop;
}

struct HeaderName {
  std::string name;  ///< Without the extension.
  const KindInfo* kind;
};

/// Only a header that names the source of an object counts: anything else could overwrite another entry, or
/// one that the check-out guard never asks about.
std::optional<HeaderName> Lib_ReadExportHeaderName(const ExportedEntry& entry) {
  const std::string headerName(Trim(entry.name));
  const KindInfo* kind = KindOfSourceName(headerName);
  if (!kind) return std::nullopt;
  return HeaderName{std::string(TrimBlanks(WithoutExtension(headerName))), kind};
}

/// `held` keeps the destination, `library`, open from one file to the next, and `room` the room of the text
/// of a file, which the next one uses again. The file is read through `opened` where that holds it.
FileResult Lib_ImportOneFile(IUB_Environment& environment, HWND owner, const std::string& file,
                             KernelHandle opened, HeldLibrary& held, const std::string& library,
                             std::string& room) {
  ShowStatus(&environment, IDS_STATUS_IMPORTING_FILE, file);
  const bool isRead =
      opened ? ReadTextFile(environment.pool, opened, room) : ReadTextFile(environment.pool, file, room);
  // Closed now rather than on return, so the file is not held while the user answers a question or
  // the object compiles.
  opened.reset();
  auto entry = isRead ? ParseExportFile(std::move(room), HeaderRule::Required) : std::nullopt;
  const auto header = entry ? Lib_ReadExportHeaderName(*entry) : std::nullopt;
  // A file that cannot be read, one that does not parse and one whose header names no object
  // source all end in the same question.
  if (!header) return AskToContinue(owner, IDS_IMPORT_FAILED_CONTINUE);

  const auto& [name, kind] = *header;
  if (!IsValidObjectName(environment, name, true)) {
    ShowMessage(&environment, owner, LoadText(IDS_OPERATION_IMPORT), kWarning, IDS_INVALID_NAME, name);
    return FileResult::Stop;
  }
  // Two names come from one header: "w_main.srw" gives "w_main.win" for the guard, the painter
  // check and the compile, and "w_main.srw" for the entry that is stored.
  const std::string objectName = WithExtension(name, kind->typeCode);
  if (Scc_GuardEntryChange(environment, owner, kImportChange, library, objectName) != GuardDecision::Allowed)
    return FileResult::Stop;
  if (IsOpenInPainter(environment.runtime, library, objectName))
    return AskToContinue(owner, IDS_REGENERATE_WHILE_OPEN);

  // Only a missing comment is replaced; an empty one that the file does have stays empty.
  if (!entry->comment) entry->comment = " ";
  LibraryFile& open = held.Open(library);
  const std::string sourceName = WithExtension(name, kind->sourceExtension);
  const StoreOutcome stored = open ? StoreEntry(open, sourceName, *entry) : StoreOutcome::NotStored;
  // Hands the buffer back for the next file, also when storing failed. The earlier returns leave
  // it moved from, which costs only the reuse, since `ReadTextFile` clears it first.
  room = std::move(entry->source);
  if (stored != StoreOutcome::Stored) {
    // Lets go of the library before a message waits for the user; the next file opens it again
    // through `held`.
    held.Release();
    if (stored == StoreOutcome::Unfinished) TellUnfinishedImport(owner, sourceName, library);
    return AskToContinue(owner, IDS_IMPORT_FAILED_CONTINUE);
  }
  return RegenerateObject(environment, owner, library, objectName) ? FileResult::Imported : FileResult::Stop;
}

}  // namespace

bool IsOpenInPainter(Runtime* runtime, const std::string& library, const std::string& objectName) {
  if (!runtime) return false;
  const LoadedObjectId object = vm_FindLoadedObject(runtime, library.c_str(), objectName.c_str());
  return object != kObjectNotLoaded && vm_IsObjectOpenInPainter(runtime, object);
}

// The paths are copied into strings before the list is freed on the way out. Without a selection
// there is no list, and the result is empty.
std::vector<std::string> SelectedFiles(Pool* pool, const char* selection) {
  VmList* list = selection ? CheckAllocated(vm_SplitFileList(pool, selection)) : nullptr;
  const ScopeExit free([&] { Lib_FreeStringList(pool, list); });
  const auto paths = ListItems<char>(list);
  return {paths.begin(), paths.end()};
}

// `opened` runs parallel to `files`. If the second of three is not there, the result is 1 and
// `opened` has two places, the last one empty. A file that is there but cannot be opened also
// leaves an empty place, and the import tries it again by its path.
std::size_t OpenChosenFiles(std::span<const std::string> files, std::vector<KernelHandle>& opened) {
  opened.clear();
  opened.reserve(files.size());
  for (const std::string& file : files) {
    opened.push_back(OpenTextFile(file));
    if (!opened.back() && GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES)
      return opened.size() - 1;
  }
  return files.size();
}

bool Lib_ImportFileList(PainterStateBlock& state, HWND owner, std::span<const std::string> files,
                        const std::string& library, std::span<KernelHandle> opened) {
  IUB_Environment& environment = *state.environment;
  const WaitCursor wait;
  const ScopeExit idle([&] { ResetStatus(&environment); });

  bool hasImported = false;
  HeldLibrary held(environment.pool, LibraryAccess::Write);
  std::string room;
  for (std::size_t place = 0; place < files.size(); ++place) {
    // Places beyond the end of `opened` get an empty handle, so with the default argument each
    // file is opened by its path.
    KernelHandle handle = place < opened.size() ? std::move(opened[place]) : KernelHandle();
    const FileResult result =
        Lib_ImportOneFile(environment, owner, files[place], std::move(handle), held, library, room);
    if (result == FileResult::Stop) break;
    hasImported |= result == FileResult::Imported;
  }
  // Explicit, because the holder's own end of scope would come only after the refresh below.
  held.Release();
  if (environment.runtime) vm_RtReleaseUnused(environment.runtime);
  if (hasImported)
    RefreshEntryList(
        state, [&](const char* path) { return EqualsNoCase(path, library); }, true);
  return hasImported;
}
