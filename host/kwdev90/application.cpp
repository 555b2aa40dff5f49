#include "api/painter_state.h"
#include "base/files.h"
#include "base/library_file.h"
#include "base/result.h"
#include "host/viduv90/controls.h"
#include "host/viduv90/environment_record.h"
#include "host/viduv90/workspace/model_files.h"
#include "host/vizi90/controls.h"
#include "platform/development_services.h"
#include "platform/painter_windows.h"
#include "platform/system_services.h"

using host::EnvironmentRecord;

namespace {

HRESULT DefineApplication(EnvironmentRecord& record, const char* library, const char* application,
                          const char* libraries, bool save) {
  return Guarded([&] {
    const host::TargetDefinition definition{
        .applicationName = application,
        .applicationLibrary = host::ResolvePath(record.targetFile, library),
        .libraries = host::ResolveLibraryList(record.targetFile, libraries)};
    if (save && !record.targetFile.empty() && FAILED(host::SaveTargetFile(record.targetFile, definition))) {
      // The list that the file keeps stays in use, also when it was changed without saving before.
      const host::TargetDefinition kept = host::LoadTargetFile(record.targetFile);
      record.OpenApplication(kept.applicationName, kept.applicationLibrary, kept.libraries);
      MessageBoxA(record.frameWindow,
                  Format("The target %s cannot be saved. Its libraries stay as they were.", record.targetFile)
                      .c_str(),
                  host::kProductName, MB_ICONEXCLAMATION);
      return E_ACCESSDENIED;
    }
    record.OpenApplication(definition.applicationName, definition.applicationLibrary, definition.libraries);
    return S_OK;
  });
}

constexpr std::pair<const char*, const char*> kTemplates[] = {
    {"w_kwstyle_frame_ancestor.srw", "global type w_kwstyle_frame_ancestor from window\r\nend type\r\n"},
    {"m_kwstyle_menu_ancestor.srm", "global type m_kwstyle_menu_ancestor from menu\r\nend type\r\n"},
    {"m_kwstyle_frame_ancestor.srm",
     "global type m_kwstyle_frame_ancestor from m_kwstyle_menu_ancestor\r\nend type\r\n"
     "type m_file from menu within m_kwstyle_frame_ancestor\r\nend type\r\n"
     "type m_openform from menu within m_file\r\nend type\r\n"
     "type m_objects from menu within m_kwstyle_frame_ancestor\r\nend type\r\n"},
};

/// The ancestors of the launcher's objects, sources and compiled entries, made when first asked for.
bool MakeTemplateLibrary(Pool* pool, const std::string& path) {
  if (PathExists(path)) return true;
  if (vm_LibCreate(pool, path.c_str(), "Launcher templates") != 0) return false;
  LibraryFile library(pool, path, LibraryAccess::ReadWrite);
  for (const auto& [entry, source] : kTemplates) {
    const std::string_view name = entry;
    const std::string compiled =
        std::string(WithoutExtension(name)) + (name.ends_with('w') ? ".win" : ".men");
    if (!library || !library.Write(entry, source) || !library.Write(compiled, "KWOBJECT 9\n")) return false;
  }
  return true;
}

/// Records what the tool was asked to do, and of which application.
int RecordTool(const char* tool, const PainterStateBlock* state) {
  return Guarded(0, [&] {
    const IUB_Environment* environment = state->environment;
    const auto& record = static_cast<const EnvironmentRecord&>(*environment);
    const char* name = environment->currentApplication ? environment->currentApplication->name : "";
    host::RecordRequest(Format("%s %s%s", tool, name,
                               record.targetFile.empty() ? "" : Format(" (%s)", record.targetFile).c_str()));
    return 1;
  });
}

}  // namespace

KW_SIBLING_EXPORT int WINAPI dev_Migrate(HWND, PainterStateBlock* state) {
  return RecordTool("Migrate", state);
}

KW_SIBLING_EXPORT int WINAPI dev_ConvertAppToUnicode(HWND, PainterStateBlock* state) {
  return RecordTool("Convert to Unicode", state);
}

KW_SIBLING_EXPORT int WINAPI dev_ConvertAppToAnsi(HWND, PainterStateBlock* state) {
  return RecordTool("Convert to ANSI", state);
}

KW_SIBLING_EXPORT void WINAPI dev_Ord626(char* buffer, int size) {
  const std::string path(TextOf(host::host_TemplateLibrary()));
  const bool isMade = Guarded(false, [&] {
    UniqueHandle<Pool*, vm_SubPoolDestroy> pool(vm_SubPoolCreate(nullptr));
    return !path.empty() && MakeTemplateLibrary(pool.get(), path);
  });
  CopyText({buffer, static_cast<std::size_t>(size)}, isMade ? path : "");
}

