#pragma once

#include "platform/scc_provider.h"

/// The functions of a provider, each null when it is not exported. They are called through
/// `SccProvider::Call`.
struct SccEntryPoints {
  SccGetVersionProc* getVersion;
  SccInitializeProc* initialize;
  SccContextProc* uninitialize;
  SccOpenProjectProc* openProject;
  SccContextProc* closeProject;
  SccFilesProc* get;
  SccCommentedFilesProc* checkout;
  SccCommentedFilesProc* checkin;
  SccFilesProc* uncheckout;
  SccAddProc* add;
  SccCommentedFilesProc* remove;
  SccRenameProc* rename;
  SccDiffProc* diff;
  SccFilesProc* history;
  SccPropertiesProc* properties;
  SccRunSccProc* runScc;
  SccGetCommandOptionsProc* getCommandOptions;
  SccPopulateListProc* populateList;
  SccQueryInfoProc* queryInfo;
  SccGetEventsProc* getEvents;
  SccGetProjPathProc* getProjPath;
  SccAddFromSccProc* addFromScc;
  SccSetOptionProc* setOption;
  SccSetCredentialsProc* setCredentials;
  SccIsMultiCheckoutEnabledProc* isMultiCheckoutEnabled;

  // The extensions; without the first there are none.
  SccQueryInfoExProc* queryInfoEx;
  SccCommentedFilesExProc* checkoutEx;
  SccCommentedFilesExProc* checkinEx;
  SccFilesExProc* uncheckoutEx;
};

SccEntryPoints ResolveEntryPoints(HMODULE provider, bool withExtensions);
