/*
 * Copies or moves selected library entries into one destination library, with questions about
 * source control, overwriting and failures on the way. The commands get the destination from a
 * chooser and pass it to Lib_CopyMoveEntries, which feeds the entries one by one to a single
 * EntryTransfer. For an entry, the transfer consults source control, passes over one that is
 * already in the destination, confirms overwriting, and then picks the service that suits its
 * kind. Two flags outlast an entry: `cancelled_` stops the loop, and `changed_` decides whether
 * the views are refreshed.
 */
#include "painter/commands/copy_move_entries.h"

#include "api/item_lookup.h"
#include "api/item_records.h"
#include "base/controls.h"
#include "base/files.h"
#include "base/kinds.h"
#include "base/library_file.h"
#include "base/library_list.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/scc_access.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "base/workspace_targets.h"
#include "library/checkout_guard.h"
#include "library/entry_records.h"
#include "library/operations/object_transfer.h"
#include "painter/commands/refresh_views.h"
#include "painter/environment_scope.h"
#include "painter/pane/selection.h"
#include "painter/pane/target_choice.h"
#include "platform/vm_dialogs.h"
#include "platform/vm_paths.h"
#include "platform/vm_runtime.h"
#include "resources/painter/library_command_ids.h"

namespace {

// The library record's path comes first. The entry's own path stands in when there is no record,
// or when the record's path is null or empty.
std::string LibraryOf(const UtilEntry& entry) {
  const char* library = entry.libraryRecord ? entry.libraryRecord->path : nullptr;
  return std::string(library && *library ? library : TextOf(entry.path));
}

/// The kind under which the library services move all entries of the object together: a Recordpane goes
/// with its source and binary data as a report does.
ObjectKind TransferKindOf(const KindInfo& kind) {
  return kind.entryKind == EntryKind::Recordpane ? ObjectKind::Report : kind.objectKind;
}

/// The target whose library list holds the library; the last of those with several libraries wins.
IUB_Environment* TargetOfLibrary(IUB_Workspace* workspace, const std::string& library) {
  IUB_Environment* chosen = nullptr;
  for (const TargetPtr& target : TargetsOf(workspace)) {
    const std::vector<std::string> libraries = LibrariesOf(target.get());
    if (std::ranges::none_of(libraries, [&](const std::string& each) { return EqualsNoCase(each, library); }))
      continue;
    chosen = UB_QueryHostObject(target.get());
    // A target with this library alone ends the search, while other matches are replaced by later
    // ones. If three targets list {x, y}, {x} and {x, z}, library x gives the second; without that
    // one it gives the third. No match gives null.
    if (libraries.size() == 1) break;
  }
  return chosen;
}

}  // namespace

bool Lib_ConfirmOverwriteEntry(Pool* pool, HWND owner, const std::string& library,
                               const std::string& entryName) {
  const LibraryFile file(pool, library);
  // A library that cannot be opened gives true without a question, just like one that lacks the
  // entry.
  if (!file || !file.Has(entryName)) return true;
  // "w_main.win" is shown as "w_main". A name without a dot is shown whole, since substr then runs
  // to the end.
  const std::string name = entryName.substr(0, entryName.find('.'));
  const std::string text = Format(LoadText(IDS_ENTRY_EXISTS_IN_DESTINATION), library, name, library, name);
  return MessageBoxA(owner, text.c_str(), LoadText(IDS_OPERATION_COPY_ENTRY).c_str(), MB_YESNO) == IDYES;
}

EntryTransfer::EntryTransfer(CUB_View& pane, std::string destination, bool isMove)
    : pane_(pane), destination_(std::move(destination)), isMove_(isMove) {
  // Uses the member, because the parameter of the same value has already been moved from. The
  // result matters only for entries that go through the class services; without a matching target
  // the pane's own environment serves.
  classEnvironment_ = TargetOfLibrary(View_CurrentWorkspace(pane).get(), destination_);
  if (!classEnvironment_) classEnvironment_ = pane.state().environment;
}

