#pragma once

#include "api/painter.h"
#include "base/text.h"
#include "scc/lists/object_list.h"
#include "scc/monitor.h"

/// The object lists that a connection has handed out or changed, so that a command can commit or discard
/// all its changes together. Each list holds its source control, which therefore ends only after `Stop`.
class SccTargetLists {
 public:
  /// The list of the path, not opened; `flags` may have `kSccLibraryList`. Empty after `Stop`, and when a
  /// list must be made and the container has no source control.
  ObjectListPtr Scc_OpenTargetList(IUB_ServiceContainer* services, const std::string& path, UINT flags);

  /// Records the items in the lists of their libraries and targets, or drops them, and leaves those lists
  /// open for writing. It stops at the first failure.
  HRESULT Scc_RefreshTargetLists(IUB_ServiceContainer* services, const PainterService& painter,
                                 IEnumUnknown* items, bool add);

  /// Closes every list, and answers the first failure.
  HRESULT Scc_ForEachListEntry(bool commit);

  /// Discards the changes and lets go of the lists; none is handed out until `Start`.
  void Stop();
  void Start();

 private:
  Monitor lock_;  ///< Not held while a list is called.
  std::optional<NoCaseMap<ObjectListPtr>> lists_{std::in_place};
};
