// `kwsample SAMPLE DESTINATION` makes a working copy of a sample workspace.

#include <cstdio>
#include <stdexcept>

#include "base/scope_guards.h"
#include "host/sample/working_copy.h"
#include "host/viduv90/controls.h"

int main(int count, char** arguments) {
  try {
    if (count != 3) throw std::runtime_error("usage: kwsample SAMPLE DESTINATION");
    const HMODULE module = LoadLibraryA("KWLIB90.dll");
    if (!module) throw std::runtime_error("KWLIB90.dll cannot be loaded");
    host::StartEnvironment({module, "NUL"});
    const ScopeExit end([] { host::EndEnvironment(); });
    host::MakeWorkingCopy(module, arguments[1], arguments[2]);
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return EXIT_FAILURE;
  }
}
