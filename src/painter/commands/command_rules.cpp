/*
 * Works out which menu and toolbar commands are enabled, and how two source control commands are
 * labelled, from plain facts about the selection and the source control session. The functions
 * fill a map from command to state, in which a later assignment replaces an earlier one; several
 * rules gray a whole group first and then enable exceptions. A command that no rule touches gets
 * no entry.
 */
#include "painter/commands/command_rules.h"

#include "api/command_ids.h"
#include "api/scc_session.h"
#include "base/string_table.h"
#include "platform/environment.h"
#include "resources/painter/painter_ids.h"

namespace {

void Set(CommandStates& states, std::initializer_list<UINT> commands, bool enabled) {
  for (const UINT command : commands) states[command] = enabled;
}

/// Enables those listed of the commands that work on a controlled file, and grays the others.
void EnableOnly(CommandStates& states, std::initializer_list<UINT> enabled) {
  Set(states,
      {ID_GET_LATEST_VERSION, ID_CHECK_IN, ID_CHECK_OUT, ID_UNDO_CHECK_OUT, ID_ADD_TO_SCC, ID_REMOVE_FROM_SCC,
       ID_SHOW_HISTORY, ID_SHOW_DIFFERENCES, ID_REFRESH_STATUS},
      false);
  Set(states, enabled, true);
}

// Idle and RefreshEnded are the two usable states, but `IsInScope` accepts only Idle. After
// RefreshEnded the file commands are therefore gray although source control is not treated as
// missing.
bool IsUnusable(SccRefreshState state) {
  return state != SccRefreshState::Idle && state != SccRefreshState::RefreshEnded;
}

bool IsInScope(const SelectionFacts& facts, const SourceControlFacts& scc) {
  return scc.state == SccRefreshState::Idle &&
         (facts.isInLibraryList || facts.isFileOfTarget || facts.isOpenTarget || facts.isOpenWorkspace);
}

bool Offers(const SourceControlFacts& scc, SccSession::Capabilities capability) {
  return (scc.capabilities & capability) != 0;
}

// The order of the tests matters: a file checked out both by the user and by someone else counts
// as the user's own and offers check-in and undo.
void SetByStatus(CommandStates& states, const SourceControlFacts& scc) {
  const SccStatus status = scc.itemStatus();
  if (Scc_StatusCodes(status) == SccStatusCode::NotUsable)
    return EnableOnly(states, {ID_ADD_TO_SCC, ID_REFRESH_STATUS});

  if (status & kSccOutByUser) {
    EnableOnly(states, {ID_CHECK_IN, ID_UNDO_CHECK_OUT});
  } else if (status & kSccOutOther) {
    EnableOnly(states, {});
    // Grayed with the rest just before, then given back if several users may have the file out at
    // once.
    states[ID_CHECK_OUT] = scc.allowsMultiCheckout;
  } else if (status & kSccControlled) {
    EnableOnly(states, {ID_CHECK_OUT, ID_REMOVE_FROM_SCC});
  } else {
    // With none of the three bits set, the commands get no state here at all, which differs from
    // graying them.
    return;
  }
  Set(states, {ID_GET_LATEST_VERSION, ID_REFRESH_STATUS}, true);
  states[ID_SHOW_HISTORY] = Offers(scc, SccSession::kHistory);
  states[ID_SHOW_DIFFERENCES] = Offers(scc, SccSession::kDiff);
}

// The first matching branch wins, so an open library is treated as a container even when a target
// lists it, and its own status is not looked at.
void SetByItem(CommandStates& states, const SelectionFacts& facts, const SourceControlFacts& scc) {
  if (facts.isTarget || facts.isOpenLibrary) {
    EnableOnly(states, {ID_GET_LATEST_VERSION, ID_CHECK_IN, ID_CHECK_OUT, ID_UNDO_CHECK_OUT, ID_ADD_TO_SCC,
                        ID_REMOVE_FROM_SCC, ID_REFRESH_STATUS});
    states[ID_SHOW_DIFFERENCES] = facts.isTarget;
    states[ID_SHOW_HISTORY] = facts.isTarget && Offers(scc, SccSession::kHistory);
    // Takes back what `SourceControlStates` may have enabled before it called this function.
    if (facts.isOpenLibrary) states[ID_SCC_PROPERTIES] = false;
  } else if (facts.isWorkspace) {
    EnableOnly(states, {ID_CHECK_IN, ID_ADD_TO_SCC, ID_REMOVE_FROM_SCC, ID_REFRESH_STATUS,
                        ID_BACKUP_SCC_STATUS_CACHE});
  } else if ((facts.isInLibraryList && !facts.isRestricted) || facts.isFileOfTarget || facts.isOpenTarget) {
    SetByStatus(states, scc);
    // Adding stays possible here whatever the status of the item itself, since the open workspace
    // or target may have files to add.
    if (facts.isOpenWorkspace || facts.isOpenTarget) states[ID_ADD_TO_SCC] = true;
  } else {
    EnableOnly(states, {});
  }
}

}  // namespace

