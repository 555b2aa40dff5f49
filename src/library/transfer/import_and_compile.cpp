/*
 * Takes a list of file records through a row of passes, each of which handles the whole list
 * before the next begins, so an entry may use types from a file further down.
 * `Lib_ImportAndCompile` builds an `ImportRun`, which wraps each record in an `Item` and counts
 * the passes it completes. A failure puts a message on the record and keeps it out of later
 * passes. Guards set up in `Run` hold the status display, the compiler's message settings and the
 * run time's mode until the passes, the report and a rebuild, if one is wanted, are over.
 */
#include "library/transfer/import_and_compile.h"

#include <algorithm>
#include <span>

#include "api/painter_state.h"
#include "api/scc_session.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/pool.h"
#include "base/scc_access.h"
#include "base/scope_guards.h"
#include "library/output_pane.h"
#include "library/source_control_log.h"
#include "library/transfer/entry_import.h"
#include "platform/compiler.h"
#include "platform/vm_runtime.h"
#include "resources/library/library_ids.h"

namespace {

struct Pass {
  ImportPass mode;
  UINT progressId;
  UINT failureId;
};

// The order is part of the logic: the index of a pass is the number of passes an item must have
// behind it to enter. Batch mode takes only the first `kBatchPassCount`, so the full compile has
// to stay last.
constexpr Pass kPasses[] = {
    {ImportPass::ImportAndDeclare, IDS_STATUS_IMPORTING_ENTRY, IDS_IMPORT_PASS_1_FAILED},
    {ImportPass::Declare, IDS_STATUS_COMPILING_TYPES, IDS_IMPORT_PASS_2_FAILED},
    {ImportPass::Compile, IDS_STATUS_REGENERATING_ENTRY, IDS_IMPORT_PASS_3_FAILED},
};

/// The batch interface leaves the full compile to its rebuild.
constexpr std::size_t kBatchPassCount = 2;

// `isStored` is kept apart from `passesDone` because an entry can reach its library and still fail
// to compile. It then has no pass to its credit, yet satisfies a run whose compile is judged by a
// rebuild.
struct Item {
  SccFileRecord* record;
  bool isStored = false;
  std::size_t passesDone = 0;

  bool isSelected() const { return record->flags & SccFileRecord::kImport; }
};

constexpr char kReportHeader[] =
    "         IMPORT and COMPILE Results.                   PASS 1    PASS 2    PASS 3";

// The number of passes done picks the row: with 1 done, the first cell says OK, the second FAILED
// and the third N/A. A selected record that came with a message never ran and shows as FAILED in
// the first cell.
std::string_view ReportCells(const Item& item, std::size_t passCount) {
  constexpr std::string_view kByPassesDone[] = {
      "FAILED      N/A       N/A",
      "  OK      FAILED      N/A",
      "  OK        OK      FAILED",
      "  OK        OK        OK",
  };
  if (!item.isSelected()) return "  N/A       N/A        N/A";
  // Two passes are all there is in batch mode, so the third cell stays blank. Without this case,
  // index 2 of the table would report a failure of a pass that was never due.
  if (item.passesDone == kBatchPassCount && passCount == kBatchPassCount) return "  OK        OK      ";
  return kByPassesDone[item.passesDone];
}

std::string ReportRow(const Item& item, std::size_t passCount) {
  constexpr std::size_t kPathWidth = 50;
  constexpr std::size_t kGapAfterLongPath = 3;
  std::string path(TextOf(item.record->localPath));
  // A path of 20 characters gets 30 blanks, so the cells start at the same column for all paths
  // below 50. A longer one is not cut but pushes its cells to the right. The test also keeps the
  // unsigned subtraction from wrapping.
  path.append(path.size() < kPathWidth ? kPathWidth - path.size() : kGapAfterLongPath, ' ');
  return "     " + path.append(ReportCells(item, passCount));
}

/// What the environment shows, and source control holds back, while the user waits for an import.
class InteractiveRun : ScopeGuard {
 public:
  explicit InteractiveRun(IUB_Environment& environment)
      : environment_(environment), noRefresh_(SourceControlOf(environment.services).get()) {
    sys_SetBuildInProgress(&environment_, TRUE);
  }

