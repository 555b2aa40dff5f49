#pragma once

class CUB_View;

/// Searches the selected entries.
void View_OnSearch(CUB_View& pane);
/// Searches the libraries of a target, or the selected library alone.
void View_OnSearchTarget(CUB_View& pane);
