#pragma once

// The Delete command: files, targets, folders, libraries and library entries.

#include <string>

#include "library/entry_records.h"
#include "painter/pane/pane.h"

void View_OnDelete(CUB_View& pane);

void View_DeleteFileItem(CUB_View& pane, IUB_Item* item);
void View_DeleteFolderItem(CUB_View& pane, IUB_Item* item);
void View_DeleteLibraryFile(CUB_View& pane, IUB_Item* item);

/// Deletes the folder and what it holds, after asking for each folder. A link to a folder elsewhere is
/// removed itself, and what it leads to stays. False when the user says No or something stays.
bool View_DeleteDirectory(const std::string& path);

/// How a delete of entries asks the user.
enum class DeleteMode { Single, Several, All };

/// True when the entry's source or compiled form was deleted. Sets `stop` when the walk is to end. `report`
/// is false for the parts of a window, which ask nothing.
bool Lib_DeleteEntry(CUB_View& pane, const UtilEntry& entry, bool& stop, DeleteMode& mode, bool report);

/// Takes the entry's item out of the panes, and tells the environment which object was deleted: true when it
/// was told, which has it ask every library painter to list its items anew.
bool Lib_NotifyEntryChange(CUB_View& pane, IUB_Item* item);
