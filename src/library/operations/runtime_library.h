#pragma once

// Builds a runtime library from a library. An existing one is replaced only by a build that succeeded.

#include <optional>
#include <string>

#include "platform/application_build.h"

/// Beside the library; nothing when it would be the library itself.
std::optional<std::string> RuntimeLibraryPath(const BuildRequest& request);

/// Builds `output`, and stores the resource file in it when one is named. A named file that cannot be read
/// fails the build, and the user is told which.
bool BuildRuntimeLibrary(BuildRequest request, const std::string& output, const std::string& resourceFile);

/// True unless the file exists and the user wants to keep it.
bool MayReplaceOutput(IUB_Environment* environment, HWND owner, const std::string& output);

extern "C" {

/// 0, also when the user keeps the existing output, or `kLibraryFailure`. Without `resourceFile`, `owner` may
/// be a dialog that names one.
int WINAPI KL_LibraryDynamic(IUB_Environment* environment, HWND owner, const char* library,
                             const char* resourceFile, BOOL ask, const RuntimeLibraryOptions* options);

/// The progress callback of a build.
BOOL WINAPI KL_ExeStatus(BuildRequest* request);

/// Stores a resource file, which without `file` the dialog's control names, in a built library. Always 0.
int WINAPI KL_CopyResourceFiles(IUB_Environment* environment, HWND dialog, int controlId, const char* library,
                                const char* file);

/// Asks for a resource file: a text of the environment's pool, or null.
char* WINAPI MAC_GetResourceFile(IUB_Environment* environment, HWND owner);
}
