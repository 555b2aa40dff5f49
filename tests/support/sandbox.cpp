#include "tests/support/sandbox.h"

#include <cstdio>

#include "base/files.h"
#include "base/paths.h"
#include "base/text.h"
#include "host/vizi90/controls.h"
#include "tests/support/faults.h"
#include "tests/support/user_script.h"
#include "tests/support/waiting.h"

namespace support {
namespace {

std::string folder;
std::vector<FrameMessage> frameMessages;

void RemoveTree(const std::string& path) {
  for (const FolderEntry& entry : ListFolder(path).value_or(std::vector<FolderEntry>())) {
    const std::string child = JoinPath(path, entry.name);
    if (entry.isDirectory())
      RemoveTree(child);
    else
      RemoveFile(child);
  }
  SetReadOnly(path, false);
  RemoveDirectoryA(path.c_str());
}

/// Holds the profile and, below it, the test's own folder.
std::string MakeSandboxFolder() {
  static unsigned count;
  std::string temporary(MAX_PATH, '\0');
  temporary.resize(GetTempPathA(MAX_PATH, temporary.data()));
  const std::string path = JoinPath(temporary, Format("kw%lu_%u", GetCurrentProcessId(), ++count));
  RemoveTree(path);
  CreateDirectoryA(path.c_str(), nullptr);
  return path;
}

LRESULT CALLBACK WatchFrame(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message >= WM_USER) frameMessages.push_back({message, wParam, lParam});
  return DefSubclassProc(window, message, wParam, lParam);
}

void PrepareProcess() {
  OleInitialize(nullptr);
  InterceptUserInterface();
  InterceptFileCalls();
}

}  // namespace

Sandbox::Sandbox() : previousDirectory_(CurrentDirectory()) {
  static std::once_flag prepared;
  std::call_once(prepared, PrepareProcess);

  const std::string outerFolder = MakeSandboxFolder();
  folder = JoinPath(outerFolder, "work");
  CreateDirectoryA(folder.c_str(), nullptr);
  SetCurrentDirectoryA(folder.c_str());

  host::host_ResetControls();
  host::HeapFaults earlier;
  host::host_TakeHeapFaults(&earlier);
  blocksBefore_ = host::host_LiveBlockCount();
  environment_ = &host::StartEnvironment({ModuleUnderTest(), JoinPath(outerFolder, "profile.ini")});
  frameMessages.clear();
  SetWindowSubclass(environment_->frameWindow, WatchFrame, 0, 0);
}

Sandbox::~Sandbox() {
  for (const std::string& problem : End()) std::fprintf(stderr, "%s\n", problem.c_str());
}

std::vector<std::string> Sandbox::End() {
  if (!std::exchange(environment_, nullptr)) return {};
  host::host_ResetControls();
  const host::Leftovers leftovers = host::EndEnvironment();
  PumpMessages();
  SetCurrentDirectoryA(previousDirectory_.c_str());
  RemoveTree(std::string(FolderOf(folder)));

  host::HeapFaults faults;
  host::host_TakeHeapFaults(&faults);
  const std::size_t blocks = std::max(host::host_LiveBlockCount(), blocksBefore_) - blocksBefore_;
  const std::pair<const char*, std::size_t> counts[] = {
      {"Leaked heap blocks", blocks},
      {"Leaked pool blocks", leftovers.poolBlocks},
      {"Sinks that were never unadvised", leftovers.sinks},
      {"Overrun blocks", faults.overruns},
      {"Blocks freed twice", faults.doubleFrees},
      {"Frees of a foreign block", faults.foreignFrees},
      {"Writes into a freed block", faults.writesAfterFree},
  };
  std::vector<std::string> problems = EndUserScript();
  for (const auto& [what, count] : counts)
    if (count) problems.push_back(what + (": " + std::to_string(count)));
  return problems;
}

std::string TestPath(const std::string& name) {
  if (name.empty()) return folder;
  return name.size() > 1 && name[1] == ':' ? name : JoinPath(folder, name);
}

HMODULE ModuleUnderTest() {
  static const HMODULE program = GetModuleHandleA(nullptr);
  static const HMODULE module = GetProcAddress(program, "KW_WndProc") ? program : LoadLibraryA("KWLIB90.dll");
  if (!module) throw std::runtime_error("KWLIB90.dll does not load");
  return module;
}

std::vector<std::string> OutputLines(const std::string& tab) {
  std::vector<std::string> texts;
  for (const host::OutputLine& line : host::OutputLinesOf(tab)) texts.push_back(line.text);
  return texts;
}

std::string StatusText() {
  const std::vector<std::string> texts = host::StatusTexts();
  return texts.empty() ? "" : texts.back();
}

std::vector<FrameMessage> FrameMessages(UINT message) {
  PumpMessages();
  std::vector<FrameMessage> arrivals = frameMessages;
  std::erase_if(arrivals, [&](const FrameMessage& arrival) { return arrival.message != message; });
  return arrivals;
}

}  // namespace support
