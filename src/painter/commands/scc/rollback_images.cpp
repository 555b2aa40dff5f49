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
    if (!PathExists(record->library)) {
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
                                               const SccFileList& records) {
  SccFileList restore(records.pool());
  std::vector<SccFileRecord*> originals;
  for (SccFileRecord* record : records.records()) {
    if (!(record->flags & SccFileRecord::kHasRollbackImage) || !(record->flags & SccFileRecord::kImport))
      continue;
    restore.Add(record->fileName, record->library, record->rollbackImage, SccFileRecord::kImport);
    originals.push_back(record);
  }
  if (originals.empty()) return true;
  const std::string mode = std::string(CutText(ReadProfileText(&target, "library", "sccRBimport"), 10));
  Lib_ImportAndCompile(target, nullptr, owner, restore.get(), RebuildModeAtStart(mode));

  bool restored = true;
  const auto results = restore.records();
  for (std::size_t i = 0; i < results.size(); ++i) {
    // Once the image is back in the library, the record's own source no longer is.
    if (results[i]->flags & SccFileRecord::kSourceStored)
      originals[i]->flags &= ~SccFileRecord::kSourceStored;
    if (!IsImportFailure(results[i]->message)) {
      originals[i]->flags &= ~SccFileRecord::kHasRollbackImage;
      RemoveFile(originals[i]->rollbackImage);
      continue;
    }
    Scc_LogMessage(LogLevel::Normal, PaneAction::Write, results[i]->message, originals[i]->library,
                   originals[i]->fileName);
    restored = false;
  }
  if (!restored) Keep();
  return restored;
}

RebuildMode RebuildModeAtStart(const std::string& value) {
  if (StartsWithNoCase(value, "full")) return RebuildMode::Full;
  if (StartsWithNoCase(value, "inc")) return RebuildMode::Incremental;
  return RebuildMode::None;
}
