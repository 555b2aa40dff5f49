#pragma once

// The connection to a provider, as the library services and the painter use it. The user-interface thread
// finds it in the `SccStateBlock`; every function here takes a null session for a failure.

#include <memory>

#include "api/source_control.h"

class SccProvider;
struct PainterStateBlock;

struct SccSession {
  /// What the provider offers.
  enum Capabilities : std::uint32_t {
    kHistory = 0x0001,
    kInitialized = 0x0002,
    kKeepsOwner = 0x0080,  ///< `painterState` must not be replaced.
    kQueryInfo = 0x0100,
    kDiff = 0x0200,
    kRunScc = 0x0400,
    kAddFromScc = 0x0800,
    kProperties = 0x1000,
  };

  char userName[kSccUserLength];
  HINSTANCE instance;  ///< Set by the painter.
  IUB_Environment* environment;
  Pool* pool;
  PainterStateBlock* painterState;  ///< Set by the painter.
  SccProvider* provider;
  std::uint32_t capabilities;
  char title[40];  ///< "SCC - " and the provider's name.

  // What `KL_DlgRptBox` shows, set by whoever calls it.
  const char* reportTitle;
  const char* reportCaption;
  const char* reportFile;
};

enum class SccDiffResult : int { Failed = -1, Same = 1, Different = 2 };

/// Has the provider compare the file with its archived version; a `quick` comparison shows nothing.
SccDiffResult Scc_Diff(SccSession* session, const char* file, bool deleteAfter, bool quick);

/// Lets the user choose a library and archived files, and imports them into it. Needs `painterState`.
bool Scc_GetFileWithPrompt(SccSession* session);

/// Deletes a generated file, unless the settings keep such files.
bool Scc_DeleteTempFile(SccSession* session, const char* file);

bool Scc_HasAdvancedOptions(const SccSession* session, SccCommand command);
/// `options` is the provider's own value, which it may change.
bool Scc_ShowAdvancedOptions(SccSession* session, SccCommand command, void** options);

/// A file that the provider listed. The record and its name are blocks of the session's pool.
struct SccListEntry {
  BOOL addOrKeep;
  SccStatus status;
  char* name;
};

/// Lists controlled files as `SccListEntry` records; with `kSccListFolders`, those directly in the named
/// folders. `endings` is null, or holds the string objects of which a name must end with one.
extern "C" BOOL WINAPI SMS_BuildList(SccSession* session, LONG count, SccNames names, LONG flags,
                                     IUB_Collection* endings, VmList** list);
void Scc_FreeList(SccSession* session, VmList* list);

enum class SccStatusCode : char { OutByUser = 0, NotUsable = 'x', OutByOther = 'd', NotCheckedOut = 'r' };

constexpr SccStatusCode Scc_StatusCodes(SccStatus status) {
  if (status == kSccInvalid || status == kSccNotControlled || (status & kSccDeleted))
    return SccStatusCode::NotUsable;
  if (status & kSccOutByUser) return SccStatusCode::OutByUser;
  return status & kSccOutOther ? SccStatusCode::OutByOther : SccStatusCode::NotCheckedOut;
}

/// While one of these lives, a connected source control reads as `Refreshing`, so that status queries are
/// answered from its cache, and it starts no refresh. The object may be null.
class [[nodiscard]] SccRefreshHold {
 public:
  explicit SccRefreshHold(ISccSourceControl* sourceControl);

 private:
  std::shared_ptr<void> hold_;
};

/// The right to write, replace and delete the export files of the local project. A command holds it from
/// its first file to its last, and waits for a refresh that is comparing one. A refresh never waits for
/// it: it is refused, and must leave the files alone. A thread may hold several.
class [[nodiscard]] SccLocalFilesClaim {
 public:
  SccLocalFilesClaim();
  SccLocalFilesClaim(const SccLocalFilesClaim&) = delete;
  SccLocalFilesClaim& operator=(const SccLocalFilesClaim&) = delete;
  ~SccLocalFilesClaim();

  /// Always true outside a refresh.
  bool isGranted() const { return isGranted_; }

 private:
  bool isGranted_;
};
