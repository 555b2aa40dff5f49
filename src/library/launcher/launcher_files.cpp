/*
 * Runs the launcher wizard's file dialogs and checks its version numbers. The inner functions
 * return optional strings; the exported dialog functions call them under `Guarded` and hand out
 * pool copies, with null when the user cancels.
 */
#include "library/launcher/launcher_files.h"

#include "base/files.h"
#include "base/host_string.h"
#include "base/library_list.h"
#include "base/paths.h"
#include "base/pool.h"
#include "base/string_table.h"
#include "library/dialogs/file_dialogs.h"
#include "library/launcher/launcher_project.h"
#include "platform/development_services.h"
#include "resources/library/launcher_ids.h"

namespace {

struct SplitPath {
  std::string folder;
  std::string file;
};

/// At the last backslash, which goes with neither part, or else after the last colon, which stays with the
/// drive.
SplitPath SplitAtFolder(const std::string& path) {
  // "C:\app\run.exe" becomes "C:\app" and "run.exe"; "C:run.exe" has no backslash and becomes "C:"
  // and "run.exe".
  if (const std::size_t slash = FindLastChar(path, '\\'); slash != kNotFound)
    return {path.substr(0, slash), path.substr(slash + 1)};
  if (const std::size_t colon = FindLastChar(path, ':'); colon != kNotFound)
    return {path.substr(0, colon + 1), path.substr(colon + 1)};
  return {"", path};
}

// Null stands for no choice, while an empty choice becomes an empty text.
char* PoolCopy(IUB_Environment* environment, const std::optional<std::string>& text) {
  return text ? MakePoolText(environment->pool, *text).release() : nullptr;
}

}  // namespace

std::optional<std::string> ChooseExecutableFile(IUB_Environment* environment, HWND owner,
                                                const std::string& initial) {
  const SplitPath start = SplitAtFolder(initial);
  // Passed to the dialog by address, so it must last until the call returns.
  FileDialogHookRecord hook{.environment = environment, .pool = environment->pool};
  return AskFileToSave({.owner = owner,
                        .title = LoadText(IDS_SELECT_EXECUTABLE),
                        .filter = LoadText(IDS_EXECUTABLE_FILTER),
                        .extension = LoadText(IDS_EXECUTABLE_EXTENSION),
                        .folder = start.folder,
                        .file = start.file,
                        .hook = KL_UtilGetExeFileProc,
                        .hookData = &hook});
}

std::optional<std::string> ChooseIconFile(IUB_Environment* environment, HWND owner, IconFileKind kind,
                                          const std::string& initial, bool mayBeEmpty) {
  const bool isCursor = kind == IconFileKind::Cursor;
  std::string filter = LoadText(isCursor ? IDS_CURSOR_FILTER : IDS_ICON_FILTER);
  // The string table separates the parts of the filter with commas; the dialog gets them separated
  // by '|'.
  std::ranges::replace(filter, ',', '|');

  // Without an initial file the dialog opens at the current library, and only the folder of that
  // path is used.
  std::string start = initial.empty() ? CurrentLibrary(environment) : initial;
  if (!initial.empty() && PathExists(initial))
    if (std::string full = FullPath(initial); !full.empty()) start = std::move(full);
  SplitPath place;
  // A start that cannot be resolved to a full path leaves both folder and file empty.
  if (!start.empty() && !FullPath(start).empty()) {
    place = SplitAtFolder(start);
    if (place.folder.empty()) place.folder = start;
    if (initial.empty()) place.file.clear();
  }
  auto chosen = AskFileToOpen({.owner = owner,
                               .title = LoadText(IDS_SELECT_ICON),
                               .filter = filter,
                               .extension = LoadText(isCursor ? IDS_CURSOR_EXTENSION : IDS_ICON_EXTENSION),
                               .folder = place.folder,
                               .file = place.file});
  // An empty choice passes only where the caller allows it, and otherwise counts as a cancelled
  // dialog.
  if (chosen && chosen->empty() && !mayBeEmpty) return std::nullopt;
  return chosen;
}

char* WINAPI KL_UtilGetExeFile(IUB_Environment* environment, HWND owner, const char* initial) {
  return Guarded<char*>(nullptr, [&] {
    return PoolCopy(environment, ChooseExecutableFile(environment, owner, std::string(TextOf(initial))));
  });
}

char* WINAPI KL_IconCursorDlg(IUB_Environment* environment, HWND owner, int kind, const char* initial,
                              BOOL flag) {
  return Guarded<char*>(nullptr, [&] {
    // Only 0 asks for a cursor; any other number, not just 2, asks for an icon.
    const IconFileKind which = kind == 0 ? IconFileKind::Cursor : IconFileKind::Icon;
    return PoolCopy(environment,
                    ChooseIconFile(environment, owner, which, std::string(TextOf(initial)), flag));
  });
}

BOOL WINAPI KL_UtilValidateVersionInfo(IUB_Environment*, const char* text, IUB_StringObject** canonical) {
  const std::string_view given = TextOf(text);
  const std::string form = CanonicalVersion(given);
  // The canonical form goes out before the comparison, so the caller has it even when the answer
  // is FALSE. FALSE also covers a failure to hand it out.
  if (FAILED(HandOutText(form, canonical))) return FALSE;
  return form == given;
}
