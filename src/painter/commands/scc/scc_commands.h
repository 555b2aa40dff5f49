#pragma once

// The source-control commands of the painter's panes. Each reports to the user and to the source-control log.

class CUB_View;

void View_OnCheckIn(CUB_View& pane);
void View_OnCheckOut(CUB_View& pane);
void View_OnGetLatestVersion(CUB_View& pane);
void View_OnUndoCheckOut(CUB_View& pane);
void View_OnRemoveFromScc(CUB_View& pane);
void View_SccAdd(CUB_View& pane);

void View_SccShowDifferences(CUB_View& pane);
void View_SccShowHistory(CUB_View& pane);
void View_SccShowProperties(CUB_View& pane);

void View_SccRefreshStatus(CUB_View& pane);
void View_SccBackupStatusCache(CUB_View& pane);
