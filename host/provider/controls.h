#pragma once

// What tests can arrange and observe of the stand-in provider. Its project name is the folder of its archive.
// Any thread may call.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/scc_provider.h"

namespace host {

inline constexpr char kProviderName[] = "Folder Archive";
inline constexpr char kProviderDll[] = "FolderProvider.dll";
/// The field of the folder in the window where the user chooses a project.
inline constexpr int kArchiveFolderField = 100;

struct ProviderOptions {
  std::string name = kProviderName;  ///< The one that it reports.
  LONG capabilities = kSccCapDiff | kSccCapHistory | kSccCapProperties | kSccCapRunScc | kSccCapQueryInfo |
                      kSccCapAddFromScc | kSccCapCheckoutComment | kSccCapCheckinComment | kSccCapAddComment |
                      kSccCapRemoveComment | kSccCapTextOut | kSccCapPopulateList;
  LONG checkoutCommentLength = 255;
  LONG commentLength = 2048;
  /// Entry points that it does not export; counts when the DLL is next loaded. Without "SccQueryInfoEx" the
  /// module uses no extended one.
  std::set<std::string> hidden;
  bool usesLongLayout = true;  ///< The long one also sends a record of another kind before each call's files.
  bool allowsMultipleCheckouts = false;
  bool reportsOutOfDate = false;
  /// History, properties and a comparison that is not a quick one open a window of their own for the user.
  bool showsWindows = false;
  std::set<SccCommand> commandsWithOptions;

  std::vector<std::string> pickedFiles;  ///< What the user picks in `SccAddFromScc`; none cancels.
  /// The folder of the archive that the user picks in `SccGetProjPath`. Without one, a provider that shows
  /// windows lets the user browse for it, and any other cancels.
  std::optional<std::string> pickedProject;
  std::vector<std::string> strayFiles;  ///< Listed besides the archive's.
  /// Written back by `SccOpenProject` and `SccGetProjPath`, unterminated at 301 bytes.
  std::optional<std::string> auxProject;
  /// May change a record before the extended callback gets it.
  std::function<void(SccExRevisionRecord&)> editRecord;
};

struct ProviderCall {
  std::string function;
  std::vector<std::string> files;
  std::optional<std::string> comment;  ///< Also the password of `SccSetCredentials`.
  LONG flags = 0;                      ///< Also the command, where the call has one.
  void* options = nullptr;
  HWND owner = nullptr;
  DWORD thread = 0;
};

/// Registers the stand-in, or another DLL, as an installed provider until the system restarts.
void InstallProvider(const std::string& name = kProviderName, std::string dll = {});

/// Default options, an empty journal, and nothing arranged or held.
void ResetProvider();

void SetProviderOptions(const ProviderOptions& options);
std::shared_ptr<const ProviderOptions> CurrentProviderOptions();

inline constexpr unsigned kEveryCall = 0;

/// The n-th call of the function from now on does nothing and gives the result. `CallKind::Provider` makes
/// calls of any function give `AccessFailure`.
void SetProviderResult(const std::string& function, SccResult result, unsigned n = 1);

/// The hook runs at the start of each call, on its thread.
void SetProviderHook(std::function<void(const ProviderCall&)> hook);

/// Calls of the function wait inside the provider until `ReleaseProviderCalls`.
void HoldProviderCalls(const std::string& function);
bool IsProviderCallHeld();
void ReleaseProviderCalls();

/// The calls since the journal was last taken, in order; of one function, or of all for the empty name. The
/// others are dropped.
std::vector<ProviderCall> TakeProviderJournal(const std::string& function = {});
/// How often a thread came in while another was inside.
unsigned OverlappingProviderCalls();
/// The time that was spent inside.
double ProviderSeconds();
bool IsProviderLoaded();

/// Has the provider send a text through the function that it was given when the project was opened.
void SendProviderText(const char* text, SccMessageType type);

// For the provider itself.

/// How a call that has begun is to answer.
struct ProviderAnswer {
  std::optional<SccResult> arranged;  ///< Given instead of doing the call's work.
  bool failsAfterWork = false;        ///< The work is done, and `AccessFailure` is answered all the same.
};

/// Gives what was arranged for the call: a result, or a fault of `CallKind::Provider` before or after its
/// work.
ProviderAnswer BeginProviderCall(ProviderCall call);
void EndProviderCall();
void SetProviderTextOut(SccTextOutProc* textOut);

}  // namespace host
