#pragma once

// VIZI90.dll: the run time of an application, as `IUB_Environment::runtime` holds it. An `entry` is an
// object's name with its type code, as in "w_main.win"; where it is only looked up, the code may be left out.

#include "platform/class_kind.h"
#include "platform/environment.h"

enum class RuntimeMode : int { Design = 0, Compile = 3 };

using LoadedObjectId = std::uint16_t;
inline constexpr LoadedObjectId kObjectNotLoaded = 0xFFFF;

enum class InheritanceState : int {
  Sound = 0,
  OrphanedItems = 1,  ///< Items inherit from some that the ancestor has lost; a repair deletes them.
  AncestorUnsound = 2,
};

/// The state of `vm_RtMigrationState` in which objects are still to be migrated.
inline constexpr int kMigrationPending = 5;

enum class SectionKind : std::uint32_t {
  Variables = 1,
  Declarations = 2,  ///< Forward declarations and the lines between the blocks.
  Type = 3,
  Event = 4,
  Function = 5,
  Subroutine = 6,
  Structure = 7,
  Descriptor = 8,
  ExternalFunctions = 9,
};

struct SourceSectionInfo {
  SectionKind kind;
  std::uint32_t firstLine;
  std::uint32_t lineCount;
};

extern "C" {

/// The full paths of the library list; `vm_RtFree` frees the array with its texts.
char** WINAPI vm_AppGetLibraryList(Runtime* runtime, int* count);
void WINAPI vm_RtFree(Runtime* runtime, void* block);

/// Returns the mode before.
RuntimeMode WINAPI vm_RtSetMode(Runtime* runtime, RuntimeMode mode);
/// The options that the run time keeps for the imports and compiles that no painter's options govern; they
/// live as long as the run time.
PainterStateBlock* WINAPI vm_RtGetStateBlock(Runtime* runtime);
/// Unloads the objects that no painter has open.
void WINAPI vm_RtReleaseUnused(Runtime* runtime);
/// The number of painters that have an object of the run time open.
int WINAPI vm_IsPainterOpen(Runtime* runtime);
BOOL WINAPI vm_RtHasOpenObjects(Runtime* runtime);

LoadedObjectId WINAPI vm_FindLoadedObject(Runtime* runtime, const char* library, const char* entry);
BOOL WINAPI vm_IsObjectOpenInPainter(Runtime* runtime, LoadedObjectId object);
/// Loads the object; false when the library does not hold it.
BOOL WINAPI vm_ClassResolve(Runtime* runtime, const char* entry, const char* library, LoadedObjectId* object,
                            ClassKind kind);
/// Whether a painter has the class or a descendant open, to read ("R") or to write ("W").
BOOL WINAPI vm_IsClassOpenInPainter(Runtime* runtime, LoadedObjectId object, const char* access);

// These treat an object's source, compiled entry and binary data as one, and give 1 for success.
int WINAPI vm_ClassRemove(Runtime* runtime, const char* library, const char* entry, ClassKind kind);
int WINAPI vm_ClassEntryCopy(Runtime* runtime, const char* entry, const char* source,
                             const char* destination);
int WINAPI vm_ClassEntryMove(Runtime* runtime, const char* entry, const char* source,
                             const char* destination);

// These write the compiled entry and give 1, or leave messages with the compiler and give 0.
/// Declares the object's type, so that objects that refer to it can be compiled.
int WINAPI vm_CompileEntryDecls(Runtime* runtime, const char* library, const char* entry);
int WINAPI vm_CompileEntry(Runtime* runtime, const char* library, const char* entry);
int WINAPI vm_CompileLibEntry(Runtime* runtime, const char* library, const char* entry, UINT flags);

InheritanceState WINAPI vm_CheckInheritance(Runtime* runtime, const char* library, const char* entry,
                                            BOOL withAncestors);
/// Rewrites the source without its orphaned items.
BOOL WINAPI vm_RepairInheritance(Runtime* runtime, const char* library, const char* entry);

/// `state` is 1 for an entry of an older format, which must be migrated; the result is nonzero for one that
/// cannot be read, as one of a newer version.
int WINAPI vm_EntryCheckVersion(Runtime* runtime, const char* library, const char* entry, int* state);
/// How far the migration of the application's objects has come.
int WINAPI vm_RtMigrationState(Runtime* runtime);
/// Whether the name is that of a class that the run time has built in, such as "window".
BOOL WINAPI vm_IsSystemClassName(Runtime* runtime, const char* name);

char** WINAPI vm_Ord2254(Runtime* runtime, const char* source, UINT size, SourceSectionInfo** sections,
                         UINT* count, UINT flags);
BOOL WINAPI vm_Ord2077(Runtime* runtime, const char* const* libraries, int count);
BOOL WINAPI vm_Ord2203(Runtime* runtime, const char* library, const char* application);
}

/// The built-in application that a run time selects while the real one is still to be built.
inline constexpr char kDefaultApplicationLibrary[] = "vizi90.dll";
inline constexpr char kDefaultApplication[] = "__kw_default_application";

/// Gives the run time the full paths of its library list, in search order.
inline BOOL SetRuntimeLibraryList(Runtime* runtime, const char* const* libraries, int count) {
  return vm_Ord2077(runtime, libraries, count);
}

/// Makes the application of that library the one that the run time compiles and runs.
inline BOOL SelectApplication(Runtime* runtime, const char* library, const char* application) {
  return vm_Ord2203(runtime, library, application);
}

/// Has `vm_Ord2254` give where each section starts in the source instead of a copy of it.
inline constexpr UINT kSectionsInSource = 0x1;

/// Where the sections of a source start, in it, each with its header line: a section runs up to the next
/// one's start, the last up to the end; null when it has none. `size` counts the zero that ends the source.
/// Both arrays are blocks of the pool of the run time's environment record.
inline char** SplitSourceSections(Runtime* runtime, const char* source, UINT size,
                                  SourceSectionInfo** sections, UINT* count) {
  return vm_Ord2254(runtime, source, size, sections, count, kSectionsInSource);
}
