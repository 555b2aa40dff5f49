#include "browsers/regenerate.h"

#include "base/library_file.h"
#include "base/library_list.h"
#include "base/messages.h"
#include "base/scope_guards.h"
#include "base/string_table.h"
#include "base/text.h"
#include "browsers/browse_pages.h"
#include "browsers/multi_tree.h"
#include "library/transfer/entry_compile.h"
#include "platform/compiler.h"
#include "platform/system_services.h"
#include "platform/vm_runtime.h"
#include "resources/browsers/browser_ids.h"
#include "resources/library/library_ids.h"
#include "resources/painter/library_command_ids.h"

namespace {

/// The run time lets go of the objects it no longer needs after this many entries.
constexpr int kEntriesBetweenReleases = 25;
constexpr char kWarningCaption[] = "Warning";
constexpr std::string_view kRecordpaneType = "rpo";

/// What became of one entry.
enum class Outcome { Compiled, Failed, Skipped };

/// Asks about a menu whose ancestor lost items, and compiles the entry unless the user or the hierarchy
/// says no.
Outcome CheckAndCompile(IUB_Environment& environment, HWND owner, const std::string& library,
                        const std::string& entry) {
  Runtime* runtime = environment.runtime;
  switch (vm_CheckInheritance(runtime, library.c_str(), entry.c_str(), TRUE)) {
    case InheritanceState::AncestorUnsound:
      MessageBoxA(owner, LoadText(IDS_INHERITANCE_UNSOUND).c_str(), kWarningCaption, MB_OK);
      return Outcome::Skipped;
    case InheritanceState::OrphanedItems:
      if (MessageBoxA(owner,
                      Format(LoadText(IDS_INHERITANCE_REPAIR), entry.substr(0, entry.find('.'))).c_str(),
                      kWarningCaption, MB_OKCANCEL) != IDOK)
        return Outcome::Skipped;
      vm_RepairInheritance(runtime, library.c_str(), entry.c_str());
      break;
    default: break;
  }
  return vm_CompileLibEntry(runtime, library.c_str(), entry.c_str(), 1) ? Outcome::Compiled : Outcome::Failed;
}

}  // namespace

std::optional<std::string> BrowseFindEntryLibrary(Pool* pool, const std::string& name,
                                                  std::string_view typeCode,
                                                  std::span<const std::string> libraries) {
  if (name.empty()) return std::nullopt;
  const std::string entry = name + "." + std::string(typeCode);
  for (const std::string& library : libraries)
    if (LibraryFile(pool, library).Has(entry)) return library;
  return std::nullopt;
}

void BrowseCollectEntries(const BrowserRecord& record, HWND left, std::vector<UtilEntryPtr>& entries,
                          HTREEITEM item, const BrowseRegeneration& regeneration) {
  IUB_Environment& environment = *record.environment;
  const std::string name = BrowseGetItemText(left, item);
  // An object is looked for along the application's library list, where the run time finds it; one of a
  // class kind must also be a class of the application.
  const bool isClass =
      regeneration.kind != kObjectKindRecordpane && regeneration.kind != kRegenerateProxyKind;
  if (isClass &&
      vm_ClassFind(environment.runtime, nullptr, name.c_str(), regeneration.kind) == kClassNotFound)
    return;
  const std::optional<std::string> library =
      BrowseFindEntryLibrary(record.pool, name, regeneration.typeCode, record.libraries);
  if (!library) return;
  entries.push_back(MakeUtilEntry(environment, EntryKind::BrowserObject,
                                  name + "." + std::string(regeneration.typeCode), *library));
  for (HTREEITEM child = TreeView_GetChild(left, item); child; child = TreeView_GetNextSibling(left, child))
    BrowseCollectEntries(record, left, entries, child, regeneration);
}

