/*
 * Builds the launcher's executable from the items picked in the wizard. `Launcher_Generate`
 * settles the file name, sets an existing executable aside and runs a `Generation`, whose steps
 * stop at the first failure. The build makes the file, which then also serves as a library that
 * receives pipelines and compiled entries; the ini file and the project entry come last.
 * Afterwards the old executable is given up or put back. `Launcher_Rebuild` stands apart and
 * recompiles the application.
 */
#include "library/launcher/launcher_generator.h"

#include "base/controls.h"
#include "base/files.h"
#include "base/host_string.h"
#include "base/library_file.h"
#include "base/library_list.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/pool.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "base/set_aside_file.h"
#include "platform/application_build.h"
#include "platform/compiler.h"
#include "platform/connection_profiles.h"
#include "platform/development_services.h"
#include "platform/vm_runtime.h"
#include "resources/library/launcher_ids.h"
#include "resources/library/library_ids.h"

namespace {

constexpr char kFrameAncestor[] = "w_kwstyle_frame_ancestor";
constexpr char kMenuAncestor[] = "m_kwstyle_menu_ancestor";
constexpr char kDatabaseSection[] = "database";
constexpr DWORD kSectionSize = 8000;
// No is the default button, so that pressing Enter at once keeps the existing file.
constexpr UINT kReplaceStyle = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;

std::string PipelineEntry(const LaunchItem& item) { return item.name + ".srp"; }

/// What Finish works with, read from the pages while they exist.
class Generation {
 public:
  // The items are pointers that this class does not own, so what they point at must last until
  // `Run` has returned.
  Generation(LauncherWizardRecord& record, HWND owner, std::string executable)
      : environment_(record.environment),
        owner_(owner),
        page_(record.executablePage),
        executable_(std::move(executable)),
        items_(CheckedLauncherItems(record.objects)) {}

  bool Run() {
    // The order matters: `Build` makes the file that the next two steps copy entries into, and the
    // project entry is written only when everything before it has worked.
    return Build() && CopyPipelines() && Launcher_WriteSources() && Launcher_WriteIniFile() &&
           Launcher_WriteProjectFile();
  }

 private:
  std::vector<const LaunchItem*> ItemsOf(LaunchKind kind) const {
    std::vector<const LaunchItem*> items;
    for (const LaunchItem* item : items_)
      if (item->kind == kind) items.push_back(item);
    return items;
  }

  bool Build() {
    std::vector<ExecutableObject> objects;
    // Queries and pipelines are not built in as objects; `CopyPipelines` adds the pipelines as
    // entries later. Of the rest, a form goes in as a window and anything else as a recordpane.
    for (const LaunchItem* item : items_)
      if (item->kind != LaunchKind::Query && item->kind != LaunchKind::Pipeline)
        objects.push_back(
            {.library = item->library.c_str(),
             .name = item->name.c_str(),
             .classKind = item->kind == LaunchKind::Form ? ClassKind::Window : ClassKind::Recordpane});
    // Kept in a named string because the two objects below hold only its pointer, which the build
    // still reads.
    const std::string templates = TemplateLibrary();
    objects.push_back({.library = templates.c_str(), .name = kFrameAncestor, .classKind = ClassKind::Window});
    objects.push_back({.library = templates.c_str(), .name = kMenuAncestor, .classKind = ClassKind::Menu});
    const ListHandle list = MakeList(environment_->pool);
    // The list points into `objects`, so it is filled after the last `push_back`, which could move
    // the elements. The handle frees the list but not these items, which belong to the vector.
    for (ExecutableObject& object : objects) AppendToList(list.get(), &object);

    const std::string icon = ControlText(page_, IDC_LAUNCHER_ICON);
    // `Launcher_WriteProjectFile` reads the icon back from this field. Without a current
    // application only the build gets it.
    if (environment_->currentApplication)
      CopyText({environment_->currentApplication->iconFile, MAX_PATH}, icon);
    // The request holds bare pointers, so each text needs a named string that outlives the build.
    const std::string productText = ControlText(page_, IDC_LAUNCHER_PRODUCT_VERSION_TEXT);
    const std::string product = ControlText(page_, IDC_LAUNCHER_PRODUCT_VERSION);
    const std::string fileText = ControlText(page_, IDC_LAUNCHER_FILE_VERSION_TEXT);
    const std::string file = ControlText(page_, IDC_LAUNCHER_FILE_VERSION);
    ExecutableBuildRequest request{
        .outputPath = executable_.c_str(),
        .iconPath = icon.c_str(),
        .environment = environment_,
        .owner = environment_->frameWindow,
        .visualStyle = IsChecked(page_, IDC_LAUNCHER_VISUAL_STYLE),
        .productVersionText = productText.c_str(),
        .productVersion = product.c_str(),
        .fileVersionText = fileText.c_str(),
        .fileVersion = file.c_str(),
    };
    const bool isBuilt = BuildExecutable(environment_->runtime, request, list.get());
    if (!isBuilt) sys_ShowBuildErrors(environment_, owner_);
    // Runs after success and failure alike, and only once any errors have been shown.
    EndExecutableBuild(environment_->runtime);
    return isBuilt;
  }

