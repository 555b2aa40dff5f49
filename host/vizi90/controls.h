#pragma once

// What tests, and the other stand-in modules, can observe and arrange in VIZI90.dll. Any thread may call.

#include "platform/vm_memory.h"

namespace host {

enum class CallKind : int {
  File,        ///< Opening, reading or writing a plain file.
  Library,     ///< Every library call that can fail.
  Provider,    ///< A call of the source-control provider.
  Allocation,  ///< Of a block of the heap or of a pool.
  LookUp,      ///< Asking for the attributes of a name; not counted as a `File` call.
};

/// When the chosen call of a kind fails: before it has any effect, or once it has done its work (an entry
/// written, copied or deleted, a check-out held). The library's calls, the module's own file calls and the
/// provider's calls keep both; the other kinds, and the stand-in's own file calls, always fail before.
enum class FaultTiming : int { BeforeEffect, AfterEffect };

/// Misuse of the heap and the pools. It is counted, and the process goes on.
struct HeapFaults {
  unsigned overruns;
  unsigned doubleFrees;
  unsigned foreignFrees;     ///< Of what is no block, or is a block of another pool.
  unsigned writesAfterFree;  ///< Found in a freed block before it is used again.

  bool operator==(const HeapFaults&) const = default;
};

/// The environment variable that chooses the heap's mode for the process, read once before the first block:
/// `kPlainHeap` gives blocks as the environment's own heap does, with no guards, poison or checks of misuse
/// (no fault is ever counted); anything else guards every block.
inline constexpr char kHeapModeSetting[] = "KW_HOST_HEAP";
inline constexpr char kPlainHeap[] = "plain";

extern "C" {

bool WINAPI host_IsHeapPlain();

/// The blocks of the heap and of all pools. A pool, and every counted object, is itself one block.
std::size_t WINAPI host_LiveBlockCount();
/// What was asked for in those blocks; on the plain heap, what the C run time's heap gives for them.
std::size_t WINAPI host_LiveByteCount();
std::size_t WINAPI host_PoolBlockCount(const Pool* pool);
/// The faults since the last call, with the overruns of blocks that are still alive and the writes into those
/// that wait to be used again.
void WINAPI host_TakeHeapFaults(HeapFaults* faults);

/// Makes the n-th call of the kind from now on fail, counting from 1; none for 0. Restarts the kind's count,
/// and a failure from `host_FailFromNthCall` ends.
void WINAPI host_FailNthCall(CallKind kind, unsigned n);
/// Makes the n-th call of the kind from now on fail and every later one too, as a full disk or a lost share
/// does, until `host_FailNthCall(kind, 0)`. Keeps the timing.
void WINAPI host_FailFromNthCall(CallKind kind, unsigned n);
/// Once the chosen call of the kind has failed, every look-up fails too, so that what the failed call did
/// cannot be seen; until `host_FailNthCall(kind, 0)`.
void WINAPI host_BlindLookUpsAfterFault(CallKind kind, bool blinds);
/// Counts a call that is about to be made. True for the one that has to fail.
bool WINAPI host_ShouldFail(CallKind kind);
/// The calls since `host_FailNthCall`.
unsigned WINAPI host_CallCount(CallKind kind);
/// True once the call chosen by `host_FailNthCall` has been made.
bool WINAPI host_CallHasFailed(CallKind kind);
/// Where set, a library call that fails and blinds the look-ups (`host_BlindLookUpsAfterFault`) blinds the
/// library's look-ups of entries too: from then on the library takes writes and cannot tell what it holds.
void WINAPI host_SetLibraryBlindable(bool blindable);
/// True once such a call has failed.
bool WINAPI host_LibraryIsBlinded();
/// Before the effect unless set otherwise; `host_FailNthCall` keeps the timing.
void WINAPI host_SetFaultTiming(CallKind kind, FaultTiming timing);
FaultTiming WINAPI host_FaultTimingOf(CallKind kind);

/// The listings of a library's entries since the last call.
unsigned WINAPI host_TakeListingCount();

/// Each read of a library entry gives at most so many bytes, as a store that answers in parts; 0 gives all
/// that is asked for.
void WINAPI host_SetLibraryReadSize(int bytes);
int WINAPI host_LibraryReadSize();

/// Each library made from now on stops after so many bytes of its file and its creation fails, leaving what
/// it wrote, as where the disk fills and then the share is lost; a negative count makes them whole again.
void WINAPI host_SetLibraryCreateCut(int bytes);
int WINAPI host_LibraryCreateCut();

/// Stops the clock at a time in seconds since 1970, UTC; 0 lets it follow the system's again.
void WINAPI host_SetClock(std::int32_t time);
std::int32_t WINAPI host_Now();

/// Where printing goes; for null, "kwprinter.txt" in the folder for temporary files.
void WINAPI host_SetPrinterFile(const char* path);

/// The environment's library of templates, whose objects every run time knows besides its own.
void WINAPI host_SetTemplateLibrary(const char* path);
const char* WINAPI host_TemplateLibrary();

/// The OLE views that browsers show now.
unsigned WINAPI host_OleViewCount();
/// Whether the text that an OLE view gave to copy waits to be released.
bool WINAPI host_OleCopyTextIsHeld();

/// No call fails, the counts are 0, the clock runs and reads are whole.
void WINAPI host_ResetControls();
}

}  // namespace host
