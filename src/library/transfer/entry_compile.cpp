/*
 * Compiles one library object from its source, in place or after its old compiled entry has been
 * taken out. The object's kind picks the path: one without a compiled form is done at once, a
 * Recordpane goes to its own engine, and the others go to the runtime's compiler. Regenerating
 * keeps a snapshot of the compiled entry, deletes the entry, compiles, and writes the snapshot
 * back on failure. Messages stay with the environment's compiler, so they are logged or shown
 * first and cleared last.
 */
#include "library/transfer/entry_compile.h"

#include "base/host_string.h"
#include "base/kinds.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/scope_guards.h"
#include "library/operations/temporary_library.h"
#include "library/output_pane.h"
#include "library/source_control_log.h"
#include "library/transfer/entry_snapshot.h"
#include "platform/compiler.h"
#include "platform/system_services.h"
#include "platform/vm_runtime.h"
#include "resources/library/library_ids.h"

namespace {

// A failed compile counts as having messages whatever the settings are; a successful one does so
// only while warnings are switched on.
bool HasMessages(const IUB_Environment& environment, bool isCompiled) {
  return !isCompiled || (environment.compiler->settings & Compiler::kShowWarnings);
}

void ShowMessages(IUB_Environment& environment, HWND owner, bool isCompiled) {
  (isCompiled ? sys_ShowCompileErrorsEx : sys_ShowCompileErrors)(&environment, owner);
}

/// Recordpanes have an engine of their own.
bool GoesThroughCompiler(const KindInfo& kind) {
  return kind.isCompiled && kind.objectKind != ObjectKind::Recordpane;
}

/// Takes the compiled entry out of the library and keeps it in `previous`, so that a failed compile can put
/// it back. False where it could not be kept or taken out; a delete that failed may have happened all the
/// same.
bool Lib_DeleteCompiledEntry(Pool* pool, const std::string& library, const std::string& objectName,
                             std::optional<EntrySnapshot>& previous) {
  // The library object is local, so it is gone before the compiler is handed the same path.
  LibraryFile file(pool, library, LibraryAccess::ReadWrite);
  previous = file ? EntrySnapshot::Take(file, objectName) : std::nullopt;
  // An entry that was absent needs no delete and counts as taken out. A false result with
  // `previous` set means that the delete failed, which is how the caller knows that there is
  // something to put back.
  return previous && (!previous->exists() || file.Delete(objectName));
}

/// Where the library does not take the old compiled entry back, a library beside it keeps it, and the user is
/// told where it is.
void PutBack(IUB_Environment& environment, HWND owner, const std::string& library,
             const std::string& objectName, const EntrySnapshot& previous) {
  // For an entry that was absent, `Restore` would delete whatever now stands under the name, so it
  // is not called.
  if (!previous.exists()) return;
  // `file` ends with this statement, so the library is let go before a copy is made beside it.
  if (LibraryFile file(environment.pool, library, LibraryAccess::ReadWrite); file && previous.Restore(file))
    return;
  TemporaryLibrary copy(environment.pool, library);
  if (LibraryFile file(environment.pool, copy.path(), LibraryAccess::ReadWrite);
      copy && file && previous.Restore(file)) {
    copy.Keep();
    Lib_MessageBox(owner, Format(LoadText(IDS_COMPILED_ENTRY_KEPT_BESIDE), objectName, library, copy.path()));
  } else {
    Lib_MessageBox(owner, Format(LoadText(IDS_COMPILED_ENTRY_LOST), objectName, library));
  }
}

bool CompileAfresh(IUB_Environment& environment, HWND owner, const std::string& library,
                   const std::string& objectName) {
  std::optional<EntrySnapshot> previous;
  if (!Lib_DeleteCompiledEntry(environment.pool, library, objectName, previous)) {
    // The failed delete may still have removed the entry. Without a snapshot no delete was tried,
    // and there is nothing to put back.
    if (previous) PutBack(environment, owner, library, objectName, *previous);
    return false;
  }
  // Set to zero right before the compile, so that a count left by an earlier run is not carried
  // into this one.
  environment.compiler->errorsInRun = 0;
  // Only 1 is success; any other result brings the old entry back.
  if (vm_CompileEntry(environment.runtime, library.c_str(), objectName.c_str()) == 1) return true;
  PutBack(environment, owner, library, objectName, *previous);
  return false;
}

/// A section of the output pane, unless a longer operation has one open.
class RegenerateOutput : ScopeGuard {
 public:
  RegenerateOutput(const IUB_Environment& environment, std::string_view name)
      : pane_(DefaultOutputPane(environment)) {
    if (!pane_) return;
    const StringPtr tab = UB_MakeString(LoadText(IDS_REGENERATE_TAB));
    const StringPtr label = UB_MakeString(LoadText(IDS_REGENERATING_OBJECT).append(name));
    // Sections are not nested: inside a longer operation only the line is added. The flag is set
    // only when `BeginSection` succeeded, so the destructor never ends a section that this object
    // did not open.
    if (!FetchValue(pane_, &IUB_OutputPane::IsSectionOpen))
      beganSection_ = SUCCEEDED(pane_->BeginSection(tab.get(), label.get()));
    pane_->AddLine(tab.get(), label.get());
  }

