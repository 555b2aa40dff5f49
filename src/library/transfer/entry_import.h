#pragma once

// Brings one export file into a library.

#include <string>

#include "api/painter_state.h"
#include "base/library_file.h"
#include "library/transfer/export_format.h"

enum class StoreOutcome {
  Stored,
  NotStored,
  /// The store failed, and the binary data could not be taken back or the library could not tell which source
  /// it kept, so that it may hold the source and the binary data of different versions, or one without the
  /// other; storing again finishes it.
  Unfinished,
};

/// Writes the source, as in "w_main.srw", and its companion into the open library: both, or neither, unless
/// the library takes nothing back.
[[nodiscard]] StoreOutcome StoreEntry(LibraryFile& library, const std::string& sourceName,
                                      const ExportedEntry& entry);

/// Tells the user that an import stopped halfway and that importing the file again finishes it.
void TellUnfinishedImport(HWND owner, const std::string& sourceName, const std::string& library);

enum class ImportPass : int {
  ImportAndDeclare = 1,
  Declare = 2,
  Compile = 3,
  ImportAndCompile = 4,
};

struct ImportRequest {
  const char* file;
  const char* library;
  const char* sourceName;    ///< The name in the file's header plays no part.
  bool deletesFile = false;  ///< Once its entry is stored whole; a file that did not go in stays.
  bool compiles = true;
};

enum class ImportOutcome { NotStored, NotCompiled, Compiled };

/// Adds the library to the table, which may be null, in lower case and as a text of the environment's pool.
/// With neither `changedLibraries` nor `owner`, nothing is shown. A pass over many files may keep the library
/// open from one to the next in `held`.
ImportOutcome RunImportPass(IUB_Environment& environment, VmHash* changedLibraries, HWND owner,
                            const ImportRequest& request, ImportPass pass, HeldLibrary* held = nullptr);

extern "C" {

/// `RunImportPass`; true when the object compiled, and so never without `compile`.
BOOL WINAPI KL_UtilImportFile(IUB_Environment* environment, VmHash* changedLibraries, HWND owner,
                              const char* file, const char* library, const char* name, ImportPass pass,
                              BOOL deleteFile, BOOL compile);

BOOL WINAPI KL_EntryExists(PainterStateBlock* state, const char* library, const char* name);
}
