/*
 * Recompiles the selected entries one after another in the compile mode of their target's run
 * time. View_OnRegenerate settles the environment and hands the selection to Regeneration, whose
 * Run prepares the compiler, calls Regenerate for each entry and restores the run time's mode. How
 * failures reach the user depends on the edition: shown entry by entry, collected for the end of a
 * batch, or put as a question whether to go on. Run and its helpers share the pending flags, the
 * stop flag and the last outcome.
 */
#include "painter/commands/regenerate.h"

#include "api/item_records.h"
#include "base/controls.h"
#include "base/host_string.h"
#include "base/kinds.h"
#include "base/library_list.h"
#include "base/messages.h"
#include "base/scope_guards.h"
#include "framework/item_kinds.h"
#include "library/output_pane.h"
#include "library/transfer/entry_compile.h"
#include "painter/environment_scope.h"
#include "painter/pane/selection.h"
#include "painter/pane/target_choice.h"
#include "platform/compiler.h"
#include "platform/system_services.h"
#include "platform/vm_runtime.h"
#include "resources/library/library_ids.h"
#include "resources/painter/library_command_ids.h"

namespace {

/// The run time lets go of unused objects after this many items.
constexpr int kItemsBetweenReleases = 25;
constexpr char kRegenerateTitle[] = "Rengerate";

// None means that the entry was given up at the inheritance check, and it does not overwrite the
// last outcome. Success also stands for failures already reported through the compiler's messages,
// so that no question follows them.
enum class Outcome { None, Success, Failure };

// Holds the state of a single run. The flags are never reset, so a new object is needed for each
// run.
class Regeneration {
 public:
  Regeneration(CUB_View& pane, IUB_Environment& environment)
      : pane_(pane),
        environment_(environment),
        workspaceEdition_(environment.IsEdition(kEditionWorkspace)),
        batch_(!workspaceEdition_ && pane.state().BatchCompileMessages) {
    if (workspaceEdition_) output_ = DefaultOutputPane(environment);
  }

  void Run(const std::vector<ItemPtr>& items) {
    const StringPtr title = UB_MakeString(LoadText(IDS_REGENERATE_TAB));
    // Only a section that this run opened is closed at the end; one that was open before stays
    // open for whoever began it.
    bool began = false;
    if (output_ && !FetchValue(output_, &IUB_OutputPane::IsSectionOpen))
      began = SUCCEEDED(output_->BeginSection(title.get(), UB_MakeString("").get()));
    {
      const WaitCursor wait;
      Runtime* runtime = environment_.runtime;
      // The previous mode is kept and set again after the loop. A stopped run leaves the loop by
      // break and not by return, so it gets there too.
      const RuntimeMode mode = vm_RtSetMode(runtime, RuntimeMode::Compile);
      environment_.compiler->errorsInRun = 0;
      cmp_ClearErrors(environment_.compiler);
      int counted = 0;
      for (const ItemPtr& item : items) {
        if (stop_) break;
        // All items count here, entries or not. With a limit of 25, the release comes before the
        // 26th item, then before the 52nd.
        if (++counted > kItemsBetweenReleases) {
          counted = 0;
          vm_RtReleaseUnused(runtime);
        }
        if (Lib_IsEntryItem(item.get())) Regenerate(item.get(), title.get());
      }
      // In a batch the messages of all entries are shown together, once. A single error is enough
      // to choose the error display over the one for warnings.
      if (batch_ && (errorsPending_ || warningsPending_)) {
        ResetStatus(&environment_);
        (errorsPending_ ? sys_ShowCompileErrors : sys_ShowCompileErrorsEx)(&environment_,
                                                                           pane_.state().painterWindow);
        cmp_ClearErrors(environment_.compiler);
      }
      vm_RtSetMode(runtime, mode);
      vm_RtReleaseUnused(runtime);
    }
    ResetStatus(&environment_);
    EndPainterCommand(&environment_, pane_.state().painterWindow);
    // Goes by the last recorded outcome alone, not by whether every entry succeeded.
    if (last_ == Outcome::Success) pane_.painter().RefreshPanes(PaneSet::Lists);
    if (began) output_->EndSection();
  }

