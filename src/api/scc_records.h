#pragma once

// The records of source control that other parts of the environment read.

#include "platform/vm_memory.h"

struct SccSession;

/// The status of a file: the provider's bits, and one of this module's own.
using SccStatus = LONG;

inline constexpr SccStatus kSccInvalid = -1;
inline constexpr SccStatus kSccNotControlled = 0;
inline constexpr SccStatus kSccControlled = 0x0001;
inline constexpr SccStatus kSccCheckedOut = 0x0002;
inline constexpr SccStatus kSccOutOther = 0x0004;
inline constexpr SccStatus kSccOutExclusive = 0x0008;
inline constexpr SccStatus kSccOutMultiple = 0x0010;
inline constexpr SccStatus kSccOutOfDate = 0x0020;
inline constexpr SccStatus kSccDeleted = 0x0040;
inline constexpr SccStatus kSccLocked = 0x0080;
inline constexpr SccStatus kSccMerged = 0x0100;
inline constexpr SccStatus kSccShared = 0x0200;
inline constexpr SccStatus kSccPinned = 0x0400;
inline constexpr SccStatus kSccModified = 0x0800;
inline constexpr SccStatus kSccOutByUser = 0x1000;
inline constexpr SccStatus kSccDiffNotDone = 0x8000;

/// The size of every buffer that receives a version text.
inline constexpr std::size_t kSccVersionSize = MAX_PATH;

enum class SccRefreshState : std::uint32_t {
  None = 0,
  Idle = 1,
  Offline = 2,
  Refreshing = 3,  ///< A refresh is queued or running.
  RefreshEnded = 4,
};

/// Readers take no lock; the state changes under the manager's.
struct SccStateBlock {
  SccRefreshState state;
  SccSession* session;  ///< Null when not connected.
};

/// A library entry in a source-control operation. The record and its texts are blocks of its list's pool.
struct SccFileRecord {
  enum Flags : std::uint32_t {
    kImport = 0x01,
    kHasRollbackImage = 0x04,
    kHasVersion = 0x10,  ///< `version` is to be recorded in the library.
    kNoSource = 0x20,    ///< There was nothing to make a rollback image of.
  };

  char* fileName;  ///< As in "w_main.srw".
  char* library;
  char* localPath;  ///< The name under which the provider knows the entry.
  char* version;
  char* rollbackImage;
  SccStatus status;
  UINT message;  ///< The string that tells what went wrong; 0 while nothing has.
  std::uint32_t flags;
};
static_assert(!kIs32Bit || (sizeof(SccFileRecord) == 32 && offsetof(SccFileRecord, status) == 20));

/// The names of a status refresh, which are handed over whole.
struct RefreshStatusParams {
  VmList* records;  ///< Of `SccFileRecord`.
  VmHash* names;    ///< Their local paths in lower case.
};

enum class SccExKind : std::uint32_t { Query = 0, Checkin = 1, Checkout = 2, Uncheckout = 3 };
enum class SccExLayout : std::uint32_t { Unknown = 1, Short = 2, Long = 3 };

/// Where an extended operation puts the revisions that the provider reports.
struct SccExCallbackBlock {
  Pool* pool;  ///< Receives the copies of the revisions.
  SccExKind kind;
  LONG count;
  LONG processed;
  BOOL* matched;    ///< One for each file, or null.
  VmList* records;  ///< Of `SccFileRecord`, or null.
  const char* const* names;
  char** revisions;  ///< One for each file, cleared by the caller.
  SccExLayout layout;
};
static_assert(!kIs32Bit || sizeof(SccExCallbackBlock) == 36);
