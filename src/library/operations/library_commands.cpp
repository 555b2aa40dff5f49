/*
 * Carries out three library commands on the painter's state block, asking the user and showing
 * messages along the way. Creating and deleting change files and then post the change to the
 * painter's parent, with the path left in the block. Removing leaves the file alone and rewrites
 * only the current application's library list, so it does nothing without a current application.
 */
#include "library/operations/library_commands.h"

#include "base/file_kind.h"
#include "base/files.h"
#include "base/library_file.h"
#include "base/library_list.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/scope_guards.h"
#include "library/dialogs/file_dialogs.h"
#include "library/library_change.h"
#include "library/pages/library_page.h"
#include "platform/development_services.h"
#include "resources/library/library_ids.h"

namespace {

// The zeroed record makes the comment empty when the library cannot be opened.
std::string CommentOf(Pool* pool, const std::string& path) {
  LibInfo info{};
  if (const LibraryFile library(pool, path); library) vm_LibGetInfo(library.get(), &info);
  return std::string(FieldText(info.comment));
}

}  // namespace

bool Lib_CreateLibraryPrompt(PainterStateBlock& state) {
  // Ends the painter's command on each way out, a cancelled file dialog included.
  const ScopeExit end([&] { EndPainterCommand(state.environment, state.painterWindow); });
  const auto path = AskFileToSave({.owner = state.painterWindow,
                                   .title = LoadText(IDS_CREATE_LIBRARY),
                                   .filter = LoadText(IDS_FILTER_LIBRARIES),
                                   .extension = std::string(kLibraryExtension),
                                   .hook = KL_SaveCreateLibraryDlgProc,
                                   .hookData = &state});
  if (!path) return false;
  if (CreateLibrary(state.pool, *path) != LibraryCreation::Made) {
    Lib_MessageBox(state.painterWindow, IDS_CREATE_LIBRARY_FAILED);
    // Posted rather than called, so that this command has returned and ended before the painter is
    // asked to create a library again.
    PostMessageA(state.painterWindow, WM_COMMAND, ID_CREATE_LIBRARY, 0);
    return false;
  }
  // Comes before the comment is read, so that the posted change carries the comment as the library
  // holds it after the properties were shown.
  Lib_ShowLibraryProperties(state, *path);
  PostLibraryChange(state, ID_CREATE_LIBRARY, *path, CommentOf(state.pool, *path));
  return true;
}

bool Lib_DeleteLibrary(PainterStateBlock& state, const std::string& library) {
  const auto show = [&](UINT style, UINT textId) {
    return ShowMessage(state.environment, state.painterWindow, LoadText(IDS_DELETE_LIBRARY), style, textId,
                       ToLower(library));
  };
  // A listed library is refused before any question is asked, whatever the prompt setting.
  if (Lib_IsInLibraryList(*state.environment, library)) {
    show(kWarning, IDS_LIBRARY_IS_IN_LIST);
    return false;
  }
  if (state.DeletePrompt && show(kQuestionDefaultNo, IDS_DELETE_LIBRARY_QUESTION) != IDYES) return false;
  // The store may report a failure after it has deleted the file.
  if (vm_LibDelete(state.pool, library.c_str()) != 0 && PresenceOf(library) != Presence::Absent) {
    Lib_MessageBox(state.painterWindow, IDS_DELETE_LIBRARY_FAILED);
    return false;
  }
  if (state.mainWindow) PostLibraryChange(state, ID_DELETE_LIBRARY, library);
  return true;
}

void Lib_RemoveLibrary(PainterStateBlock& state, const std::string& library) {
  IUB_Environment* environment = state.environment;
  if (!environment->currentApplication) return;
  // Copies, so that both calls at the end get the same values even if the first one changes the
  // application.
  const std::string application(TextOf(environment->currentApplication->name));
  const std::string mainLibrary(TextOf(environment->currentApplication->library));
  const auto show = [&](UINT captionId, UINT style, UINT textId) {
    return ShowMessage(environment, state.painterWindow, LoadText(captionId), style, textId,
                       ToLower(library));
  };
  if (IsSamePath(library, mainLibrary)) {
    show(IDS_REMOVE_LIBRARY_ERROR, kWarning, IDS_CANNOT_REMOVE_MAIN_LIBRARY);
    return;
  }
  if (show(IDS_REMOVE_LIBRARY, kQuestionDefaultNo, IDS_REMOVE_LIBRARY_QUESTION) != IDYES) return;

  std::string remaining;
  // Drops each entry that names the library and keeps the order of the rest: taking "b" from "a",
  // "b" and "c" leaves "a;c;".
  for (const std::string& other : ApplicationLibraries(*environment))
    if (!IsSamePath(other, library)) remaining += other + ";";
  // The target gets the new list only once the environment has accepted it, so a refused list
  // leaves the target as it was.
  if (UseLibraryList(environment, mainLibrary.c_str(), application.c_str(), remaining.c_str()))
    SetTargetLibraryList(environment, mainLibrary.c_str(), application.c_str(), remaining.c_str(), true);
}