KW_SIBLING_EXPORT void WINAPI dev_GetCurrentLibrary(IUB_Environment* environment, char* path) {
  CopyText({path, MAX_PATH}, EnvironmentRecord::Of(environment).currentLibrary);
}

KW_SIBLING_EXPORT void WINAPI dev_SetCurrentLibrary(IUB_Environment* environment, const char* path) {
  Guarded([&] { EnvironmentRecord::Of(environment).currentLibrary = TextOf(path); });
}

KW_SIBLING_EXPORT void WINAPI dev_SetWorkingLibrary(IUB_Environment* environment, void*, const char* path,
                                                    void*, void*, void*) {
  dev_SetCurrentLibrary(environment, path);
}

KW_SIBLING_EXPORT BOOL WINAPI dev_BuildTarget(IUB_Environment* environment, BOOL full, BOOL) {
  const RebuildType type = full ? RebuildType::Full : RebuildType::Incremental;
  const bool built = EnvironmentRecord::Of(environment).Build(type);
  if (environment->currentApplication)
    host::RecordRequest(host::BuildLine(type, TextOf(environment->currentApplication->name), built));
  return built;
}

KW_SIBLING_EXPORT char* WINAPI dev_Ord407(IUB_Environment* environment, const char*, const char*) {
  if (!environment->runtime) return nullptr;
  return Guarded<char*>(nullptr, [&] {
    return vm_PoolStrDup(environment->pool, host::LibraryListText(environment->runtime->libraries).c_str(),
                         0);
  });
}

KW_SIBLING_EXPORT BOOL WINAPI dev_Ord408(IUB_Environment* environment, const char* library,
                                         const char* application, const char* libraries, BOOL save) {
  return SUCCEEDED(
      DefineApplication(EnvironmentRecord::Of(environment), library, application, libraries, save));
}

KW_SIBLING_EXPORT BOOL WINAPI dev_Ord409(IUB_Environment* environment, const char* library,
                                         const char* application, const char* libraries) {
  return SUCCEEDED(
      DefineApplication(EnvironmentRecord::Of(environment), library, application, libraries, false));
}

KW_SIBLING_EXPORT void WINAPI dev_Ord625(IUB_Environment* environment, const char* libraries) {
  Guarded([&] { EnvironmentRecord::Of(environment).librarySelection = TextOf(libraries); });
}

KW_SIBLING_EXPORT int WINAPI dev_Ord628(IUB_Environment* environment, char* buffer, int* size) {
  const std::string& selection = EnvironmentRecord::Of(environment).librarySelection;
  if (CopyText({buffer, static_cast<std::size_t>(*size)}, selection)) return 0;
  *size = static_cast<int>(selection.size() + 1);
  return -1;
}

// The search list and the libraries that the environment keeps to itself are settings of the profile.
namespace {

constexpr char kDevelopmentSection[] = "Development";

void CopySetting(IUB_Environment* environment, const char* key, char* buffer, std::size_t size) {
  sys_ProfileGetString(environment, kDevelopmentSection, key, "", buffer, static_cast<int>(size));
}

}  // namespace

KW_SIBLING_EXPORT void WINAPI dev_GetLibraryList(IUB_Environment* environment, char* buffer) {
  CopySetting(environment, "SearchList", buffer, kSearchListSize);
}

KW_SIBLING_EXPORT void WINAPI dev_Ord437(IUB_Environment* environment, char* buffer) {
  CopySetting(environment, "OwnLibraryFolder", buffer, MAX_PATH);
}

KW_SIBLING_EXPORT void WINAPI dev_Ord430(IUB_Environment* environment, char* buffer, int) {
  CopySetting(environment, "HiddenLibraries", buffer, MAX_PATH);
}

KW_SIBLING_EXPORT void WINAPI dev_Ord3(IUB_Environment*, HWND, UINT code, const char* typeFilter) {
  Guarded([&] {
    host::RecordRequest(Format("Object list notice %u for %s", code, std::string(TextOf(typeFilter))));
  });
}

KW_SIBLING_EXPORT void WINAPI dev_Ord403(IUB_Environment*, const char* library) {
  Guarded([&] { host::RecordRequest("Chosen library " + std::string(TextOf(library))); });
}

KW_SIBLING_EXPORT void WINAPI dev_Ord405(IUB_Environment*, const char* name) {
  Guarded([&] { host::RecordRequest("Chosen object " + std::string(TextOf(name))); });
}
