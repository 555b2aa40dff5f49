#pragma once

// Building runtime libraries: the build itself is VIZI90.dll's, its progress window VUVER90.dll's.

#include "platform/class_kind.h"
#include "platform/environment.h"

enum class BuildStep : std::uint32_t { Inspecting, Writing, Generating, Compiling, Linking };

inline constexpr std::size_t kBuildTextCount = 8;

struct BuildRequest {
  std::uint32_t reserved1[2];
  BOOL machineCode;
  BOOL errorContext;
  BOOL traceInformation;
  BOOL negatedOption;  ///< The opposite of `RuntimeLibraryOptions::option`.
  std::uint32_t reserved2;
  std::uint32_t optimization;  ///< 0 for speed, 1 for space, 2 for none.
  std::uint32_t reserved3;
  const char* outputPath;
  const char* libraryPath;
  std::uint32_t reserved4;
  IUB_Environment* environment;
  HWND owner;
  std::uint32_t reserved5[3];
  // The build sets these three before each call of `progress`, which answers false to cancel.
  BuildStep step;
  const char* stepPath;
  const char* stepObject;
  BOOL(WINAPI* progress)(BuildRequest* request);
  std::uint32_t reserved6;
  BOOL temporaryOutput;
  const char* texts[kBuildTextCount];
};
static_assert(!kIs32Bit || (sizeof(BuildRequest) == 124 && offsetof(BuildRequest, outputPath) == 36 &&
                            offsetof(BuildRequest, step) == 68 && offsetof(BuildRequest, texts) == 92));

/// What the executable build reads of a `BuildRequest`.
struct ExecutableBuildRequest {
  std::uint32_t reserved1[9];
  const char* outputPath;
  const char* iconPath;
  std::uint32_t reserved2;
  IUB_Environment* environment;
  HWND owner;
  std::uint32_t reserved3[2];
  BOOL visualStyle;  ///< New visual style controls.
  std::uint32_t reserved4[10];
  const char* productVersionText;
  const char* productVersion;
  const char* fileVersionText;
  const char* fileVersion;
};
static_assert(!kIs32Bit ||
              (sizeof(ExecutableBuildRequest) == 124 && offsetof(ExecutableBuildRequest, outputPath) == 36 &&
               offsetof(ExecutableBuildRequest, visualStyle) == 64 &&
               offsetof(ExecutableBuildRequest, productVersionText) == 108));

/// One object of an executable, an item of the list that the build takes.
struct ExecutableObject {
  const char* library;
  const char* name;
  std::uint32_t reserved1;
  ClassKind classKind;  ///< Window, Recordpane or Menu.
  std::uint32_t reserved2;
};
static_assert(!kIs32Bit || sizeof(ExecutableObject) == 20);

/// A project's options, as the environment passes them.
struct RuntimeLibraryOptions {
  std::uint32_t reserved1[10];
  BOOL machineCode;
  BOOL errorContext;
  BOOL traceInformation;
  BOOL option;
  std::uint32_t optimization;
  std::uint32_t reserved2[2];
  BOOL temporaryOutput;
  const char* texts[kBuildTextCount];
};
static_assert(offsetof(RuntimeLibraryOptions, machineCode) == 40 &&
              offsetof(RuntimeLibraryOptions, texts) == 72);

extern "C" {

/// The output must not exist. A build that fails or is cancelled may leave a part of it behind.
BOOL WINAPI vm_BuildRuntimeLibrary(Runtime* runtime, BuildRequest* request);

/// Stores a resource file in a library that was built; 0 for success.
int WINAPI vm_LibResourceWrite(Pool* pool, HWND owner, UINT flags, const char* library, const char* data,
                               UINT size, const char* name);

/// True from the user's Cancel until the next `OpenBuildProgress`.
BOOL WINAPI apl_PollCancel();
/// Shows the string-table text, formatted like printf's.
void __cdecl apl_ReportStatus(IUB_Environment* environment, HINSTANCE instance, UINT stringId, UINT flags,
                              ...);

int WINAPI vm_Ord2215(Runtime* runtime, ExecutableBuildRequest* request, VmList* objects);
void WINAPI vm_Ord2272(Runtime* runtime);

void WINAPI apl_Ord7(HWND owner, HWND centreOn);
void WINAPI apl_Ord8();
BOOL WINAPI apl_Ord10();
}

/// Builds an executable of the objects, over a file that must not exist; false when it failed, and then it
/// may have left a part of it behind.
inline bool BuildExecutable(Runtime* runtime, ExecutableBuildRequest& request, VmList* objects) {
  return vm_Ord2215(runtime, &request, objects) != 0;
}

/// Gives back what the run time loaded for a build of an executable.
inline void EndExecutableBuild(Runtime* runtime) { vm_Ord2272(runtime); }

inline void OpenBuildProgress(HWND owner) { apl_Ord7(owner, owner); }

inline void CloseBuildProgress() {
  if (apl_Ord10()) apl_Ord8();
}
