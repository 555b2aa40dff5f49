/*
 * Describes the binary interface between this program and a source-control provider: the values
 * that both sides exchange, and the types of the exports and callbacks. The aliases name function
 * types, not pointers, so a looked-up export is held as, for example, `SccDiffProc*`, and is null
 * when the provider leaves it out. `SccInitializeProc` hands out a context through its `void**`,
 * and the later calls on the provider pass that context back as their first argument. Commands
 * take a count with an array of file names; status queries fill an array of `SccStatus` that runs
 * parallel to the names.
 */
#pragma once

// What a source-control provider exports. Every function and callback is cdecl, and exported undecorated.
// A provider may leave any of them out.

#include "platform/linkage.h"

/// The status of a file: the provider's bits, and one of this module's own.
using SccStatus = LONG;

// Has every bit set, so a mask test succeeds on it: `-1 & kSccCheckedOut` gives 2. Compare with
// this value before testing bits.
inline constexpr SccStatus kSccInvalid = -1;
// Has no bits, so it can be found only by comparison, not with a mask.
inline constexpr SccStatus kSccNotControlled = 0;
// From here on the values are single bits that combine: a controlled file that is checked out and
// modified has 0x0001 + 0x0002 + 0x0800 = 0x0803.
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

/// A provider may answer with other values too.
enum class SccResult : LONG {
  // Zero is plain success, positive values are outcomes that are not errors, and negative values
  // are failures. A test for `!= Ok` therefore also catches `Cancelled` and `FilesDiffer`.
  Ok = 0,
  AdvancedSupported = 1,
  Cancelled = 2,
  ReloadFile = 5,
  FilesDiffer = 6,
  InitializeFailed = -1,
  UnknownProject = -2,
  CannotCreateProject = -3,
  NotCheckedOut = -4,
  AlreadyCheckedOut = -5,
  FileLocked = -6,
  OutExclusive = -7,
  AccessFailure = -8,
  CheckinConflict = -9,
  FileExists = -10,
  NotControlled = -11,
  FileCheckedOut = -12,
  NoSuchVersion = -13,
  NotSupported = -14,
  // The numbering has gaps from here on, such as -16, -17 and -20. The fixed underlying type lets
  // a variable hold such a value all the same, so a switch needs a default case.
  NonSpecificError = -15,
  VerifyMerge = -18,
  FixMerge = -19,
  InvalidUser = -21,
  ProjectSyntax = -23,
  InvalidPath = -24,
  ProjectNotOpen = -25,
  NotAuthorized = -26,
  FileMissing = -28,
};

// Bits of the `capabilities` that `SccInitializeProc` reports. The enum is unscoped so that they
// can be tested with `&` directly: 0x180C holds diff, history, and comments at checkout and at
// check-in.
enum SccCapability : LONG {
  kSccCapDiff = 0x4,
  kSccCapHistory = 0x8,
  kSccCapProperties = 0x10,
  kSccCapRunScc = 0x20,
  kSccCapQueryInfo = 0x80,
  kSccCapAddFromScc = 0x400,
  kSccCapCheckoutComment = 0x800,
  kSccCapCheckinComment = 0x1000,
  kSccCapAddComment = 0x2000,
  kSccCapRemoveComment = 0x4000,
  kSccCapTextOut = 0x8000,
  kSccCapPopulateList = 0x2000000,
};

// Ordinals, not bits: one call of `SccGetCommandOptionsProc` or `SccPopulateListProc` names one
// command.
enum class SccCommand : int {
  Get = 0,
  Checkout = 1,
  Checkin = 2,
  Uncheckout = 3,
  Add = 4,
  Remove = 5,
  Diff = 6,
  History = 7,
  Rename = 8,
  Properties = 9,
  Options = 10,
  ListAll = 11,  ///< One provider's own.
};

// Comes as the second argument of `SccTextOutProc`. That callback gets no context or data pointer,
// so its receiver must find the place for the text by other means.
enum class SccMessageType : DWORD { Info = 1, Warning = 2, Error = 3, Status = 4 };

// Bits for the `flags` of `SccDiffProc`; both together are 0x14.
inline constexpr LONG kSccDiffIgnoreSpace = 0x04;
inline constexpr LONG kSccDiffByChecksum = 0x10;
/// For `SccPopulateList`: the names are folders.
inline constexpr LONG kSccListFolders = 0x1;

// The longest texts, without their terminators.
inline constexpr std::size_t kSccNameLength = 31;
// A buffer needs one byte more, here 66. Where the provider may rewrite it, give it the full size,
// not just that of the present text.
inline constexpr std::size_t kSccUserLength = 65;
// With its terminator 301 bytes, which a buffer of `MAX_PATH` (260) cannot hold.
inline constexpr std::size_t kSccPathLength = 300;

