/*
 * Answers which workspace is open and how its item is named. Some functions ask the container they
 * are given, others the environment, which matters when an item's container knows no workspace. An
 * absent workspace gives a name, an empty pointer or an exception, depending on the function, so
 * callers choose by what they can bear.
 */
#include "items/workspace/workspace_path.h"

#include "base/file_kind.h"
#include "base/files.h"
#include "base/host_string.h"
#include "base/messages.h"
#include "base/services.h"
#include "base/string_table.h"
#include "platform/system_services.h"
#include "resources/items/item_ids.h"
#include "resources/shared_ids.h"

std::optional<std::string> WorkspaceItemPath(IUB_Workspace& workspace) {
  const auto info = Query<IUB_WorkspaceInfo>(&workspace);
  if (!info) return std::nullopt;
  // The display name "sales (C:\work)" becomes "sales (C:\work).kww", so that the name is
  // recognised as a workspace's by its extension.
  return FetchText(info, &IUB_WorkspaceInfo::GetDisplayName).append(".").append(kWorkspaceExtension);
}

std::string CurrentWorkspaceItemPath(IUB_ServiceContainer* services) {
  const auto workspace = GetService<IUB_Workspace>(services);
  // No workspace is a normal state with a name of its own, unlike a workspace that can't tell its
  // name.
  if (!workspace) return LoadText(IDS_NO_WORKSPACE);
  const auto path = WorkspaceItemPath(*workspace);
  if (!path) throw ResultError(E_FAIL);
  return *path;
}

bool HasWorkspaceRoot(IUB_ServiceContainer* services) {
  const IUB_Environment* environment = EnvironmentOf(services);
  // An open workspace is enough. Without one, the environment must exist and have no current
  // application; a missing environment gives false.
  return GetService<IUB_Workspace>(services) || (environment && !environment->currentApplication);
}

UB_InterfacePtr<IUB_Workspace> EnvironmentWorkspace() {
  // Relies on an environment being there, as its pointer is used unchecked.
  return GetService<IUB_Workspace>(sys_GetEnvironment()->services);
}

UB_InterfacePtr<IUB_Workspace> RequireEnvironmentWorkspace() {
  auto workspace = EnvironmentWorkspace();
  if (!workspace) throw ResultError(E_FAIL);
  return workspace;
}

bool RefuseReadOnlyWorkspace() {
  const std::string file = FetchText(EnvironmentWorkspace(), &IUB_Workspace::GetFileName);
  // A writable file returns without a message, so this can be called before each change.
  if (!IsReadOnly(file)) return false;
  ShowMessage(sys_GetEnvironment(), nullptr, LoadText(IDS_LIBRARY), kWarning, IDS_WORKSPACE_IS_READ_ONLY,
              file);
  return true;
}