// Skip leaves out this entry, while `cancelled_` separately decides whether the remaining ones are
// still tried. Without an environment, a workspace edition or source control, the entry passes
// with no question.
EntryTransfer::Gate EntryTransfer::SourceControlGate(IUB_Item* item, const std::string& source,
                                                     const std::string& objectName) {
  IUB_Environment* environment = sys_GetEnvironment();
  if (!environment || !environment->IsEdition(kEditionWorkspace)) return Gate::Passes;
  const auto workspace = View_GetWorkspace(pane_);
  if (!workspace) {
    // In the workspace edition a missing workspace ends the whole transfer, not just this entry.
    cancelled_ = true;
    return Gate::Skip;
  }
  const auto sourceControl = SourceControlOf(workspace.get());
  if (!sourceControl) return Gate::Passes;
  const SccStatus status = UB_QueryItemFileStatus(&pane_.painter(), sourceControl.get(), item).status;
  const bool isControlled = Scc_StatusCodes(status) != SccStatusCode::NotUsable;
  const HWND frame = pane_.state().environment->frameWindow;
  const std::string name = objectName.substr(0, objectName.find('.'));
  int answer = 0;
  // A controlled entry is not moved, nor copied within its folder, whatever the answer. Copying
  // one from c:\app\one to c:\app\two compares c:\app with itself and asks; Yes skips the entry
  // and goes on with the rest. A copy to another folder takes the guard's branch instead.
  if (isControlled && (isMove_ || EqualsNoCase(FolderOf(source), FolderOf(destination_)))) {
    const UINT textId = isMove_ ? IDS_SCC_ENTRY_NOT_MOVABLE : IDS_SCC_ENTRY_SAME_FOLDER;
    answer = MessageBoxA(frame, Format(LoadText(textId), name).c_str(), WindowText(frame).c_str(),
                         MB_YESNO | MB_ICONEXCLAMATION);
  } else {
    const EntryChange change{UINT(isMove_ ? IDS_OPERATION_MOVE_ENTRY : IDS_OPERATION_COPY_ENTRY), isMove_,
                             true};
    const GuardDecision decision = Scc_GuardEntryChange(
        *pane_.state().environment, pane_.state().painterWindow, change, destination_, objectName);
    if (decision == GuardDecision::Allowed) return Gate::Passes;
    // The decision is compared as if it were a message box answer, so the values of GuardDecision
    // must keep matching those codes. The one equal to IDYES skips this entry alone, and another
    // one cancels the rest.
    answer = static_cast<int>(decision);
  }
  if (answer != IDYES) cancelled_ = true;
  return Gate::Skip;
}

bool EntryTransfer::Lib_CopyMoveRecordpaneEntry(const std::string& source, const std::string& name) {
  PainterStateBlock& state = pane_.state();
  // The overwrite question needs the full name with its type code, while the transfer below takes
  // the bare name and the object kind.
  const std::string compiled = name + '.' + std::string(FindKind(EntryKind::Recordpane)->typeCode);
  if (!Lib_ConfirmOverwriteEntry(state.pool, state.painterWindow, destination_, compiled)) return true;
  const auto transfer = isMove_ ? KL_ObjectMove : KL_ObjectCopy;
  return transfer(state.environment, state.painterWindow, name.c_str(), source.c_str(), destination_.c_str(),
                  ObjectKind::Report) == TransferResult::Done;
}

// Parts are numbered from 1: for w_main they are "w_main@1", "w_main@2" and so on. The first
// missing number ends the run with success, so a part after a gap is not transferred.
bool EntryTransfer::CopyCompanions(const std::string& source, const std::string& window) {
  PainterStateBlock& state = pane_.state();
  const std::string recordpane(FindKind(EntryKind::Recordpane)->typeCode);
  for (int part = 1; !cancelled_; ++part) {
    const std::string name = Format("%s@%d", window, part);
    {
      // The inner scope destroys this object before the transfer works on the same library.
      const LibraryFile library(state.pool, source);
      if (!library) return false;
      if (library.Lacks(name + '.' + recordpane)) return true;
    }
    if (!Lib_CopyMoveRecordpaneEntry(source, name)) return false;
  }
  return true;
}

