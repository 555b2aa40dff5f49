/*
 * Resolves an item to the environment of a target. View_ChooseTarget tries what the tree
 * announced, then the item's position below a workspace, then the targets' library lists;
 * View_SelectTarget returns just the environment it found. The UB_ functions take no pane and work
 * from the workspace's targets alone. A target that answers to IUB_Target counts as one with
 * libraries. Nothing is cached here, and MakeCurrent is the one place in this code that sets the
 * workspace's current target.
 */
#include "painter/pane/target_choice.h"

#include "base/controls.h"
#include "base/string_table.h"
#include "framework/item_kinds.h"
#include "painter/pane/selection.h"
#include "platform/choosers.h"
#include "resources/painter/painter_ids.h"

namespace {

std::vector<TargetPtr> LibraryTargetsOf(IUB_Workspace* workspace) {
  std::vector<TargetPtr> targets = TargetsOf(workspace);
  std::erase_if(targets, [](const TargetPtr& target) { return !Query<IUB_Target>(target); });
  return targets;
}

IUB_Environment* MakeCurrent(IUB_Workspace& workspace, const TargetPtr& target) {
  workspace.SetCurrentTarget(target.get());
  return UB_QueryHostObject(target.get());
}

/// What the tree has announced for the container that a list shows, unless that target is gone.
IUB_Environment* AnnouncedEnvironment(const CUB_View& pane, IUB_Workspace& workspace) {
  IUB_Environment* announced = FetchValue(pane.browser(), &IUB_Browser::GetTargetEnvironment);
  // The announced pointer is only compared, not followed, because its target may have been closed
  // since.
  const auto isIts = [&](const TargetPtr& target) { return UB_QueryHostObject(target.get()) == announced; };
  return announced && std::ranges::any_of(TargetsOf(&workspace), isIts) ? announced : nullptr;
}

// The climb starts at the item itself, so a target's own node finds that target. Above the root
// the item becomes null, and so does the result.
TargetPtr TargetAbove(const CUB_View& pane, IUB_Workspace& workspace, ItemPtr item) {
  while (item && !UB_IsTargetItem(item.get())) item = View_ParentOf(pane, item.get());
  return item ? FindTarget(&workspace, UB_GetItemPath(item.get())) : nullptr;
}

std::vector<TargetPtr> TargetsListing(IUB_Workspace& workspace, const std::string& library) {
  std::vector<TargetPtr> targets = TargetsOf(&workspace);
  // Case does not matter: a target listing "Main.lib" stays for "MAIN.LIB". The rest keep the
  // workspace's order, on which taking the first one relies.
  std::erase_if(targets, [&](const TargetPtr& target) {
    return std::ranges::none_of(LibrariesOf(target.get()),
                                [&](const std::string& listed) { return EqualsNoCase(listed, library); });
  });
  return targets;
}

bool RunsApplication(const IUB_Environment* environment, const std::string& name) {
  // An environment that is null or has no current application runs none, so it is never a match.
  return environment && environment->currentApplication &&
         EqualsNoCase(TextOf(environment->currentApplication->name), name);
}

bool RunsApplication(const TargetPtr& target, const std::string& name) {
  return RunsApplication(UB_QueryHostObject(target.get()), name);
}

void View_NotTheTargetsApplication(const CUB_View& pane, const std::string& applicationName) {
  MessageBoxA(nullptr, FormatText(IDS_NOT_THE_TARGETS_APPLICATION, applicationName).c_str(),
              WindowText(pane.painter().environment().frameWindow).c_str(),
              MB_ICONINFORMATION | MB_TASKMODAL);
}

ChosenTarget AskForTarget(const CUB_View& pane, const std::string& operation,
                          const std::vector<TargetPtr>& candidates) {
  UB_InterfacePtr<IUB_Collection> offered;
  Check(vm_CollectionCreate(offered.put()));
  for (const TargetPtr& candidate : candidates) Check(offered->Add(candidate.get()));

  TargetPtr chosen;
  const HRESULT result = ChooseTarget(pane.services(), operation.c_str(), LoadText(IDS_SELECT_TARGET).c_str(),
                                      offered.get(), chosen.put());
  // Any result but S_OK, a failure included, counts as cancelled.
  if (result != S_OK) return {.cancelled = true};
  return {UB_QueryHostObject(chosen.get())};
}

}  // namespace

UB_InterfacePtr<IUB_Workspace> View_CurrentWorkspace(const CUB_View& pane) {
  return GetService<IUB_Workspace>(pane.services());
}

