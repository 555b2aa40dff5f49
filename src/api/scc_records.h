#pragma once

// The records of source control that other parts of the environment read.

#include "platform/scc_provider.h"
#include "platform/vm_memory.h"

struct SccSession;

/// The size of every buffer that receives a version text.
inline constexpr std::size_t kSccVersionSize = MAX_PATH;

enum class SccRefreshState : std::uint32_t {
  None = 0,
  Idle = 1,
  Offline = 2,
  Refreshing = 3,  ///< A refresh is queued or running.
  RefreshEnded = 4,
};

/// Readers take no lock. Only the manager writes it; see `SccRefreshHold`.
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
    /// Set by the import: the library holds the file's source, whether or not it compiled.
    kSourceStored = 0x40,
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