  ~InteractiveRun() {
    sys_SetBuildInProgress(&environment_, FALSE);
    ResetStatus(&environment_);
  }

 private:
  IUB_Environment& environment_;
  // Released after the destructor's body has run, so the refresh stays held until the build flag
  // and the status are reset.
  SccRefreshHold noRefresh_;
};

// Puts the run time into compile mode for a scope and then back into the mode it had. Without a
// run time every step does nothing.
class CompileMode : ScopeGuard {
 public:
  explicit CompileMode(Runtime* runtime) : runtime_(runtime), previous_(Set(RuntimeMode::Compile)) {}
  ~CompileMode() { Set(previous_); }

  /// Has the run time drop what it has loaded so far.
  void Restart() {
    Set(previous_);
    previous_ = Set(RuntimeMode::Compile);
  }

 private:
  RuntimeMode Set(RuntimeMode mode) const { return runtime_ ? vm_RtSetMode(runtime_, mode) : mode; }

  // Must stay ahead of `previous_`, whose initializer calls `Set` and so reads this pointer.
  Runtime* runtime_;
  RuntimeMode previous_;
};

/// For the length of an import, the compiler reports the kinds of message that the options of the record's
/// painter state block ask for; without a block it keeps its settings.
class MessageOptions : ScopeGuard {
 public:
  explicit MessageOptions(const IUB_Environment& environment)
      : compiler_(environment.painterState ? environment.compiler : nullptr),
        previous_(compiler_ ? compiler_->settings : 0) {
    if (!compiler_) return;
    const PainterStateBlock& options = *environment.painterState;
    // Both bits are cleared first, then set again for each kind that is switched off; the
    // compiler's other settings pass through unchanged.
    std::uint32_t settings = previous_ & ~(Compiler::kNoInformationMessages | Compiler::kNoObsoleteMessages);
    if (!options.InformationMessages) settings |= Compiler::kNoInformationMessages;
    if (!options.ObsoleteMessages) settings |= Compiler::kNoObsoleteMessages;
    compiler_->settings = settings;
  }
  ~MessageOptions() {
    if (compiler_) compiler_->settings = previous_;
  }

 private:
  Compiler* compiler_;
  std::uint32_t previous_;
};

// Serves a single `Run`: the items keep their counts, so a second one would find `passesDone`
// above zero and skip them. The items point to the caller's records, which must outlive the run.
class ImportRun {
 public:
  ImportRun(IUB_Environment& environment, VmHash* changedLibraries, HWND owner, const VmList* records)
      : environment_(environment), changedLibraries_(changedLibraries), owner_(owner) {
    const auto settings = Scc_GetManager(environment.services);
    isBatch_ = FetchValue(settings, &ISccSettings::GetBatchMode);
    logsDetails_ = FetchValue(settings, &ISccSettings::GetLogLevel) >= static_cast<int>(LogLevel::Detail);
    for (SccFileRecord* record : ListItems<SccFileRecord>(records)) {
      // Cleared on unselected records too, so that afterwards the flag speaks of this run alone.
      record->flags &= ~SccFileRecord::kSourceStored;
      items_.push_back({record});
    }
  }

  bool Run(RebuildMode rebuild) {
    // An optional, because the guard is wanted only outside batch mode but has to live until `Run`
    // returns, not just to the end of the `if`.
    std::optional<InteractiveRun> interactive;
    if (!isBatch_) interactive.emplace(environment_);
    const MessageOptions messages(environment_);
    CompileMode mode(environment_.runtime);

    for (const Pass& pass : passes()) {
      // What the run time loaded early in the first pass may be older than files stored later in
      // it. Dropping it here lets the types be declared against what the libraries hold now.
      if (pass.mode == ImportPass::Declare) mode.Restart();
      Lib_ImportPass1(pass);
    }
    if (logsDetails_) WriteReport();

    if (rebuild == RebuildMode::None)
      return AllSelected([&](const Item& item) { return item.passesDone == passes().size(); });
    // The rebuild runs first, whatever the passes gave. An entry that was stored but failed a pass
    // does not spoil the result, while one that was never stored does.
    return Rebuild(rebuild) && AllSelected([](const Item& item) { return item.isStored; });
  }

 private:
  std::span<const Pass> passes() const {
    return std::span(kPasses).first(isBatch_ ? kBatchPassCount : std::size(kPasses));
  }

