/*
 * Reads the targets of a workspace and their library lists through the workspace's interfaces; the
 * list for the whole workspace is built from the other two queries.
 */
#include "base/workspace_targets.h"

#include "base/collection.h"
#include "base/host_string.h"
#include "base/text.h"

std::vector<TargetPtr> TargetsOf(IUB_Workspace* workspace) {
  return Elements<IUB_WorkspaceTarget>(Fetch(workspace, &IUB_Workspace::EnumTargets));
}

TargetPtr FindTarget(IUB_Workspace* workspace, std::string_view path) {
  TargetPtr target;
  if (workspace) workspace->FindTarget(UB_MakeString(path).get(), target.put());
  return target;
}

std::vector<std::string> LibrariesOf(IUB_WorkspaceTarget* target) {
  const std::string list = FetchText(Query<IUB_Target>(target), &IUB_Target::GetLibraryList);
  const auto paths = Split(list, ';');
  return {paths.begin(), paths.end()};
}

std::vector<std::string> LibrariesOfWorkspace(IUB_Workspace* workspace) {
  std::vector<std::string> libraries;
  NoCaseSet seen;
  // The first spelling met is kept, in target order: lists "a;b" and "b;c" give a, b, c, with
  // names compared as NoCaseSet does.
  for (const TargetPtr& target : TargetsOf(workspace))
    for (std::string& library : LibrariesOf(target.get()))
      if (seen.insert(library).second) libraries.push_back(std::move(library));
  return libraries;
}
