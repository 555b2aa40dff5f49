#pragma once

// KWCMP90.dll: the compiler's messages, and the compiles that do not go through the run time.

#include "platform/environment.h"

struct Compiler {
  /// A bit of `settings`: the messages of a compile that succeeded are to be shown too.
  static constexpr std::uint32_t kShowWarnings = 0x1000;
  static constexpr std::uint32_t kNoInformationMessages = 0x800;
  static constexpr std::uint32_t kNoObsoleteMessages = 0x2000;

  std::uint32_t messageCount;
  std::uint32_t settings;
  std::uint32_t errorsInRun;  ///< Whoever starts a run of compiles clears it.
};

enum class CompilerMessage : int { FailedSilently = 765, NotInLibraryList = 766, OpenInPainter = 767 };

enum class RebuildType : int { Incremental = 0, Full = 1, Migrate = 2 };
enum class RebuildState : int { Clean = 0, Warnings = 1, Errors = 2 };

extern "C" {

/// The texts of the messages; the list stays the compiler's.
VmList* WINAPI cmp_GetErrorList(Compiler* compiler);
void WINAPI cmp_ClearErrors(Compiler* compiler);
void WINAPI cmp_AddMessage(Compiler* compiler, CompilerMessage message, const char* library,
                           const char* entry);

BOOL WINAPI cmp_IsReservedWord(Compiler* compiler, const char* word);

/// Compiles "name.rpo" from its source; 1 on success.
int WINAPI cmp_RegenRecordpane(Runtime* runtime, const char* library, const char* entry);

/// Compiles the objects of the library list. `compiled` receives their number and may be null.
void WINAPI cm_rebuild_application(Runtime* runtime, RebuildType type, int* compiled, RebuildState* state);
}
