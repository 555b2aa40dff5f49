/*
 * Ties a library entry to its file and its recorded source-control version, and keeps pool records
 * of such entries. Reading a version gives a text, an empty text for none, or nothing where the
 * read failed, and callers depend on the last two staying apart.
 */
#include "library/file_records.h"

#include "base/paths.h"
#include "base/text.h"
#include "platform/vm_library.h"

namespace {

void FreeRecord(Pool* pool, SccFileRecord* record) {
  for (char* text :
       {record->fileName, record->library, record->localPath, record->rollbackImage, record->version})
    FreePoolBlock(pool, text);
  FreePoolBlock(pool, record);
}

}  // namespace

std::optional<std::string> Lib_EntryFilePath(std::string_view library, std::string_view entryName) {
  const std::string_view folder = FolderOf(library);
  if (folder.empty() || !IsPlainFileName(entryName)) return std::nullopt;
  return JoinPath(folder, entryName);
}

std::optional<std::string> Lib_RecordedVersion(Pool* pool, const char* library, const char* entryName,
                                               AbsentEntry absent) {
  if (!library || !entryName) return std::nullopt;
  char recorded[kSccVersionSize] = "";
  const int status = vm_LibEntryGetSccVersion(pool, library, entryName, recorded);
  if (status == kLibraryEntryNotFound && absent == AbsentEntry::HasNone) return std::string();
  if (status != 0) return std::nullopt;
  return std::string(FieldText(recorded));
}

bool Lib_ClearRecordedVersion(Pool* pool, const SccFileRecord& record) {
  // A failed clear is settled by reading back. Only an empty version counts as cleared; a failed
  // read is `nullopt`, which never equals "".
  return vm_LibEntryClearSccVersion(pool, record.library, record.fileName) >= 0 ||
         Lib_RecordedVersionOf(pool, record) == "";
}

void Scc_FreeFileRecords(Pool* pool, VmList* records) {
  const ListHandle list(records);
  for (const VmListNode* node = records ? records->first : nullptr; node; node = node->next)
    FreeRecord(pool, static_cast<SccFileRecord*>(node->item));
}

SccFileRecord& SccFileList::Add(std::string_view fileName, std::string_view library,
                                std::string_view localPath, std::uint32_t flags) {
  auto block = MakeInPool<SccFileRecord>(pool());
  // The list gets the block before the handle lets go of it, so a throw here still frees it.
  // Afterwards the list's deleter answers for the record, even if setting a text throws.
  AppendToList(get(), block.get());
  SccFileRecord& record = *block.release();
  SetPoolText(pool(), record.fileName, fileName);
  SetPoolText(pool(), record.library, library);
  SetPoolText(pool(), record.localPath, localPath);
  record.flags = flags;
  return record;
}
