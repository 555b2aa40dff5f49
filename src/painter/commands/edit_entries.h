#pragma once

// Opening what is selected: entries in their painters, files in the environment, descendants of objects; and
// writing entries to export files.

#include "painter/pane/pane.h"

void View_OnEdit(CUB_View& pane);
void View_OnEditSource(CUB_View& pane);
void View_OnInherit(CUB_View& pane);
void View_OnNewFolder(CUB_View& pane);
void View_OnExport(CUB_View& pane);
/// Has the environment open the file of the item.
void View_OpenFileItem(CUB_View& pane, IUB_Item* item);