 private:
  void Regenerate(IUB_Item* item, IUB_StringObject* title) {
    const UtilEntryPtr record = View_RefreshItemChain(pane_, item);
    Lib_StatusText(&environment_, *record, IDS_STATUS_REGENERATING_ENTRY);
    const std::string_view full = TextOf(record->name);
    const std::size_t dot = FindChar(full, '.');
    const std::string name(full.substr(0, dot == kNotFound ? full.size() : dot));
    if (output_ && !FetchValue(output_, &IUB_OutputPane::IsStopRequested))
      output_->AddLine(title, UB_MakeString(LoadText(IDS_REGENERATING_OBJECT) + name).get());
    UpdateWindow(environment_.frameWindow);
    // A browser object, or an entry without a library record, has only its own path to name the
    // library.
    const std::string library(record->kind == EntryKind::BrowserObject || !record->libraryRecord
                                  ? TextOf(record->path)
                                  : TextOf(record->libraryRecord->path));
    // Keeps the dot and the three characters of the type code: in "orders.srw" the dot is at 6, so
    // 10 characters are taken and anything behind them is dropped.
    const std::string objectName(full.substr(0, dot == kNotFound ? full.size() : dot + 4));
    const KindInfo* kind = KindOfObjectName(objectName);

    // The general text; Compile puts a more exact one in its place through the reference when it
    // knows the reason.
    UINT failure = IDS_REGENERATE_FAILED;
    Outcome outcome = Outcome::Success;
    // Recordpanes are regenerated by their own call, where only an answer of 1 is success. Kinds
    // that are not compiled succeed with nothing done, and a name of unknown kind still goes to
    // Compile.
    if (kind && kind->entryKind == EntryKind::Recordpane) {
      outcome = KL_DlgRegenRP(nullptr, environment_.runtime, library.c_str(), objectName.c_str()) == 1
                    ? Outcome::Success
                    : Outcome::Failure;
    } else if (kind && !kind->isCompiled) {
      outcome = Outcome::Success;
    } else {
      outcome = Compile(library, objectName, failure);
    }
    // Any answer but Yes sets the stop flag, which Run reads before it takes the next item.
    if (outcome == Outcome::Failure &&
        Lib_MessageBox(pane_.state().painterWindow, failure, kQuestion) != IDYES) {
      stop_ = true;
    }
    if (outcome != Outcome::None) last_ = outcome;
    if (output_) output_->ShowPane();
  }

  /// Reports a failure in the way of the edition; the outcome is that of the entry.
  Outcome Report(CompilerMessage message, const std::string& library, const std::string& name, UINT text,
                 UINT& failure) {
    // With a message list in use, the failure becomes a compiler message: a batch keeps it for the
    // end, the workspace edition shows and clears it at once. Otherwise the text goes back to
    // Regenerate for its question.
    if (batch_ || workspaceEdition_) {
      cmp_AddMessage(environment_.compiler, message, library.c_str(), name.c_str());
      if (batch_) {
        errorsPending_ = true;
      } else {
        sys_ShowCompileErrors(&environment_, pane_.state().painterWindow);
        cmp_ClearErrors(environment_.compiler);
      }
      return Outcome::Success;
    }
    failure = text;
    return Outcome::Failure;
  }

