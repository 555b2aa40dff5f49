#pragma once

// What one source-control command works with, from the user's choice to its last line in the log.

#include <optional>
#include <string>
#include <vector>

#include "api/scc_session.h"
#include "base/files.h"
#include "base/library_file.h"
#include "base/text.h"
#include "library/source_control_log.h"
#include "painter/commands/scc/command_dialog.h"
#include "painter/commands/scc/rollback_images.h"
#include "painter/commands/scc/scc_file_lists.h"
#include "painter/commands/scc/scc_targets.h"

/// A status that stands for a file under source control.
constexpr bool IsValidStatus(SccStatus status) {
  return status != kSccInvalid && status != kSccNotControlled && !(status & kSccDeleted);
}

class SccCommandRun {
 public:
  SccCommandRun(CUB_View& pane, UB_InterfacePtr<IUB_ServiceContainer> workspace);
  SccCommandRun(const SccCommandRun&) = delete;
  SccCommandRun& operator=(const SccCommandRun&) = delete;
  /// Deletes the files that the command wrote or fetched, if the settings say so, and tells the views.
  ~SccCommandRun();

  CUB_View& pane;
  UB_InterfacePtr<IUB_ServiceContainer> workspace;
  UB_InterfacePtr<ISccSourceControl> sourceControl;
  UB_InterfacePtr<ISccOperations> operations;
  SccDialogChoice choice;
  SccCommandFiles files;
  std::vector<SccStatus> statuses;     ///< One for each name, `kSccInvalid` until the provider tells.
  std::vector<std::string> revisions;  ///< One for each name, empty where none was reported.
  bool statusKnown = false;            ///< The last query of the statuses was answered.
  NoCaseSet writtenFiles;
  /// Entries whose store reported failure and whose library could not tell whether it was made.
  RecordSet sourceUnknown;
  bool succeeded = false;

  IUB_Environment& environment() const;
  SccSession* session() const;
  HWND window() const;
  const char* comment() const { return choice.comment ? choice.comment->c_str() : nullptr; }

  /// The files as the provider takes them.
  std::vector<const char*> Names() const;

  /// Asks the statuses of all names, with their revisions when the provider reports them; a second time when
  /// the first query fails.
  void QueryStatuses(bool extended);
};

/// The connection of the workspace's source control; null without one.
SccSession* Scc_IsProviderActive(IUB_ServiceContainer* workspace);
inline bool Scc_HasProvider(IUB_ServiceContainer* workspace) { return Scc_IsProviderActive(workspace); }

/// Records the items in the object lists of their libraries and targets, or takes them out, and leaves those
/// lists open for writing.
HRESULT Scc_UpdateObjectLists(const SccCommandRun& run, bool add, const std::vector<ItemPtr>& items);
/// Checks in the object lists that were changed, or discards the changes, and closes them.
HRESULT Scc_ProviderCall(const SccCommandRun& run, bool commit);

/// True when the operations offer the extended function.
bool Probe(ISccOperations* operations, HRESULT (WINAPI ISccOperations::*probe)(BOOL*));

/// Lets the user choose what the command works on: the one target's file, or what the dialog offers. False
/// when the user cancelled or chose nothing.
bool ChooseItems(SccCommandRun& run, TargetDialogMode mode, SccDialogOperation operation,
                 bool (*targetFileEligible)(SccStatus, bool multiCheckout));

/// Tells the user that the command did not start because the provider stayed busy.
void SayProviderBusy(const SccCommandRun& run, UINT captionId);

/// Gives the read-only attribute to a file, or takes it away.
void SetFileReadOnly(const SccCommandRun& run, const std::string& file, bool readOnly);

/// Writes entries' texts to their export files, one entry after another. A library is opened once for a run
/// of its entries, and its folder, which may hold thousands of export files, takes them through a batch.
class EntryFileExport {
 public:
  explicit EntryFileExport(SccCommandRun& run)
      : run_(run), libraries_(run.files.records.pool(), LibraryAccess::Write) {}

  /// The entry's text in the library's folder: false when the library does not open or the file was not
  /// written.
  bool Write(const SccFileRecord& record);

 private:
  SccCommandRun& run_;
  ReplacementBatch batch_;
  HeldLibrary libraries_;
};

/// Logs the text of the id, as one line of a command.
template <class... Arguments>
void LogLine(UINT textId, const Arguments&... arguments) {
  Scc_LogMessage(LogLevel::Normal, PaneAction::Write, textId, arguments...);
}
inline void LogClosing(UINT textId) { Scc_LogMessage(LogLevel::Normal, PaneAction::End, textId); }

/// "c:\app\main.kwl(w_main.srw)"
inline std::string EntryText(const SccFileRecord& record) {
  return std::string(TextOf(record.library)) + "(" + std::string(TextOf(record.fileName)) + ")";
}

/// Stores the revisions of the records in each library.
void RecordRevisions(const SccCommandRun& run);

/// Fires the notice that has every view read its items again.
void RefreshAllViews(const CUB_View& pane);
