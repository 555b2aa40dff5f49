#pragma once

// The source-control commands of the painter's panes. Each reports to the user and to the source-control log.

class CUB_View;

void View_OnCheckIn(CUB_View& pane);
void View_OnCheckOut(CUB_View& pane);
void View_OnGetLatestVersion(CUB_View& pane);
void View_OnUndoCheckOut(CUB_View& pane);
void View_OnRemoveFromScc(CUB_View& pane);
void View_SccAdd(CUB_View& pane);

enum class ArchiveView { History = 1, Properties = 2 };

void View_SccShowDifferences(CUB_View& pane);
/// Shows the provider's window for each selected file, and takes up an entry that the provider changed.
void View_SccHistoryOrProperties(CUB_View& pane, ArchiveView view);
void View_SccShowHistory(CUB_View& pane);
void View_SccShowProperties(CUB_View& pane);
/// Lets the user choose files of the archive that no library holds yet, and imports them.
void View_SccAddFromRepository(CUB_View& pane);

void View_SccRefreshStatus(CUB_View& pane);
void View_SccBackupStatusCache(CUB_View& pane);
