// The batch caller, run as a build script runs it, against a colleague's archive.

#include <filesystem>

#include "base/files.h"
#include "base/handles.h"
#include "tests/support/environment_test.h"
#include "tests/support/source_control.h"
#include "tests/support/test_data.h"
#include "tests/support/waiting.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::IsSupersetOf;
using Texts = std::vector<std::string>;

struct Outcome {
  DWORD exitCode = STILL_ACTIVE;
  std::string output;
};

/// kwbatch.exe with the arguments, its output in a file of the sandbox, once it has ended.
Outcome RunBatch(const Texts& arguments) {
  std::string program(MAX_PATH, '\0');
  program.resize(GetModuleFileNameA(nullptr, program.data(), MAX_PATH));
  program = (std::filesystem::path(program).parent_path() / "kwbatch.exe").string();
  std::string command = '"' + program + '"';
  for (const std::string& argument : arguments) command += " \"" + argument + '"';

  const std::string outputFile = TestPath("kwbatch.out");
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  Outcome outcome;
  {
    const KernelHandle output(CreateFileA(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                          CREATE_ALWAYS, 0, nullptr));
    STARTUPINFOA startup{.cb = sizeof startup};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = output.get();
    PROCESS_INFORMATION process{};
    SetEnvironmentVariableA("APPDATA", TestPath().c_str());
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process))
      throw std::runtime_error("kwbatch.exe does not start");
    CloseHandle(process.hThread);
    const KernelHandle running(process.hProcess);
    if (WaitUntil([&] { return WaitForSingleObject(running.get(), 0) == WAIT_OBJECT_0; }))
      GetExitCodeProcess(running.get(), &outcome.exitCode);
    else
      TerminateProcess(running.get(), 1);
  }
  outcome.output = ReadWholeFile(outputFile).value_or("");
  return outcome;
}

/// Bob's archive holds the target "shop.kwt": an application and a window in "shop.kwl".
class BatchCaller : public EnvironmentTest {
 protected:
  BatchCaller() {
    const support::ArchiveUser bob = scc_.Colleague("bob");
    bob.Add("shop.kwt",
            "appname \"shop\";\r\napplib \"shop.kwl\";\r\nliblist \"shop.kwl\";\r\ntype \"kw\";\r\n");
    bob.Add("shop.sra", "global type shop from application\r\nend type\r\n");
    bob.Add("w_main.srw", "global type w_main from window\r\nend type\r\n");
    bob.PublishList("shop.kwg", "Objects", {{"w_main.srw", "shop.kwl"}});
  }

  Texts Arguments(const std::string& target) const {
    return {"--project",
            scc_.archive().folder(),
            "--local",
            TestPath(),
            "--user",
            "alice",
            "--target",
            target,
            "--log",
            scc_.logFile(),
            "--delete-fetched",
            "--rebuild",
            "1"};
  }

  support::SourceControlRig scc_;
};

TEST_F(BatchCaller, RefreshesATargetIntoAnEmptyFolderAndSaysHowEachStepEnded) {
  const Outcome done = RunBatch(Arguments(TestPath("shop.kwt")));
  EXPECT_EQ(done.exitCode, 0u) << done.output;
  EXPECT_EQ(done.output,
            "Create: 0\r\nConnect: 0\r\nSccSetTarget: 0\r\nSccRefreshTarget: 0\r\nSccClose: 0\r\n");
  EXPECT_THAT(EntryNames("shop.kwl"), IsSupersetOf({"shop.sra", "shop.apl", "w_main.srw", "w_main.win"}));
  EXPECT_FALSE(PathExists(TestPath("w_main.srw")));
  EXPECT_THAT(scc_.TakeLog(), AllOf(HasSubstr("KWKELP_SccSetTarget: "),
                                    HasSubstr("KWKELP_SccRefreshTarget. Incremental Rebuild "),
                                    HasSubstr("KWKELP_SccClose")));

  const Outcome missing = RunBatch(Arguments(TestPath("gone.kwt")));
  EXPECT_EQ(missing.exitCode, 1u);
  EXPECT_THAT(missing.output, AllOf(HasSubstr("SccSetTarget: -27\r\n"), HasSubstr("SccClose: 0\r\n")));
  EXPECT_EQ(RunBatch({"--target"}).exitCode, 2u);
}

}  // namespace