/// What an extended entry point reports of a file. The short layout has no valid `size` and `kind`, and ends
/// after `checkinRevision`.
struct SccExRevisionRecord {
  // Nine fields of 4 bytes each in a 32-bit build.
  static constexpr LONG kLongLayoutSize = 36;
  static constexpr LONG kFileRevision = 1;

  LONG size;
  LONG spare1;
  LONG kind;
  // The three texts lie at the same offsets in both layouts, 12, 16 and 20 in a 32-bit build, so
  // they can be read without knowing the layout.
  const char* fileName;
  const char* revision;
  const char* checkinRevision;
  // Lies beyond the end of a short record, so it must not be read there, nor may such a record be
  // copied as a whole struct.
  LONG spare2[3];
};
// Checked only for 32 bits, since 8-byte pointers and their padding make the struct larger.
static_assert(!kIs32Bit || sizeof(SccExRevisionRecord) == SccExRevisionRecord::kLongLayoutSize);

using SccNames = const char* const*;
using SccTextOutProc = LONG __cdecl(const char* text, SccMessageType type);
/// False stops the listing.
using SccPopulateProc = BOOL __cdecl(void* data, BOOL addOrKeep, SccStatus status, const char* file);
using SccExCallbackProc = LONG __cdecl(void* data, const SccExRevisionRecord* record);

using SccGetVersionProc = LONG __cdecl();
using SccInitializeProc = SccResult __cdecl(void** context, HWND owner, const char* caller, char* name,
                                            LONG* capabilities, char* auxLabel, LONG* checkoutCommentLength,
                                            LONG* commentLength);
using SccContextProc = SccResult __cdecl(void* context);
/// The provider may rewrite the buffers.
using SccOpenProjectProc = SccResult __cdecl(void* context, HWND owner, char* user, char* project,
                                             const char* localPath, char* auxPath, const char* comment,
                                             SccTextOutProc* textOut, LONG flags);
using SccSetCredentialsProc = SccResult __cdecl(void* context, const char* user, const char* password,
                                                const char* project, const char* auxPath, LONG flags);
using SccFilesProc = SccResult __cdecl(void* context, HWND owner, LONG count, SccNames files, LONG flags,
                                       void* options);
using SccCommentedFilesProc = SccResult __cdecl(void* context, HWND owner, LONG count, SccNames files,
                                                const char* comment, LONG flags, void* options);
using SccAddProc = SccResult __cdecl(void* context, HWND owner, LONG count, SccNames files,
                                     const char* comment, LONG* fileFlags, void* options);
using SccRenameProc = SccResult __cdecl(void* context, HWND owner, const char* file, const char* newName);
using SccDiffProc = SccResult __cdecl(void* context, HWND owner, const char* file, LONG flags, void* options);
using SccPropertiesProc = SccResult __cdecl(void* context, HWND owner, const char* file);
using SccRunSccProc = SccResult __cdecl(void* context, HWND owner, LONG count, SccNames files);
/// With null `options` it only tells whether the command has any.
using SccGetCommandOptionsProc = SccResult __cdecl(void* context, HWND owner, SccCommand command,
                                                   void** options);
using SccPopulateListProc = SccResult __cdecl(void* context, SccCommand command, LONG count, SccNames names,
                                              SccPopulateProc* callback, void* data, SccStatus* statuses,
                                              LONG flags);
using SccQueryInfoProc = SccResult __cdecl(void* context, LONG count, SccNames files, SccStatus* statuses);
using SccGetEventsProc = SccResult __cdecl(void* context, char* file, SccStatus* status, LONG* remaining);
using SccGetProjPathProc = SccResult __cdecl(void* context, HWND owner, char* user, char* project,
                                             char* localPath, char* auxPath, BOOL allowChangePath,
                                             BOOL* isNew);
/// The names are the provider's, until it is called with them and a null `count`.
using SccAddFromSccProc = SccResult __cdecl(void* context, HWND owner, LONG* count, SccNames* files);
using SccSetOptionProc = SccResult __cdecl(void* context, LONG option, LONG_PTR value);
using SccIsMultiCheckoutEnabledProc = SccResult __cdecl(void* context, BOOL* enabled);

using SccQueryInfoExProc = SccResult __cdecl(void* context, LONG count, SccNames files, SccStatus* statuses,
                                             SccExCallbackProc* callback, void* data);
using SccFilesExProc = SccResult __cdecl(void* context, HWND owner, LONG count, SccNames files, LONG flags,
                                         void* options, SccExCallbackProc* callback, void* data);
using SccCommentedFilesExProc = SccResult __cdecl(void* context, HWND owner, LONG count, SccNames files,
                                                  const char* comment, LONG flags, void* options,
                                                  SccExCallbackProc* callback, void* data);