  bool CopyPipelines() const {
    for (const LaunchItem* item : ItemsOf(LaunchKind::Pipeline)) {
      const std::string entry = PipelineEntry(*item);
      // The executable is the target library here. An item "p_load" is copied as the entry
      // "p_load.srp" under the same name, and 0 means success.
      if (vm_LibEntryCopy(environment_->pool, entry.c_str(), entry.c_str(), item->library.c_str(),
                          executable_.c_str()) != 0)
        return Fails();
    }
    return true;
  }

  bool Launcher_SaveAndCompile(UINT sourceId, UINT compiledId, const std::string& source) const {
    const std::string library = CurrentLibrary(environment_);
    {
      // The inner block ends the write access before the compiler is given the same library by
      // name.
      LibraryFile file(environment_->pool, library, LibraryAccess::ReadWrite);
      if (!file || !file.Write(LoadText(sourceId), source)) return Fails();
    }
    // Success is any value but 0 here, the reverse of the `vm_LibEntryCopy` convention.
    const bool isCompiled =
        vm_CompileLibEntry(environment_->runtime, library.c_str(), LoadText(compiledId).c_str(), 1) != 0;
    if (!isCompiled) sys_ShowCompileErrors(environment_, owner_);
    // Cleared on both outcomes, after they were shown, so that they do not turn up again with the
    // next entry.
    cmp_ClearErrors(environment_->compiler);
    return isCompiled;
  }

  bool Launcher_WriteSources() const {
    std::vector<LaunchItem> items;
    for (const LaunchItem* item : items_) items.push_back(*item);
    const LauncherSources sources =
        MakeLauncherSources(items, {.title = ControlText(page_, IDC_LAUNCHER_TITLE),
                                    .executableName = std::string(FileNameOf(executable_)),
                                    .hidesOpenForm = environment_->IsEdition(kEditionForms)});
    if (!Launcher_SaveAndCompile(IDS_MENU_SOURCE_ENTRY, IDS_MENU_ENTRY, sources.menu) ||
        !Launcher_SaveAndCompile(IDS_FRAME_SOURCE_ENTRY, IDS_FRAME_ENTRY, sources.frame) ||
        !Launcher_SaveAndCompile(IDS_APPLICATION_SOURCE_ENTRY, IDS_APPLICATION_ENTRY, sources.application))
      return false;

    const std::string library = CurrentLibrary(environment_);
    // Works for copy and move alike, as both take the same arguments: it carries the entry with
    // that string id from the current library into the executable.
    const auto transfer = [&](auto* how, UINT entryId) {
      const std::string entry = LoadText(entryId);
      return how(environment_->pool, entry.c_str(), nullptr, library.c_str(), executable_.c_str()) == 0;
    };
    // The application is copied and so stays in the current library, while the menu and the frame
    // are moved out of it.
    const bool isComplete =
        transfer(vm_LibEntryCopy, IDS_APPLICATION_ENTRY) && transfer(vm_LibEntryMove, IDS_MENU_ENTRY);
    // The two source entries are moved even if an earlier transfer failed, and their results are
    // not counted: the compiled entries alone decide success.
    transfer(vm_LibEntryMove, IDS_MENU_SOURCE_ENTRY);
    const bool hasFrame = isComplete && transfer(vm_LibEntryMove, IDS_FRAME_ENTRY);
    transfer(vm_LibEntryMove, IDS_FRAME_SOURCE_ENTRY);
    return hasFrame || Fails();
  }

