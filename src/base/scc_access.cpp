/*
 * Finds the source control object that a service container leads to and asks it for its other
 * interfaces. The two Scc_ functions go through SourceControlOf, so both kinds of container serve
 * them alike.
 */
#include "base/scc_access.h"

#include "api/batch_source_control.h"
#include "base/services.h"
#include "platform/workspace.h"

UB_InterfacePtr<ISccSourceControl> SourceControlOf(IUB_ServiceContainer* services) {
  // A workspace settles the choice: if it yields no source control, the batch interface is not
  // tried.
  if (const auto workspace = GetService<IUB_Workspace>(services))
    return Fetch(workspace, &IUB_Workspace::GetSourceControl);
  // A batch caller's container has no workspace, and offers its manager instead.
  return Fetch(GetService<IKelpSourceControl>(services), &IKelpSourceControl::GetSccManager);
}

UB_InterfacePtr<ISccSettings> Scc_GetManager(IUB_ServiceContainer* services) {
  return Query<ISccSettings>(SourceControlOf(services));
}

UB_InterfacePtr<ISccOperations> Scc_GetOperations(IUB_ServiceContainer* services) {
  return Query<ISccOperations>(SourceControlOf(services));
}

SccRefreshState RefreshStateOf(ISccSourceControl* sourceControl) {
  const SccStateBlock* block = FetchValue(sourceControl, &ISccSourceControl::GetStateBlock);
  return block ? block->state : SccRefreshState::None;
}
