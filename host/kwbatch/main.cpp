// The batch caller: `kwbatch --project P --local FOLDER --target FILE [options]` connects to source control,
// sets the target, refreshes its libraries and closes, without a window, as a build script does. Each step
// prints its result; the exit code is 0 when every step succeeded, 1 when one failed and 2 for a bad command.
// The provider's password, when it needs one, comes from the variable KWBATCH_PASSWORD and is never printed.

#include <cstdio>
#include <cstdlib>

#include "api/batch_source_control.h"
#include "base/host_string.h"
#include "base/interface_ptr.h"
#include "base/paths.h"
#include "base/result.h"
#include "base/scope_guards.h"
#include "base/text.h"
#include "host/module_export.h"
#include "host/provider/controls.h"
#include "host/viduv90/controls.h"
#include "platform/vm_runtime.h"

namespace host {
namespace {

constexpr int kUsageError = 2;

constexpr char kUsage[] =
    "usage: kwbatch --project PROJECT --local FOLDER --target FILE [--provider NAME] [--user ID]\n"
    "               [--aux PATH] [--log FILE] [--append] [--delete-fetched] [--flags N] [--rebuild N]\n"
    "               [--exclude LIBRARY]...\n";

struct Request {
  KelpConnectInfo info{};
  std::string target;
  UINT flags = 0;
  int rebuild = kKelpIncrementalRebuild;
  std::vector<std::string> excluded;
};

bool SetField(std::span<char> field, const char* value) { return value && CopyText(field, value); }

bool ReadNumber(const char* text, long& number) {
  if (!text || !*text) return false;
  char* end = nullptr;
  number = std::strtol(text, &end, 10);
  return *end == '\0';
}

/// Nothing for a command that is not understood.
std::optional<Request> ReadRequest(int count, char** arguments) {
  Request request;
  CopyText(request.info.provider, kProviderName);
  bool hasProject = false, hasLocal = false;
  for (int i = 1; i < count; ++i) {
    const std::string_view option = arguments[i];
    const char* value = i + 1 < count ? arguments[i + 1] : nullptr;
    long number = 0;
    bool isRead = true;
    if (option == "--append") {
      request.info.logAppend = TRUE;
      continue;
    }
    if (option == "--delete-fetched") {
      request.info.deleteFetchedFiles = TRUE;
      continue;
    }
    if (option == "--project")
      isRead = hasProject = SetField(request.info.project, value);
    else if (option == "--local")
      isRead = hasLocal = SetField(request.info.localProjectPath, value);
    else if (option == "--provider")
      isRead = SetField(request.info.provider, value);
    else if (option == "--user")
      isRead = SetField(request.info.userId, value);
    else if (option == "--aux")
      isRead = SetField(request.info.auxProject, value);
    else if (option == "--log")
      isRead = SetField(request.info.logFile, value);
    else if (option == "--target" && value)
      request.target = value;
    else if (option == "--exclude" && value)
      request.excluded.push_back(value);
    else if (option == "--flags" && ReadNumber(value, number) && number >= 0)
      request.flags = static_cast<UINT>(number);
    else if (option == "--rebuild" && ReadNumber(value, number))
      request.rebuild = static_cast<int>(number);
    else
      isRead = false;
    if (!isRead) return std::nullopt;
    ++i;
  }
  if (!hasProject || !hasLocal || request.target.empty()) return std::nullopt;
  return request;
}

/// Prints the step's result, and tells whether it succeeded.
bool Report(const char* step, HRESULT result) {
  std::printf("%s: %ld\n", step, static_cast<long>(result));
  std::fflush(stdout);
  return result >= 0;
}

bool Refresh(IKelpSourceControl& batch, const Request& request) {
  if (!Report("Connect", batch.Connect())) return false;
  UB_InterfacePtr<IEnumUnknown> libraries;
  if (!Report("SccSetTarget",
              batch.SccSetTarget(UB_MakeString(request.target).get(), request.flags, libraries.put())))
    return false;
  bool isSound = true;
  if (!request.excluded.empty()) {
    std::vector<const char*> names;
    for (const std::string& library : request.excluded) names.push_back(library.c_str());
    isSound = Report("SccExcludeLibraryList",
                     batch.SccExcludeLibraryList(static_cast<LONG>(names.size()), names.data()));
  }
  return Report("SccRefreshTarget", batch.SccRefreshTarget(request.rebuild)) && isSound;
}

std::string ProfileFile() {
  const char* folder = std::getenv("APPDATA");
  return FullPath(JoinPath(folder ? folder : ".", "Kestrelworks.ini"));
}

int Run(HMODULE module, Request& request) {
  const auto create = ExportOf<decltype(&KW_CreateKelpSourceControlUsingExtendedInfo)>(
      module, "KW_CreateKelpSourceControlUsingExtendedInfo");
  if (!create) return EXIT_FAILURE;
  IUB_Environment& environment = StartEnvironment({module, ProfileFile()});
  const ScopeExit end([] { EndEnvironment(); });
  InstallProvider();
  // The batch environment's run time starts with the built-in application.
  OpenApplication(kDefaultApplication, {kDefaultApplicationLibrary});

  UB_InterfacePtr<IKelpSourceControl> batch;
  if (!Report("Create",
              create(environment.services, &request.info, batch.put(), std::getenv("KWBATCH_PASSWORD"))))
    return EXIT_FAILURE;
  const bool isRefreshed = Refresh(*batch, request);
  const bool isClosed = Report("SccClose", batch->SccClose());
  return isRefreshed && isClosed ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace host

int main(int count, char** arguments) {
  auto request = host::ReadRequest(count, arguments);
  if (!request) {
    std::fputs(host::kUsage, stderr);
    return host::kUsageError;
  }
  const HMODULE module = LoadLibraryA("KWLIB90.dll");
  if (!module) {
    std::fputs("kwbatch: KWLIB90.dll cannot be loaded.\n", stderr);
    return EXIT_FAILURE;
  }
  OleInitialize(nullptr);
  const ScopeExit endOle(OleUninitialize);
  int code = EXIT_FAILURE;
  Guarded([&] { code = host::Run(module, *request); });
  return code;
}