  /// The connection profile in the clear, as the generated application reads it; it is never logged.
  bool Launcher_WriteIniFile() const {
    // "C:\out\app.exe" gets "C:\out\app.ini" beside it.
    const std::string file = WithExtension(executable_, "ini");
    if (!MakeEmptyUnlessPresent(file)) return Fails();
    const auto profiles = GetService<IUB_ProfileExport>(environment_->services);
    // Neither a missing service nor the lack of a current profile is an error; the file then stays
    // as it is and generation goes on.
    if (!profiles) return true;
    const std::string current(FetchText(profiles, &IUB_ProfileExport::GetCurrentProfile));
    if (current.empty()) return true;
    if (!Export(*profiles, current, file)) return Fails();

    std::string section(kSectionSize, '\0');
    const DWORD size = GetPrivateProfileSectionA(current.c_str(), section.data(), kSectionSize, file.c_str());
    // The size leaves out the terminating null. Taking one character more includes it and `c_str`
    // adds another, so the block ends with the two nulls that the call requires, even when the
    // section is empty. This puts the profile's settings under the fixed section name as well,
    // replacing what that section held.
    if (!WritePrivateProfileSectionA(kDatabaseSection, std::string(section.data(), size + 1).c_str(),
                                     file.c_str()))
      return Fails();
    for (const LaunchItem* item : ItemsOf(LaunchKind::Pipeline)) {
      // Nothing comes back when the pipeline's source cannot be read or yields no profile names.
      // Such a pipeline is passed over, whereas a failed export ends the step.
      const auto names = Launcher_PipelineProfiles(*item);
      if (names && !(Export(*profiles, names->source, file) && Export(*profiles, names->destination, file)))
        return Fails();
    }
    return true;
  }

  // The launcher stops at its start unless the file is there; one that stands keeps what the user put in.
  static bool MakeEmptyUnlessPresent(const std::string& file) {
    switch (PresenceOf(file)) {
      case Presence::Present: return true;
      case Presence::Absent: return WriteWholeFile(file, {});
      // Counts as failure, since writing an empty file here could wipe out one that exists but
      // could not be checked.
      case Presence::Unknown: return false;
    }
    return false;
  }

  static bool Export(IUB_ProfileExport& profiles, const std::string& name, const std::string& file) {
    return SUCCEEDED(profiles.ExportProfile(name.c_str(), file.c_str(), TRUE, 0));
  }

  std::optional<PipelineProfiles> Launcher_PipelineProfiles(const LaunchItem& item) const {
    const LibraryFile library(environment_->pool, item.library);
    const auto source = library ? library.Read(PipelineEntry(item)) : std::nullopt;
    return source ? ParsePipelineProfiles(*source) : std::nullopt;
  }

  bool Launcher_WriteProjectFile() const {
    // Reads the page's controls again, so the page must still exist at this last step. The icon is
    // the one that `Build` stored in the application, or none without an application.
    LauncherProject project{
        .executable = executable_,
        .icon = environment_->currentApplication
                    ? std::optional<std::string>(environment_->currentApplication->iconFile)
                    : std::nullopt,
        .title = ControlText(page_, IDC_LAUNCHER_TITLE),
        .visualStyle = IsChecked(page_, IDC_LAUNCHER_VISUAL_STYLE) ? 1 : 0,
        .productVersionText = ControlText(page_, IDC_LAUNCHER_PRODUCT_VERSION_TEXT),
        .productVersion = ControlText(page_, IDC_LAUNCHER_PRODUCT_VERSION),
        .fileVersionText = ControlText(page_, IDC_LAUNCHER_FILE_VERSION_TEXT),
        .fileVersion = ControlText(page_, IDC_LAUNCHER_FILE_VERSION),
    };
    // Only queries are left out; pipelines are recorded here although `Build` skips them. Texts
    // that were not set are written as empty.
    for (const LaunchItem* item : items_)
      if (item->kind != LaunchKind::Query)
        project.objects.push_back({item->name, LaunchLetter(item->kind), item->text.value_or(""),
                                   item->microhelp.value_or(""), item->picture.value_or(""),
                                   item->hide ? 1 : 0});
    LibraryFile library(environment_->pool, CurrentLibrary(environment_), LibraryAccess::ReadWrite);
    if (!library ||
        !library.Write(LoadText(IDS_PROJECT_ENTRY), WriteLauncherProject(project, LoadProjectTags())))
      return Fails();
    return true;
  }

