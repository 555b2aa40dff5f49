#include "tests/support/sample_workspace.h"

#include "host/sample/working_copy.h"
#include "tests/support/sandbox.h"

namespace support {

std::string MakeSampleWorkspace() {
  std::string program(MAX_PATH, '\0');
  program.resize(GetModuleFileNameA(nullptr, program.data(), MAX_PATH));
  // Programs are built in build/<preset>/bin.
  return host::MakeWorkingCopy(ModuleUnderTest(), program + R"(\..\..\..\..\samples\harbor)",
                               TestPath("harbor"));
}

}  // namespace support