CommandStates MenuStates(const SelectionFacts& facts, std::uint32_t edition) {
  const bool entry = facts.isEntry && !facts.isRestricted;
  const bool library = facts.isOpenLibrary;
  const bool target = facts.isLibraryTarget || facts.isFolderTarget;
  const bool holdsFiles = facts.isFolderTarget || facts.isFolderOfTarget;
  const bool buildsApplication = (edition & kEditionReportsOrForms) != 0;

  CommandStates states;
  // With neither a list nor a selection the command gets no entry. In a list, the library that the
  // list shows decides, not the selected item.
  if (facts.inList || facts.hasSelection)
    states[ID_SELECT_ALL] = facts.inList ? facts.rootIsOpenLibrary : library;
  states[ID_EDIT] = facts.isFile ? facts.isEditableFile : entry && !facts.includesProxy;
  states[ID_REGENERATE] = entry && facts.isInLibraryList;
  Set(states, {ID_SEARCH, ID_COPY, ID_MOVE, ID_EXPORT, ID_PRINT}, entry);

  // A library that a target lists cannot be deleted; the entry's own menu keeps those under source control.
  const bool deletableLibrary = library && !facts.isInLibraryList;
  states[ID_LIBRARY_PROPERTIES] = library;
  states[ID_DELETE_LIBRARY] = deletableLibrary;
  Set(states, {ID_OPTIMIZE, ID_BUILD_RUNTIME_LIBRARY}, library && !facts.severalLibraries);
  states[ID_PRINT_DIRECTORY] = facts.isLibrary && !facts.severalLibraries && facts.isInLibraryList;
  // Import from a list goes into the library that it shows, whatever is selected there.
  states[ID_IMPORT] = library || holdsFiles || (facts.inList && facts.rootIsOpenLibrary);
  states[ID_IMPORT_FOLDER] = holdsFiles;

  // In the editions for reports or forms these are enabled even with nothing selected, to match
  // `Build`, which ignores the selection there.
  Set(states, {ID_INCREMENTAL_BUILD, ID_FULL_BUILD}, buildsApplication || target);
  states[ID_MIGRATE] = buildsApplication || facts.isLibraryTarget;
  states[ID_SEARCH_TARGET] = facts.isLibraryTarget;
  Set(states, {ID_DEPLOY, ID_DEBUG, ID_RUN}, target);

  states[ID_ENTRY_PROPERTIES] = entry || library || facts.isTarget || facts.isWorkspace || facts.isFile;
  // An entry under source control and a library that a target lists are both left out, while files
  // and folders need only be selected.
  states[ID_DELETE] = facts.hasSelection && ((entry && !facts.isControlledEntry) || deletableLibrary ||
                                             facts.isFile || facts.isFolder);
  states[ID_RENAME] = facts.isFile || facts.isFolder;
  states[ID_MOST_RECENT_OBJECT] = true;
  return states;
}

CommandStates ToolbarStates(const SelectionFacts& facts) {
  const bool entryOrLibrary = facts.isEntry || facts.isOpenLibrary;
  return {{ID_PRINT_SELECTION, facts.isEntry || facts.isLibrary},
          {ID_PROPERTIES, facts.hasSelection && entryOrLibrary},
          {ID_SELECT_ALL, facts.inList && entryOrLibrary},
          {ID_MOST_RECENT_OBJECT, true}};
}

CommandStates SourceControlStates(const SelectionFacts& facts, const SourceControlFacts& scc) {
  CommandStates states;
  // Out of scope, the state still makes a difference. After RefreshEnded the status cache can be
  // backed up and the advanced options get no entry; in an unusable state both are gray. Idle with
  // a selection outside the libraries and targets is treated like RefreshEnded.
  if (!IsInScope(facts, scc)) {
    EnableOnly(states, {});
    Set(states, {ID_SCC_PROPERTIES, ID_RUN_SCC_TOOL}, false);
    states[ID_BACKUP_SCC_STATUS_CACHE] = !IsUnusable(scc.state);
    if (IsUnusable(scc.state)) states[ID_SCC_ADVANCED_OPTIONS] = false;
    return states;
  }

  states[ID_RUN_SCC_TOOL] = scc.providerName && Offers(scc, SccSession::kRunScc);
  states[ID_SCC_PROPERTIES] = scc.providerName && Offers(scc, SccSession::kProperties) &&
                              (facts.isInLibraryList || facts.isDeployedFile || facts.isOpenTarget);
  states[ID_SCC_ADVANCED_OPTIONS] = scc.hasAdvancedOptions;
  states[ID_ADD_REPOSITORY_OBJECTS] = Offers(scc, SccSession::kAddFromScc);
  states[ID_BACKUP_SCC_STATUS_CACHE] = false;
  // Has to come last: it enables the cache backup for a workspace and disables the properties of
  // an open library, both of which were set above.
  SetByItem(states, facts, scc);
  return states;
}

std::map<UINT, std::string> SourceControlLabels(const SelectionFacts& facts, const SourceControlFacts& scc) {
  std::map<UINT, std::string> labels;
  // Cannot clash with the provider's labels below, because those need the Idle state, which is
  // never unusable.
  if (IsUnusable(scc.state)) labels[ID_RUN_SCC_TOOL] = labels[ID_SCC_PROPERTIES] = LoadText(IDS_NO_SCC_TOOL);
  if (!IsInScope(facts, scc) || !scc.providerName) return labels;

  if (Offers(scc, SccSession::kRunScc))
    labels[ID_RUN_SCC_TOOL] = FormatText(IDS_RUN_PROVIDER, *scc.providerName);
  if (Offers(scc, SccSession::kProperties))
    labels[ID_SCC_PROPERTIES] = FormatText(IDS_PROVIDER_PROPERTIES, *scc.providerName);
  return labels;
}
