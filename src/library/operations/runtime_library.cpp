#include "library/operations/runtime_library.h"

#include <algorithm>

#include "base/controls.h"
#include "base/file_kind.h"
#include "base/files.h"
#include "base/library_file.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/pool.h"
#include "base/set_aside_file.h"
#include "library/dialogs/file_dialogs.h"
#include "library/transfer/text_file.h"
#include "resources/library/library_ids.h"

namespace {

constexpr std::string_view kMachineCodeExtension = "dll";
constexpr std::string_view kTemporaryExtension = "tmp";
constexpr std::uint32_t kHighestOptimization = 3;

std::string ResourceFileName(HWND dialog, int controlId, const char* file) {
  return file ? file : std::string(TrimBlanks(ControlText(dialog, controlId)));
}

enum class ResourceStore { Stored, Unreadable, Refused };

/// A file that is not named is stored as none.
ResourceStore StoreResourceFile(Pool* pool, HWND owner, const std::string& library, const std::string& file) {
  if (file.empty()) return ResourceStore::Stored;
  const auto text = ReadTextFile(pool, file);
  if (!text) return ResourceStore::Unreadable;
  return vm_LibResourceWrite(pool, owner, 0, library.c_str(), text->c_str(),
                             static_cast<UINT>(FieldText(*text).size()),
                             std::string(FileNameOf(file)).c_str()) == 0
             ? ResourceStore::Stored
             : ResourceStore::Refused;
}

BuildRequest RequestFrom(const RuntimeLibraryOptions& options) {
  BuildRequest request{
      .machineCode = options.machineCode,
      .errorContext = options.errorContext,
      .traceInformation = options.traceInformation,
      .negatedOption = !options.option,
      .optimization = options.optimization <= kHighestOptimization ? options.optimization : 0,
      .temporaryOutput = options.temporaryOutput,
  };
  std::ranges::transform(options.texts, request.texts,
                         [](const char* text) { return TextOf(text).empty() ? nullptr : text; });
  return request;
}

bool BuildForEnvironment(const BuildRequest& request, const std::string& resourceFile, bool asks) {
  const WaitCursor wait;
  const auto output = RuntimeLibraryPath(request);
  if (!output || !LibraryFile(request.environment->pool, request.libraryPath)) return false;
  ShowStatus(request.environment, IDS_STATUS_BUILDING_RUNTIME_LIBRARY, request.libraryPath);
  if (asks && !MayReplaceOutput(request.environment, request.owner, ToLower(*output))) return true;
  return BuildRuntimeLibrary(request, *output, resourceFile);
}

/// Lets the user reach the Cancel button.
void DispatchWaitingMessages() {
  for (MSG message; !apl_PollCancel() && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) {
    if (message.message == WM_QUIT) return PostQuitMessage(static_cast<int>(message.wParam));
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void ReportStep(const BuildRequest& request) {
  const auto report = [&](UINT textId, auto... arguments) {
    apl_ReportStatus(request.environment, ModuleInstance(), textId, 0, arguments...);
  };
  if (request.step == BuildStep::Inspecting) return report(IDS_BUILD_INSPECTING);
  if (!request.stepPath) return;

  const std::string library(WithoutExtension(request.stepPath));
  const char* object = request.stepObject ? request.stepObject : "";
  switch (request.step) {
    case BuildStep::Writing: return report(IDS_BUILD_WRITING, object, library.c_str());
    case BuildStep::Generating: return report(IDS_BUILD_GENERATING, object, library.c_str());
    case BuildStep::Compiling: return report(IDS_BUILD_COMPILING, request.stepPath);
    case BuildStep::Linking: return report(IDS_BUILD_LINKING, request.stepPath);
    default: return;
  }
}

}  // namespace

std::optional<std::string> RuntimeLibraryPath(const BuildRequest& request) {
  const std::string library = FullPath(request.libraryPath);
  const std::string_view extension = request.temporaryOutput ? kTemporaryExtension
                                     : request.machineCode   ? kMachineCodeExtension
                                                             : kRuntimeLibraryExtension;
  if (library.empty() || HasExtension(library, extension)) return std::nullopt;
  return WithExtension(library, extension);
}

namespace {

/// Builds into the name that `previous` freed.
bool BuildInPlace(BuildRequest& request, const SetAsideFile& previous, const std::string& output,
                  const std::string& resourceFile) {
  if (!previous || !vm_BuildRuntimeLibrary(request.environment->runtime, &request)) return false;
  const ResourceStore store =
      StoreResourceFile(request.environment->pool, request.owner, output, resourceFile);
  if (store == ResourceStore::Unreadable)
    ShowMessage(request.environment, request.owner, LoadText(IDS_LIBRARY), kWarning,
                IDS_RESOURCE_FILE_UNREADABLE, resourceFile);
  return store == ResourceStore::Stored;
}

}  // namespace

bool BuildRuntimeLibrary(BuildRequest request, const std::string& output, const std::string& resourceFile) {
  request.outputPath = output.c_str();
  request.progress = KL_ExeStatus;
  SetAsideFile previous(output);
  if (BuildInPlace(request, previous, output, resourceFile)) {
    previous.Commit();
    return true;
  }
  if (!previous.Restore())
    ShowMessage(request.environment, request.owner, LoadText(IDS_LIBRARY), kWarning, IDS_OLD_FILE_WAITS_ASIDE,
                output, previous.asidePath());
  return false;
}

bool MayReplaceOutput(IUB_Environment* environment, HWND owner, const std::string& output) {
  return !PathExists(output) || ShowMessage(environment, owner, LoadText(IDS_LIBRARY), kQuestion,
                                            IDS_REPLACE_EXISTING_OUTPUT, output) == IDYES;
}

int WINAPI KL_LibraryDynamic(IUB_Environment* environment, HWND owner, const char* library,
                             const char* resourceFile, BOOL ask, const RuntimeLibraryOptions* options) {
  const bool isDone =
      library && options && Guarded(false, [&] {
        BuildRequest request = RequestFrom(*options);
        request.libraryPath = library;
        request.environment = environment;
        request.owner = owner;
        return BuildForEnvironment(request, ResourceFileName(owner, IDC_NAME, resourceFile), ask);
      });
  if (!isDone) sys_ShowBuildErrors(environment, owner);
  return isDone ? 0 : kLibraryFailure;
}

BOOL WINAPI KL_ExeStatus(BuildRequest* request) {
  if (!request->environment) return TRUE;
  return Guarded(FALSE, [&] {
    DispatchWaitingMessages();
    if (apl_PollCancel()) {
      ShowStatus(request->environment, IDS_BUILD_ABORTED);
      return false;
    }
    UpdateWindow(request->environment->frameWindow);
    ReportStep(*request);
    return true;
  });
}

int WINAPI KL_CopyResourceFiles(IUB_Environment* environment, HWND dialog, int controlId, const char* library,
                                const char* file) {
  Guarded([&] {
    StoreResourceFile(environment->pool, dialog, library, ResourceFileName(dialog, controlId, file));
  });
  return 0;
}

char* WINAPI MAC_GetResourceFile(IUB_Environment* environment, HWND owner) {
  return Guarded<char*>(nullptr, [&] {
    const auto path = AskFileToOpen({.owner = owner,
                                     .title = LoadText(IDS_SELECT_RESOURCE_FILE),
                                     .filter = LoadText(IDS_FILTER_MAC_RESOURCES)});
    return path ? MakePoolText(environment->pool, *path).release() : nullptr;
  });
}
