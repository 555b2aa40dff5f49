#pragma once

class CUB_View;

void View_OnBack(CUB_View& pane);
void View_OnForward(CUB_View& pane);
void View_OnUpOneLevel(CUB_View& pane);
void View_OnSetRoot(CUB_View& pane);
void View_OnRefresh(CUB_View& pane);
inline constexpr auto& View_Refresh = View_OnRefresh;
/// Gives the browser the painter's browse options.
void View_RefreshCurrent(CUB_View& pane);
inline constexpr auto& View_OnBrowseOptionsChanged = View_RefreshCurrent;
