/*
 * Exports a library entry to a file that the caller names or the user picks. The interactive
 * command goes back to the file dialog until a file is written or the dialog is cancelled. Each
 * attempt remembers the folder, settles whether an old file may be replaced, reads the entry, and
 * only then writes and commits the new file. A run shared between calls saves reading the file
 * type again and keeps the buffers' room.
 */
#include "library/transfer/export_command.h"

#include <algorithm>

#include "base/files.h"
#include "base/kinds.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/pool.h"
#include "base/scope_guards.h"
#include "base/text.h"
#include "library/dialogs/file_dialogs.h"
#include "library/object_names.h"
#include "library/transfer/entry_export.h"
#include "platform/vm_text_files.h"
#include "resources/library/library_ids.h"

namespace {

// Windows have no row, because `FilterOf` falls back to their filter for any kind not listed.
constexpr std::pair<ObjectKind, UINT> kFilters[] = {
    {ObjectKind::Application, IDS_FILTER_APPLICATIONS},
    {ObjectKind::Recordpane, IDS_FILTER_RECORDPANES},
    {ObjectKind::Function, IDS_FILTER_FUNCTIONS},
    {ObjectKind::Project, IDS_FILTER_PROJECTS},
    {ObjectKind::Menu, IDS_FILTER_MENUS},
    {ObjectKind::Pipeline, IDS_FILTER_PIPELINES},
    {ObjectKind::Query, IDS_FILTER_QUERIES},
    {ObjectKind::Structure, IDS_FILTER_STRUCTURES},
    {ObjectKind::UserObject, IDS_FILTER_USER_OBJECTS},
    {ObjectKind::Proxy, IDS_FILTER_PROXIES},
};

// A name whose type is not known is treated as a window, so that the dialog and the export agree
// on one source extension.
const KindInfo& KindOrWindow(std::string_view name) {
  const KindInfo* kind = KindOfEntryName(name);
  return kind ? *kind : *FindKind(ObjectKind::Window);
}

UINT FilterOf(const KindInfo& kind) {
  const auto* row = std::ranges::find(kFilters, kind.objectKind, &std::pair<ObjectKind, UINT>::first);
  return row == std::end(kFilters) ? IDS_FILTER_WINDOWS : row->second;
}

std::optional<std::string> ChooseExportFile(PainterStateBlock& state, std::string_view objectName) {
  const KindInfo& kind = KindOrWindow(objectName);
  // The name is cut before the extension is added, so a long name cannot cost the file its
  // extension.
  const std::string_view stem = CutText(WithoutExtension(objectName), kMaxObjectNameLength);

  // The dialog gets a pointer to this record, which must therefore outlive the call.
  FileDialogHookRecord hookData = MakeHookRecord(state);
  return AskFileToSave({.owner = state.painterWindow,
                        .title = LoadText(IDS_EXPORT_LIBRARY_ENTRY),
                        .filter = LoadText(FilterOf(kind)),
                        .extension = std::string(kind.sourceExtension),
                        .folder = std::string(TextOf(state.exportFolder)),
                        .file = std::string(stem).append(".").append(kind.sourceExtension),
                        .hook = KL_DlgExpBoxProc,
                        .hookData = &hookData});
}

}  // namespace

int ExportFileType(const PainterStateBlock& state) {
  return sys_ProfileGetInt(state.environment, "library", "libraryexportfiletype", 0);
}

ExportResult Lib_ExportEntryToFile(PainterStateBlock& state, const LibraryFile& library,
                                   const std::string& objectName, const std::string& path, bool overwrite,
                                   ExportRun* run) {
  // Happens before any question or write, so the folder is remembered even when the export is
  // declined or fails, and the next dialog starts there. A bare file name leaves it as it was.
  if (const std::string_view folder = FolderOf(path); !folder.empty())
    SetPoolText(state.pool, state.exportFolder, JoinPath(folder, ""));
  FileReplacement file(path);
  if (!overwrite && file.hasOldFile() &&
      Lib_MessageBox(state.painterWindow, IDS_REPLACE_EXISTING_FILE, kQuestionDefaultNo) != IDYES)
    return ExportResult::Declined;

  // Declared outside the `if`, since `run` may point into it until the function returns.
  std::optional<ExportRun> ownRun;
  if (!run) run = &ownRun.emplace(ExportFileType(state));
  const std::string sourceName = WithExtension(objectName, KindOrWindow(objectName).sourceExtension);
  // The entry is read in full before anything is written, so one that cannot be read never gets as
  // far as the commit.
  if (!Lib_ExportEntryText(library, sourceName, run->buffers)) return ExportResult::Failed;

  file.WriteWith(
      [&](HANDLE handle) { return WriteEncodedText(state.pool, handle, run->buffers.text, run->fileType); });
  return file.Commit() ? ExportResult::Written : ExportResult::Failed;
}

bool Lib_ExportEntries(PainterStateBlock& state, const LibraryFile& library, const std::string& objectName,
                       ExportRun* run) {
  while (const auto path = ChooseExportFile(state, objectName)) {
    // The caller puts the cursor back.
    WaitCursor::Show();
    // With `overwrite` false, each existing file that the user picks is asked about.
    const ExportResult result = Lib_ExportEntryToFile(state, library, objectName, *path, false, run);
    if (result == ExportResult::Written) return true;
    // A declined replacement brings the dialog back without a message, as the user has just
    // answered; a failure is reported first.
    if (result == ExportResult::Failed) Lib_MessageBox(state.painterWindow, IDS_EXPORT_FAILED);
  }
  return false;
}