// False covers more than failure: also an entry held back by source control, one already in the
// destination, and a declined overwrite. Callers learn from `cancelled()` whether to stop.
bool EntryTransfer::Lib_CopyMoveEntry(IUB_Item* item, bool showFailures) {
  PainterStateBlock& state = pane_.state();
  const UtilEntryPtr record = View_RefreshItemChain(pane_, item);
  const std::string_view fullName = TextOf(record->name);
  const KindInfo* kind = KindOfObjectName(fullName);
  const std::size_t dot = FindChar(fullName, '.');
  // An unknown kind or a name without a dot ends here without a message, and both flags stay as
  // they are.
  if (!kind || dot == kNotFound) return false;
  Lib_StatusText(state.environment, *record, isMove_ ? IDS_STATUS_MOVING_ENTRY : IDS_STATUS_COPYING_ENTRY);
  const std::string name(fullName.substr(0, dot));
  const std::string objectName = name + '.' + std::string(kind->typeCode);
  const std::string source = LibraryOf(*record);

  if (SourceControlGate(item, source, objectName) == Gate::Skip) return false;
  // An entry that stays where it is needs neither a question nor a copy.
  if (IsSameFile(source, destination_)) return false;

  UINT failureId = isMove_ ? IDS_MOVE_ENTRY_FAILED : IDS_COPY_ENTRY_FAILED;
  bool done = false;
  bool declined = false;
  const ApplicationRecord* application = state.environment->currentApplication;
  // The current application is not moved away from under the environment. Both its name and its
  // library must match, ignoring case; an application of the same name in another library takes
  // the usual path. `done` stays false, so the question below appears with this special text.
  if (isMove_ && kind->entryKind == EntryKind::Application && application &&
      EqualsNoCase(TextOf(application->name), name) && EqualsNoCase(TextOf(application->library), source)) {
    failureId = IDS_MOVE_CURRENT_APPLICATION;
  } else if (IsStoredAsEntries(kind->entryKind)) {
    // The destination is searched for the name under which this kind is stored: with the type code
    // if compiled, else with the source extension.
    const std::string asked = kind->isCompiled ? objectName : name + '.' + std::string(kind->sourceExtension);
    declined = !Lib_ConfirmOverwriteEntry(state.pool, state.painterWindow, destination_, asked);
    const auto transfer = isMove_ ? KL_ObjectMove : KL_ObjectCopy;
    done = !declined && transfer(state.environment, state.painterWindow, name.c_str(), source.c_str(),
                                 destination_.c_str(), TransferKindOf(*kind)) == TransferResult::Done;
  } else {
    declined = !Lib_ConfirmOverwriteEntry(state.pool, state.painterWindow, destination_, objectName);
    if (!declined) {
      IUB_Environment* target = classEnvironment_;
      // The class services need a runtime. Returning here avoids a second question, as the user
      // has just been told the reason.
      if (!target || !target->runtime) {
        ShowMessage(state.environment, state.painterWindow, LoadText(IDS_LIBRARY), kWarning,
                    IDS_WORKSPACE_REQUIRED);
        return false;
      }
      const auto transfer = isMove_ ? vm_ClassEntryMove : vm_ClassEntryCopy;
      done = transfer(target->runtime, objectName.c_str(), source.c_str(), destination_.c_str()) == 1;
    }
  }
  // Outside the workspace edition a window counts as whole only with its numbered parts. They
  // follow once the window itself is through, so a failing part makes the entry count as failed
  // although the window has already been transferred.
  if (done && kind->entryKind == EntryKind::Window &&
      !pane_.painter().environment().IsEdition(kEditionWorkspace) && !CopyCompanions(source, name)) {
    done = false;
  }
  if (done) changed_ = true;
  // A declined overwrite was the user's choice and raises no question. After a real failure an
  // answer other than Yes cancels the remaining entries; with `showFailures` false the failure is
  // reported through the return value alone.
  if (!done && !declined && showFailures &&
      Lib_MessageBox(state.painterWindow, failureId, kQuestionDefaultNo) != IDYES)
    cancelled_ = true;
  return done;
}