  /// Tells the user that the executable was not completed, and gives false.
  bool Fails() const {
    ShowMessage(environment_, owner_, WindowText(page_), kWarning, IDS_EXECUTABLE_INCOMPLETE, executable_);
    sys_ShowBuildErrors(environment_, owner_);
    return false;
  }

  IUB_Environment* environment_;
  HWND owner_;
  HWND page_;
  std::string executable_;
  std::vector<const LaunchItem*> items_;
};

}  // namespace

bool Launcher_Rebuild(IUB_Environment* environment, HWND owner, bool full) {
  const WaitCursor wait;
  RebuildState state = RebuildState::Clean;
  sys_SetBuildInProgress(environment, TRUE);
  cm_rebuild_application(environment->runtime, full ? RebuildType::Full : RebuildType::Incremental, nullptr,
                         &state);
  sys_SetBuildInProgress(environment, FALSE);
  // Resets the status on each way out below, including the early returns.
  const ScopeExit reset([&] { ResetStatus(environment); });
  // Asked before the state is looked at: a cancelled rebuild gives false and shows no errors,
  // whatever was compiled.
  if (apl_PollCancel()) return false;
  if (state == RebuildState::Clean) return true;

  // Showing the errors can take the focus away, so it is noted here and given back afterwards.
  const HWND focus = GetFocus();
  if (state == RebuildState::Errors)
    sys_ShowCompileErrors(environment, owner);
  else
    sys_ShowCompileErrorsEx(environment, owner);
  SetFocus(focus);
  cmp_ClearErrors(environment->compiler);
  // A state that is neither clean nor `Errors` has its messages shown but still gives true, so the
  // caller may go on.
  return state != RebuildState::Errors;
}

namespace {

// Being a function of its own, it resets the status before `Launcher_Generate` shows its closing
// messages. The guard does this after a throw too.
bool GenerateInPlace(LauncherWizardRecord& record, HWND owner, const std::string& executable) {
  IUB_Environment* environment = record.environment;
  const WaitCursor wait;
  apl_ReportStatus(environment, ModuleInstance(), IDS_CREATING_EXECUTABLE, 0);
  const ScopeExit reset([&] { ResetStatus(environment); });
  return Generation(record, owner, executable).Run();
}

}  // namespace

bool Launcher_Generate(LauncherWizardRecord& record, HWND owner) {
  IUB_Environment* environment = record.environment;
  const HWND page = record.executablePage;
  const std::string caption = WindowText(page);
  const std::string name = ControlText(page, IDC_LAUNCHER_EXECUTABLE);
  if (Lib_HasWildcard(name)) return false;
  const auto executable = ExecutablePath(name, LoadText(IDS_EXE_EXTENSION));
  if (!executable) {
    ShowMessage(environment, owner, caption, kWarning, IDS_INVALID_EXECUTABLE, name);
    return false;
  }
  // The question has to be asked here, because the dialog that picks the executable does not ask
  // before a file is replaced.
  if (PathExists(*executable)) {
    const int answer =
        ShowMessage(environment, owner, caption, kReplaceStyle, IDS_REPLACE_EXECUTABLE, *executable);
    // Repaints the area under the closed message box at once, as the long generation that follows
    // holds up normal painting.
    UpdateWindow(owner);
    if (answer != IDYES) return false;
  }

  // The old executable waits beside the new one until that is complete.
  SetAsideFile old(*executable);
  // If the old file could not be set aside, nothing is generated and it is left in place.
  if (old && GenerateInPlace(record, owner, *executable)) {
    old.Commit();
    return true;
  }
  // Three cases follow. If the old file cannot be put back, the user learns where it waits. If it
  // was never set aside, no step has run to report anything, so the message comes from here.
  // Otherwise the failed step has already shown its own.
  if (!old.Restore())
    ShowMessage(environment, owner, caption, kWarning, IDS_OLD_FILE_WAITS_ASIDE, *executable,
                old.asidePath());
  else if (!old)
    ShowMessage(environment, owner, caption, kWarning, IDS_EXECUTABLE_INCOMPLETE, *executable);
  return false;
}
