// `kwsample SAMPLE DESTINATION [FINAL]` makes a working copy of a sample workspace, connected to an archive
// of the stand-in provider, for the folder FINAL to which it is then moved. `kwsample --cache WORKSPACE`
// fills the status cache of the copy in its final place.

#include <cstdio>
#include <stdexcept>

#include "base/paths.h"
#include "base/scope_guards.h"
#include "host/provider/controls.h"
#include "host/sample/sample_archive.h"
#include "host/sample/working_copy.h"
#include "host/viduv90/controls.h"

int main(int count, char** arguments) {
  try {
    if (count < 3 || count > 4)
      throw std::runtime_error("usage: kwsample SAMPLE DESTINATION [FINAL] | kwsample --cache WORKSPACE");
    const HMODULE module = LoadLibraryA("KWLIB90.dll");
    if (!module) throw std::runtime_error("KWLIB90.dll cannot be loaded");
    host::StartEnvironment({module, "NUL"});
    const ScopeExit end([] { host::EndEnvironment(); });
    if (std::string_view(arguments[1]) == "--cache") {
      host::InstallProvider();
      host::FillStatusCache(FullPath(arguments[2]));
      return EXIT_SUCCESS;
    }
    const std::string workspace = host::MakeWorkingCopy(module, arguments[1], arguments[2]);
    host::ConnectToArchive(FullPath(arguments[1]), FullPath(arguments[2]), workspace,
                           FullPath(arguments[count - 1]));
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return EXIT_FAILURE;
  }
}