void Lib_CopyMoveEntries(CUB_View& pane, const std::string& destination, bool isMove) {
  EntryTransfer transfer(pane, destination, isMove);
  {
    const WaitCursor wait;
    for (const ItemPtr& item : View_SelectedItems(pane)) {
      // Tested before the next entry, and nothing is rolled back. If the third of five entries
      // fails and the user stops, the first two stay transferred, the last two are untouched, and
      // the views are still refreshed.
      if (transfer.cancelled()) break;
      if (Lib_IsEntryItem(item.get())) transfer.Lib_CopyMoveEntry(item.get());
    }
  }
  if (transfer.changed()) View_RefreshAllViews(pane);
  ResetStatus(pane.state().environment);
}

namespace {

/// The chooser may give a name back as it was typed: one in the folder that the chooser opened on. Where the
/// name cannot be made plain, the one found from that folder still names the library.
std::string ChosenLibrary(std::string_view folder, std::string_view chosen) {
  const std::string found = PathFrom(folder, chosen);
  const std::string plain = FullPath(found);
  return plain.empty() ? found : plain;
}

void View_OnCopyMove(CUB_View& pane, bool isMove) {
  PainterStateBlock& state = pane.state();
  const ItemPtr first = View_GetFirstSelected(pane);
  // Taken before the transfer, because refreshing the views may change what is selected. The pane
  // returns to this item at the end, also when the chooser was cancelled.
  const std::string url = first ? UrlOf(first.get()) : std::string();
  const auto workspace = View_CurrentWorkspace(pane);
  // With a workspace open, the chooser runs in the environment of its current target, which may
  // differ from the pane's. Without a runtime there, the command ends before asking for a library.
  IUB_Environment* environment = workspace ? UB_CurrentTargetEnvironment(workspace.get()) : state.environment;
  if (!environment || !environment->runtime) {
    ShowMessage(state.environment, state.painterWindow, LoadText(IDS_LIBRARY), kWarning,
                IDS_WORKSPACE_REQUIRED);
    return;
  }
  {
    const EnvironmentScope inTarget(pane.painter(), *environment);
    const std::string start = CurrentLibrary(environment);
    std::string path = start;
    // The buffer carries the current library in and the choice out. Padding it with zeros gives
    // the chooser the full MAX_PATH characters to write to.
    path.resize(MAX_PATH, '\0');
    const UINT flags =
        kChooseKeepDirectory | kChooseExisting | kChooseDestination | (isMove ? UINT(kChooseForMove) : 0u);
    if (vm_ChooseFile(environment, state.painterWindow, ChosenFile::Library, path.data(), MAX_PATH, flags)) {
      const std::string library = ChosenLibrary(FolderOf(start), FieldText(path));
      // A chosen path may lead to something other than a library, so its kind is checked before an
      // entry is touched.
      if (vm_PathKind(state.pool, library.c_str()) == VmPathKind::Library)
        Lib_CopyMoveEntries(pane, library, isMove);
      else
        ShowMessage(environment, state.painterWindow, LoadText(IDS_LIBRARY), kWarning, IDS_NOT_A_LIBRARY);
    }
    // Runs after a transfer, a refused path and a cancelled chooser alike, while `inTarget` is
    // still in force.
    EndPainterCommand(environment, state.painterWindow);
  }
  if (!url.empty()) View_NavigateTo(pane, url);
}

}  // namespace

void View_OnCopy(CUB_View& pane) { View_OnCopyMove(pane, false); }
void View_OnMove(CUB_View& pane) { View_OnCopyMove(pane, true); }
