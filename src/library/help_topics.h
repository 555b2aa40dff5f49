/*
 * Gives the help topics of the library dialogs and launcher pages their fixed numbers.
 */
#pragma once

#include "platform/linkage.h"

/* Each value is written out, so adding or reordering names does not shift the others. */
enum LibraryHelpTopic : UINT {
  kHelpLauncherPages = 13,
  kHelpLauncherToolbar = 14,
  kHelpEntryPage = 63,
  kHelpExport = 64,
  kHelpDestinationLibrary = 65,
  kHelpImportFiles = 66,
  kHelpCreateLibrary = 70,
  kHelpLibraryPage = 73,
  kHelpBuildRuntimeLibrary = 77,
  kHelpNewApplicationLibrary = 85,
  kHelpIncludePage = 87,
  kHelpExecutableFile = 91,
  kHelpPrintOptions = 92,
  kHelpImportLibrary = 212,
  kHelpGeneralPage = 286,
  kHelpApplicationLibrary = 515,
  kHelpFilePage = 622,
};
