#pragma once

// The commands on a selected library, and those that bring files into targets, folders and libraries.

#include "painter/pane/pane.h"

void View_OnSelectAll(CUB_View& pane);
void View_OnOptimize(CUB_View& pane);
void View_OnBuildRuntimeLibrary(CUB_View& pane);
/// Prints the definitions of the selected entries.
void View_OnPrint(CUB_View& pane);
void View_OnPrintDirectory(CUB_View& pane);
/// The Print button: the directory of a library, or the definitions of entries.
void View_PrintSelection(CUB_View& pane);
inline constexpr auto View_PrintEntries = View_OnPrint;
inline constexpr auto View_PrintDirectory = View_OnPrintDirectory;

void View_OnImport(CUB_View& pane);
void View_OnImportFolder(CUB_View& pane);
void View_ImportFilesIntoTarget(CUB_View& pane);
/// Imports export files into the selected library, or one that the user chooses. True when something may
/// have changed.
bool Lib_ImportFiles(CUB_View& pane);

/// The folder that the item stands for when files are put into it: a target's own, or a folder's; empty for
/// none.
std::string FolderForDroppedFiles(const CUB_View& pane, IUB_Item* target);
/// Puts the file or folder into the folder that the item stands for. True when it was copied or moved;
/// `destination` then names where it went.
bool Lib_CopyMoveFiles(CUB_View& pane, IUB_Item* target, const std::string& source, std::string& destination,
                       bool move);
/// The folder of a workspace's target, or empty.
std::string UB_GetItemPathText(const CUB_View& pane, IUB_Item* item);
/// True when the library lies in the folder of a target that the item belongs to.
bool UB_IsLibraryInTargetFolder(const CUB_View& pane, IUB_Item* item, const std::string& library);

void View_ShowLibraryProperties(CUB_View& pane);
void View_ShowItemProperties(CUB_View& pane);
/// The Properties button and command: of a library, or of whatever else is selected.
void View_ShowSelectionProperties(CUB_View& pane);
void View_SetWorkingLibrary(CUB_View& pane);
