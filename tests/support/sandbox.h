#pragma once

#include <string>
#include <vector>

#include "host/viduv90/controls.h"

namespace support {

/// A fresh environment in an empty temporary folder, which is also the current directory. One at a time.
class Sandbox {
 public:
  Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;
  /// Prints the problems unless `End` has given them.
  ~Sandbox();

  IUB_Environment& environment() const { return *environment_; }

  /// Ends the environment, deletes the folder and tells what went wrong: leaks, misuse of the heap, and
  /// what was shown to the user but not expected, or expected but not shown.
  std::vector<std::string> End();

 private:
  std::string previousDirectory_;
  std::size_t blocksBefore_;
  IUB_Environment* environment_;
};

/// The full path of a name in the sandbox's folder, or the folder itself. A full path stays as it is.
std::string TestPath(const std::string& name = {});

/// The test program when it links the module's code, or else KWLIB90.dll.
HMODULE ModuleUnderTest();

/// The module's export of that name, with the type of its declaration.
#define MODULE_EXPORT(name)          \
  reinterpret_cast<decltype(&name)>( \
      reinterpret_cast<void*>(GetProcAddress(support::ModuleUnderTest(), #name)))

/// The texts of a tab of the output window.
std::vector<std::string> OutputLines(const std::string& tab);
/// What the status line shows now.
std::string StatusText();

struct FrameMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

/// The arrivals of a message from WM_USER up at the frame window, after the waiting ones were dispatched.
std::vector<FrameMessage> FrameMessages(UINT message);

}  // namespace support