void BrowseRegenerateEntries(IUB_Environment& environment, std::span<const UtilEntryPtr> entries,
                             HWND owner) {
  Runtime* runtime = environment.runtime;
  Compiler* compiler = environment.compiler;
  const WaitCursor wait;
  const RuntimeMode mode = vm_RtSetMode(runtime, RuntimeMode::Compile);
  // The run time leaves its compile mode on every way out, a "No" to go on included.
  const ScopeExit restore([&] {
    vm_RtSetMode(runtime, mode);
    vm_RtReleaseUnused(runtime);
  });
  compiler->errorsInRun = 0;
  cmp_ClearErrors(compiler);
  bool anyFailed = false;
  bool showsAfterSuccess = false;
  int sinceRelease = 0;
  for (const UtilEntryPtr& record : entries) {
    Lib_StatusText(&environment, *record, IDS_STATUS_REGENERATING_ENTRY);
    UpdateWindow(environment.frameWindow);
    WaitCursor::Show();
    if (++sinceRelease > kEntriesBetweenReleases) {
      sinceRelease = 0;
      vm_RtReleaseUnused(runtime);
    }
    const std::string_view name = TextOf(record->name);
    const std::size_t dot = name.find('.');
    const std::string entry(name.substr(0, dot == std::string_view::npos ? name.size() : dot + 4));
    const std::string library(TextOf(record->path));

    if (dot != std::string_view::npos && name.substr(dot + 1) == kRecordpaneType) {
      if (KL_DlgRegenRP(nullptr, runtime, library.c_str(), entry.c_str()) != 1 &&
          Lib_MessageBox(owner, IDS_REGENERATE_FAILED, kQuestion) == IDNO)
        break;
      continue;
    }
    const LoadedObjectId loaded = vm_FindLoadedObject(runtime, library.c_str(), entry.c_str());
    if (loaded != kObjectNotLoaded && vm_IsObjectOpenInPainter(runtime, loaded)) {
      cmp_AddMessage(compiler, CompilerMessage::OpenInPainter, library.c_str(), entry.c_str());
      anyFailed = true;
      continue;
    }
    if (!Lib_IsInLibraryList(environment, library)) {
      cmp_AddMessage(compiler, CompilerMessage::NotInLibraryList, library.c_str(), entry.c_str());
      anyFailed = true;
      continue;
    }
    const std::uint32_t before = compiler->messageCount;
    const Outcome outcome = CheckAndCompile(environment, owner, library, entry);
    if (outcome == Outcome::Skipped) continue;
    anyFailed |= outcome == Outcome::Failed;
    showsAfterSuccess |= (compiler->settings & Compiler::kShowWarnings) != 0;
    // A compile that fails without a message of its own is listed all the same.
    if (outcome == Outcome::Failed && compiler->messageCount == before)
      cmp_AddMessage(compiler, CompilerMessage::FailedSilently, library.c_str(), entry.c_str());
  }
  if (anyFailed || showsAfterSuccess) {
    ResetStatus(&environment);
    (anyFailed ? sys_ShowCompileErrors : sys_ShowCompileErrorsEx)(&environment, owner);
    cmp_ClearErrors(compiler);
  }
  ResetStatus(&environment);
}

void BrowseRegenerate(HWND dialog, const BrowseDlgState& state) {
  const BrowserRecord& record = *state.record;
  IUB_Environment* environment = record.environment;
  const HWND left = reinterpret_cast<HWND>(SendMessageA(state.multiTree, MTM_GETPANE, 1, 0));
  const HTREEITEM selected = TreeView_GetSelection(left);
  if (!selected || !environment || !environment->runtime || !environment->compiler) return;
  const int index = TabCtrl_GetCurSel(state.tabs);
  const auto tabs = BrowseTabs();
  if (index < 0 || static_cast<std::size_t>(index) >= tabs.size()) return;
  const BrowseRegeneration& regeneration = tabs[static_cast<std::size_t>(index)].regeneration;
  if (regeneration.typeCode.empty()) return;
  std::vector<UtilEntryPtr> entries;
  BrowseCollectEntries(record, left, entries, selected, regeneration);
  if (!entries.empty()) BrowseRegenerateEntries(*environment, entries, dialog);
}