  // Checks first whether the entry is open in a painter, then the library list, then the
  // inheritance, and compiles only after all three. The `failure` text matters only when the
  // result is Failure.
  Outcome Compile(const std::string& library, const std::string& name, UINT& failure) {
    Runtime* runtime = environment_.runtime;
    const LoadedObjectId loaded = vm_FindLoadedObject(runtime, library.c_str(), name.c_str());
    if (loaded != kObjectNotLoaded && vm_IsObjectOpenInPainter(runtime, loaded))
      return Report(CompilerMessage::OpenInPainter, library, name, IDS_REGENERATE_OPEN_ENTRY, failure);
    if (!Lib_IsInLibraryList(environment_, library))
      return Report(CompilerMessage::NotInLibraryList, library, name, IDS_REGENERATE_NOT_IN_LIST, failure);

    const HWND frame = environment_.frameWindow;
    // An unsound ancestor ends the work on this entry. Orphaned items can be repaired if the user
    // agrees, and the compile then goes on.
    switch (vm_CheckInheritance(runtime, library.c_str(), name.c_str(), TRUE)) {
      case InheritanceState::AncestorUnsound:
        MessageBoxA(frame, LoadText(IDS_INHERITANCE_UNSOUND).c_str(), "Warning", MB_OK);
        return Outcome::None;
      case InheritanceState::OrphanedItems:
        if (MessageBoxA(frame,
                        Format(LoadText(IDS_INHERITANCE_REPAIR), name.substr(0, name.find('.'))).c_str(),
                        "Warning", MB_OKCANCEL) != IDOK)
          return Outcome::None;
        vm_RepairInheritance(runtime, library.c_str(), name.c_str());
        break;
      default: break;
    }
    Compiler* compiler = environment_.compiler;
    // A batch does not clear messages between entries, so only the difference tells whether this
    // compile reported anything: 3 before and 3 after a failed compile means it was silent.
    const std::uint32_t before = compiler->messageCount;
    const bool compiled = vm_CompileLibEntry(runtime, library.c_str(), name.c_str(), 0) != 0;
    const bool showWarnings = (compiler->settings & Compiler::kShowWarnings) != 0;
    if (batch_ || workspaceEdition_) {
      // A compile that fails without a message of its own is reported all the same.
      if (!compiled && compiler->messageCount == before)
        cmp_AddMessage(compiler, CompilerMessage::FailedSilently, library.c_str(), name.c_str());
      if (batch_) {
        // Collected with |=, so that a later entry that compiles does not erase an earlier
        // failure.
        errorsPending_ |= !compiled;
        warningsPending_ |= compiled && showWarnings;
        return Outcome::Success;
      }
      if (!compiled || (showWarnings && compiler->messageCount > 0))
        (compiled ? sys_ShowCompileErrorsEx : sys_ShowCompileErrors)(&environment_,
                                                                     pane_.state().painterWindow);
      cmp_ClearErrors(compiler);
      return Outcome::Success;
    }
    if (!compiled && compiler->messageCount > 0)
      sys_ShowCompileErrors(&environment_, pane_.state().painterWindow);
    // A failure without any message is put down to input or output. The count has to be read
    // before the messages are cleared below.
    if (!compiled && compiler->messageCount == 0) failure = IDS_REGENERATE_IO_ERROR;
    if (compiled && showWarnings && compiler->messageCount > 0)
      sys_ShowCompileErrorsEx(&environment_, pane_.state().painterWindow);
    cmp_ClearErrors(compiler);
    return compiled ? Outcome::Success : Outcome::Failure;
  }

  CUB_View& pane_;
  IUB_Environment& environment_;
  // Must stay declared before batch_, whose initial value is computed from it; members are
  // initialized in order of declaration.
  const bool workspaceEdition_;
  const bool batch_;
  // Null outside the workspace edition, so each use tests it first.
  UB_InterfacePtr<IUB_OutputPane> output_;
  bool errorsPending_ = false;
  bool warningsPending_ = false;
  bool stop_ = false;
  Outcome last_ = Outcome::None;
};

}  // namespace

void View_OnRegenerate(CUB_View& pane) {
  IUB_Environment* environment = pane.state().environment;
  std::string url;
  if (View_CurrentWorkspace(pane)) {
    const ItemPtr first = View_GetFirstSelected(pane);
    if (!first) return;
    // The first selected item decides the target for the whole selection. Its address is noted
    // before the run, so that the pane can return to it afterwards.
    environment = View_SelectTarget(pane, first.get(), kRegenerateTitle);
    url = UrlOf(first.get());
  }
  // Run uses the run time and the compiler without testing them. The message takes the pane's own
  // environment, since the chosen one may be null here.
  if (!environment || !environment->runtime || !environment->compiler) {
    ShowMessage(pane.state().environment, pane.state().painterWindow, LoadText(IDS_LIBRARY), kWarning,
                IDS_WORKSPACE_REQUIRED);
    return;
  }
  // Lasts to the end of the function, so the navigation after the run still happens within the
  // target's environment.
  const EnvironmentScope inTarget(pane.painter(), *environment);
  Regeneration(pane, *environment).Run(View_SelectedItems(pane));
  if (!url.empty()) View_NavigateTo(pane, url);
}
