/*
 * Makes the two category items that group workspaces and targets. The first takes its workspace
 * from the container it was made with, the second from the environment, so they can differ on
 * whether one is open. The targets are read from the workspace at each expansion and not kept.
 */
#include "items/workspace/workspace_categories.h"

#include "api/item_creators.h"
#include "base/file_kind.h"
#include "base/host_string.h"
#include "base/paths.h"
#include "base/services.h"
#include "base/workspace_targets.h"
#include "items/category_item.h"
#include "items/file_system/file_details.h"
#include "items/workspace/workspace_path.h"
#include "resources/shared_ids.h"

namespace {

class CUB_WorkspacesFolderItem final : public CategoryItem {
 public:
  CUB_WorkspacesFolderItem(IUB_ServiceContainer* services, Location location)
      : CategoryItem(services, std::move(location), IDS_TYPE_WORKSPACES) {}

 private:
  bool MayHaveChildren() override {
    // Below a workspace the category is closed at once, before any workspace is asked for, so this
    // path can't throw.
    if (FindText(path(), kWorkspaceEnding) != kNotFound) return false;
    const auto workspace = GetService<IUB_Workspace>(services());
    if (!workspace) throw ResultError(E_FAIL);
    // Once true, the flag stays true for the life of the item, even if the targets are removed
    // later.
    return hasChildren_ |= !TargetsOf(workspace.get()).empty();
  }
};

class CUB_TargetsFolderItem final : public CategoryItem {
 public:
  CUB_TargetsFolderItem(IUB_ServiceContainer* services, Location location)
      : CategoryItem(services, std::move(location), IDS_TYPE_TARGETS) {}

 private:
  // Any open workspace makes the item expandable; whether the path fits is checked only in
  // `AddChildren`.
  bool MayHaveChildren() override { return static_cast<bool>(EnvironmentWorkspace()); }

  void AddChildren(ItemCollection& children) override {
    // Accepts a display name such as "sales (C:\work).kww". The path of a workspace file on disk
    // fails the second test and throws.
    if (!HasExtension(path(), kWorkspaceExtension) || !IsDisplayName(path())) throw ResultError(E_FAIL);
    for (const TargetPtr& target : TargetsOf(RequireEnvironmentWorkspace().get())) {
      const std::string file = FetchText(target, &IUB_WorkspaceTarget::GetFileName);
      // Each target takes over this item's location with only the path replaced by its own file.
      children.Add(UB_CreateTargetItem(services(), LocationWithPath(file), ItemPlacement::InBrowser));
    }
  }
};

}  // namespace

ItemPtr UB_CreateWorkspacesFolderItem(IUB_ServiceContainer* services, const Location& location) {
  return Make<CUB_WorkspacesFolderItem>(services, location);
}

ItemPtr UB_CreateTargetsFolderItem(IUB_ServiceContainer* services, const Location& location) {
  return Make<CUB_TargetsFolderItem>(services, location);
}
