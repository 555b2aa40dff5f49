#include "painter/commands/scc/rollback_images.h"

#include "base/files.h"
#include "base/library_file.h"
#include "base/paths.h"
#include "base/profile.h"
#include "base/text.h"
#include "library/source_control_log.h"
#include "library/transfer/entry_export.h"
#include "resources/library/library_ids.h"
#include "resources/scc/command_ids.h"

namespace {

/// A new folder below the temporary one, which no other command or environment uses.
std::optional<std::string> MakePrivateFolder() {
  char temporary[MAX_PATH + 1] = "";
  const DWORD length = GetTempPathA(sizeof temporary, temporary);
  if (length == 0 || length > MAX_PATH) return std::nullopt;
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::string folder =
        JoinPath(temporary, Format("kwscc%lx-%lx-%u", GetCurrentProcessId(), GetTickCount(), attempt));
    if (CreateNewFolder(folder)) return folder;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return std::nullopt;
  }
  return std::nullopt;
}

bool IsImportFailure(UINT message) {
  return message == IDS_IMPORT_PASS_1_FAILED || message == IDS_IMPORT_PASS_2_FAILED ||
         message == IDS_IMPORT_PASS_3_FAILED;
}

}  // namespace

RollbackImages::~RollbackImages() {
  if (!folder_ || kept_) return;
  // By name, so that a listing that fails cannot leave an image behind.
  for (const std::string& image : images_) RemoveFile(image);
  RemoveFolder(*folder_);
}

void RollbackImages::Scc_WriteRollbackImages(SccFileList& records) {
  if (!folder_) folder_ = MakePrivateFolder();
  std::size_t index = 0;
  for (SccFileRecord* record : records.records()) {
    ++index;
    if (!folder_) {
      record->message = IDS_SCC_NO_ROLLBACK_IMAGE;
      continue;
    }
    // A library that the disk cannot see may hold the entry: without its image it is not imported.
    const Presence presence = PresenceOf(record->library);
    if (presence == Presence::Unknown) {
      record->message = IDS_SCC_NO_ROLLBACK_IMAGE;
      continue;
    }
    if (presence == Presence::Absent) {
      record->flags |= SccFileRecord::kNoSource;
      continue;
    }
    const LibraryFile library(records.pool(), record->library, LibraryAccess::Write);
    if (!library) {
      record->message = IDS_SCC_LIBRARY_NOT_OPENED;
      continue;
    }
    if (library.Lacks(record->fileName)) {
      record->flags |= SccFileRecord::kNoSource;
      continue;
    }
    const auto text = Lib_ExportEntryText(library, record->fileName);
    // One file for each record, so that entries of the same name in two libraries keep apart.
    const std::string image = JoinPath(*folder_, Format("%u-%s", index, record->fileName));
    // Known before it is written, so that a write that fails after its effect leaves no image behind.
    images_.push_back(image);
    if (!text || !WriteWholeFile(image, *text)) {
      record->message = IDS_SCC_NO_ROLLBACK_IMAGE;
      continue;
    }
    SetPoolText(records.pool(), record->rollbackImage, image);
    record->flags |= SccFileRecord::kHasRollbackImage;
  }
}

bool RollbackImages::Scc_RestoreRollbackImages(IUB_Environment& target, HWND owner,
                                               const SccFileList& records, RecordSet& unknown) {
  SccFileList restore(records.pool());
  std::vector<SccFileRecord*> originals;
  for (SccFileRecord* record : records.records()) {
    if (!(record->flags & SccFileRecord::kHasRollbackImage) || !(record->flags & SccFileRecord::kImport))
      continue;
    // A library that kept the earlier source needs nothing back, and so nothing that could fail.
    if (!(record->flags & SccFileRecord::kSourceStored) && !unknown.contains(record)) {
      record->flags &= ~SccFileRecord::kHasRollbackImage;
      RemoveFile(record->rollbackImage);
      continue;
    }
    restore.Add(record->fileName, record->library, record->rollbackImage, SccFileRecord::kImport);
    originals.push_back(record);
  }
  if (originals.empty()) return true;
  const std::string mode = std::string(CutText(ReadProfileText(&target, "library", "sccRBimport"), 10));
  Lib_ImportAndCompile(target, nullptr, owner, restore.get(), RebuildModeAtStart(mode));

  bool restored = true;
  const auto results = restore.records();
  for (std::size_t i = 0; i < results.size(); ++i) {
    SccFileRecord& original = *originals[i];
    const SccFileRecord& result = *results[i];
    // A store that reported failure may have been made all the same.
    const HeldSource held = result.flags & SccFileRecord::kSourceStored
                                ? HeldSource::Earlier
                                : HeldSourceOf(records.pool(), original);
    if (held == HeldSource::Unknown) {
      unknown.insert(&original);
    } else {
      unknown.erase(&original);
      // Once the image is back in the library, the record's own source no longer is.
      if (held == HeldSource::Earlier) original.flags &= ~SccFileRecord::kSourceStored;
    }
    if (!IsImportFailure(result.message)) {
      original.flags &= ~SccFileRecord::kHasRollbackImage;
      RemoveFile(original.rollbackImage);
      continue;
    }
    restored = false;
    if (held == HeldSource::Earlier)
      Scc_LogMessage(LogLevel::Normal, PaneAction::Write, result.message, original.library,
                     original.fileName);
    else
      Scc_LogMessage(
          LogLevel::Normal, PaneAction::Write, IDS_SCC_EARLIER_SOURCE_KEPT,
          std::string(TextOf(original.library)) + "(" + std::string(TextOf(original.fileName)) + ")",
          original.rollbackImage);
  }
  if (!restored) Keep();
  return restored;
}

HeldSource RollbackImages::HeldSourceOf(Pool* pool, const SccFileRecord& record) {
  const std::string path(TextOf(record.library));
  if (record.flags & SccFileRecord::kNoSource) {
    switch (PresenceOf(path)) {
      case Presence::Absent: return HeldSource::Earlier;
      case Presence::Unknown: return HeldSource::Unknown;
      case Presence::Present: break;
    }
    const LibraryFile library(pool, path);
    if (library && library.Lacks(record.fileName)) return HeldSource::Earlier;
    return library && library.Has(record.fileName) ? HeldSource::Other : HeldSource::Unknown;
  }
  if (!(record.flags & SccFileRecord::kHasRollbackImage)) return HeldSource::Unknown;
  const LibraryFile library(pool, path);
  const auto text = library ? Lib_ExportEntryText(library, record.fileName) : std::nullopt;
  const auto image = text ? ReadWholeFile(record.rollbackImage) : std::nullopt;
  if (!image) return HeldSource::Unknown;
  return *text == *image ? HeldSource::Earlier : HeldSource::Other;
}

RebuildMode RebuildModeAtStart(const std::string& value) {
  if (StartsWithNoCase(value, "full")) return RebuildMode::Full;
  if (StartsWithNoCase(value, "inc")) return RebuildMode::Incremental;
  return RebuildMode::None;
}