  ~RegenerateOutput() {
    if (pane_) pane_->ShowPane();
    if (beganSection_) pane_->EndSection();
  }

 private:
  UB_InterfacePtr<IUB_OutputPane> pane_;
  bool beganSection_ = false;
};

}  // namespace

bool CompileObject(IUB_Environment& environment, const std::string& library, const std::string& objectName,
                   CompileDepth depth, std::optional<HWND> messageOwner) {
  const KindInfo* kind = KindOfObjectName(objectName);
  if (!kind) return false;
  if (!kind->isCompiled) return true;
  if (!environment.runtime) return false;
  // A Recordpane has no separate pass for declarations, so that depth succeeds without any work,
  // and the full depth regenerates it.
  if (!GoesThroughCompiler(*kind))
    return depth == CompileDepth::Declarations ||
           KL_DlgRegenRP(nullptr, environment.runtime, library.c_str(), objectName.c_str()) == 1;

  const auto compile = depth == CompileDepth::Full ? vm_CompileEntry : vm_CompileEntryDecls;
  const bool isCompiled = compile(environment.runtime, library.c_str(), objectName.c_str()) == 1;
  if (HasMessages(environment, isCompiled)) {
    Scc_LogCompileErrors(environment);
    if (messageOwner) ShowMessages(environment, *messageOwner, isCompiled);
  }
  cmp_ClearErrors(environment.compiler);
  return isCompiled;
}

bool RegenerateObject(IUB_Environment& environment, HWND owner, const std::string& library,
                      const std::string& objectName) {
  const KindInfo* kind = KindOfObjectName(objectName);
  // These cases never lose their compiled entry: `CompileObject` refuses an unknown kind or a
  // missing runtime, accepts a kind with nothing to compile, and sends a Recordpane to its engine.
  if (!kind || !environment.runtime || !GoesThroughCompiler(*kind))
    return CompileObject(environment, library, objectName, CompileDepth::Full, owner);

  const bool isCompiled = CompileAfresh(environment, owner, library, objectName);
  if (HasMessages(environment, isCompiled)) ShowMessages(environment, owner, isCompiled);
  cmp_ClearErrors(environment.compiler);
  return isCompiled;
}

int WINAPI KL_DlgRegenRP(void*, Runtime* runtime, const char* library, const char* objectName) {
  return cmp_RegenRecordpane(runtime, library, objectName);
}

HRESULT WINAPI KL_Regen(IUB_Environment* environment, const char* library, const char* name) {
  return Guarded([&] {
    const KindInfo* kind = KindOfEntryName(TextOf(name));
    if (!kind || !library) return E_FAIL;
    // Lives until the return, so that what the regeneration writes to the pane falls inside the
    // section.
    const RegenerateOutput output(*environment, WithoutExtension(name));
    // Either form of the name leads to the compiled one: both "w_main.srw" and "w_main.win" become
    // "w_main.win".
    const std::string objectName = WithExtension(name, kind->typeCode);
    return RegenerateObject(*environment, GetActiveWindow(), library, objectName) ? S_OK : E_FAIL;
  });
}