  bool IsStopRequested() const { return !isBatch_ && Lib_OutputStopRequested(environment_); }

  template <class Test>
  bool AllSelected(Test test) const {
    // Unselected items count as passing, so a run with nothing selected succeeds.
    return std::ranges::all_of(items_, [&](const Item& item) { return !item.isSelected() || test(item); });
  }

  /// Any of the passes, by its mode. An item goes on to a pass only when it passed the ones before.
  void Lib_ImportPass1(const Pass& pass) {
    // Pointer arithmetic on the table: `pass` has to be a reference to an element of `kPasses`,
    // never to a copy.
    const auto passesBefore = static_cast<std::size_t>(&pass - kPasses);
    // The pass that imports keeps each library open from one of its files to the next.
    HeldLibrary held(environment_.pool, LibraryAccess::Write);
    for (Item& item : items_) {
      // The first pass is never cut short: the files are in the local project already.
      if (passesBefore > 0 && IsStopRequested()) return;
      if (!item.isSelected() || item.record->message || item.passesDone != passesBefore) continue;
      Announce(pass, TextOf(item.record->fileName));
      if (RunPass(pass, item, held))
        ++item.passesDone;
      else
        item.record->message = pass.failureId;
    }
  }

  // True only for a compiled entry. One that was stored without compiling is marked as stored, yet
  // the caller counts the pass as failed.
  bool RunPass(const Pass& pass, Item& item, HeldLibrary& held) {
    SccFileRecord& record = *item.record;
    const ImportOutcome outcome =
        RunImportPass(environment_, changedLibraries_, owner_,
                      {record.localPath, record.library, record.fileName}, pass.mode, &held);
    if (outcome != ImportOutcome::NotStored) {
      item.isStored = true;
      record.flags |= SccFileRecord::kSourceStored;
    }
    return outcome == ImportOutcome::Compiled;
  }

  void Announce(const Pass& pass, std::string_view name) const {
    if (!isBatch_) ShowStatus(&environment_, pass.progressId, std::string(WithoutExtension(name)));
    const std::string line = FormatText(pass.progressId, std::string(name));
    if (logsDetails_) WriteLog(LogLevel::Detail, PaneAction::Write, line);
    WriteLog(LogLevel::PaneOnly, PaneAction::Write, line);
  }

  void WriteReport() const {
    WriteLog(LogLevel::Detail, PaneAction::Write, kReportHeader);
    for (const Item& item : items_) {
      if (IsStopRequested()) return;
      WriteLog(LogLevel::Detail, PaneAction::Write, ReportRow(item, passes().size()));
    }
  }

  // Any mode but Incremental and Full is taken for Migrate, so None must be turned away before the
  // call, as `Run` does. A state that is neither Clean nor Errors is logged but still counts as
  // success.
  bool Rebuild(RebuildMode mode) const {
    const auto [type, name] = mode == RebuildMode::Incremental
                                  ? std::pair(RebuildType::Incremental, "INCREMENTAL")
                              : mode == RebuildMode::Full ? std::pair(RebuildType::Full, "FULL")
                                                          : std::pair(RebuildType::Migrate, "MIGRATE");
    WriteLog(isBatch_ ? LogLevel::Always : LogLevel::Normal, isBatch_ ? PaneAction::Skip : PaneAction::Write,
             Format("Calling cm_rebuild_application(CM_REBUILD_%s).", name));
    if (!environment_.runtime) return false;

    RebuildState state = RebuildState::Clean;
    cm_rebuild_application(environment_.runtime, type, nullptr, &state);
    if (state != RebuildState::Clean) Scc_LogCompileErrors(environment_);
    cmp_ClearErrors(environment_.compiler);
    return state != RebuildState::Errors;
  }

  IUB_Environment& environment_;
  VmHash* changedLibraries_;
  HWND owner_;
  bool isBatch_;
  bool logsDetails_;
  std::vector<Item> items_;
};

}  // namespace

bool Lib_ImportAndCompile(IUB_Environment& environment, VmHash* changedLibraries, HWND owner,
                          const VmList* records, RebuildMode rebuild) {
  return ImportRun(environment, changedLibraries, owner, records).Run(rebuild);
}