UB_InterfacePtr<IUB_ServiceContainer> View_GetWorkspace(const CUB_View& pane) {
  return Fetch(View_CurrentWorkspace(pane), &IUB_Workspace::GetContainer);
}

// A cancelled choice and an item without a target both come out as null; callers that must tell
// them apart use View_ChooseTarget.
IUB_Environment* View_SelectTarget(const CUB_View& pane, IUB_Item* item, const std::string& operation,
                                   const std::string& applicationName) {
  return View_ChooseTarget(pane, item, operation, applicationName).environment;
}

ChosenTarget View_ChooseTarget(const CUB_View& pane, IUB_Item* item, const std::string& operation,
                               const std::string& applicationName) {
  const auto workspace = View_CurrentWorkspace(pane);
  if (!workspace || !item) return {};
  // An application object opens only in a target that runs it, however the target was found.
  const bool opensApplication =
      UB_IsApplicationItem(item) && EqualsNoCase(operation, LoadText(IDS_OPERATION_OPEN));
  // Besides answering, this tells the user, so it is called just once for the environment found.
  // Operations other than opening an application are never refused.
  const auto refuses = [&](const IUB_Environment* environment) {
    if (!opensApplication || RunsApplication(environment, applicationName)) return false;
    View_NotTheTargetsApplication(pane, applicationName);
    return true;
  };
  // An announced environment settles the matter: if it is refused, the answer is empty and no
  // other target is tried.
  if (IUB_Environment* announced = AnnouncedEnvironment(pane, *workspace))
    return refuses(announced) ? ChosenTarget{} : ChosenTarget{announced};

  // Below a workspace the item's position decides. An item under no target gives an empty answer,
  // even if some target lists its library.
  if (UB_IsWorkspaceItem(pane.root().get())) {
    const TargetPtr target = TargetAbove(pane, *workspace, item);
    if (!target) return {};
    // A target without libraries falls through to the search by library list.
    if (Query<IUB_Target>(target))
      return refuses(UB_QueryHostObject(target.get())) ? ChosenTarget{}
                                                       : ChosenTarget{MakeCurrent(*workspace, target)};
  }

  // The path of an entry is that of its library.
  std::vector<TargetPtr> candidates = TargetsListing(*workspace, UB_GetItemPath(item));
  if (opensApplication) {
    // Targets running another application drop out before they are counted, so one match among
    // three candidates is taken without asking.
    std::erase_if(candidates,
                  [&](const TargetPtr& target) { return !RunsApplication(target, applicationName); });
    if (candidates.empty()) View_NotTheTargetsApplication(pane, applicationName);
  }
  if (candidates.empty()) return {};
  // Without an operation there is no name for a dialog, so the first candidate is taken quietly
  // and the current target is left alone.
  if (operation.empty()) return {UB_QueryHostObject(candidates.front().get())};
  return candidates.size() == 1 ? ChosenTarget{MakeCurrent(*workspace, candidates.front())}
                                : AskForTarget(pane, operation, candidates);
}

IUB_Environment* UB_CurrentTargetEnvironment(IUB_Workspace* workspace) {
  TargetPtr target = Fetch(workspace, &IUB_Workspace::GetCurrentTarget);
  // The default target is asked for only when none is current.
  if (!target) target = Fetch(workspace, &IUB_Workspace::GetDefaultTarget);
  if (!target) return nullptr;
  return Query<IUB_Target>(target) ? UB_QueryHostObject(target.get()) : UB_FirstTargetEnvironment(workspace);
}

IUB_Environment* UB_FirstTargetEnvironment(IUB_Workspace* workspace) {
  const std::vector<TargetPtr> targets = LibraryTargetsOf(workspace);
  return targets.empty() ? nullptr : UB_QueryHostObject(targets.front().get());
}

IUB_Environment* UB_SelectOnlyTarget(IUB_Environment& environment, const std::string& prompt) {
  const auto workspace = GetService<IUB_Workspace>(environment.services);
  // With one such target there is nothing to ask, and with none the call below gives null.
  if (LibraryTargetsOf(workspace.get()).size() < 2) return UB_FirstTargetEnvironment(workspace.get());
  TargetPtr chosen;
  const HRESULT result = ChooseLibraryTarget(environment.services, prompt.c_str(), chosen.put());
  // A cancelled or failed choice gives null, with no fallback to the first target.
  return result == S_OK ? UB_QueryHostObject(chosen.get()) : nullptr;
}
