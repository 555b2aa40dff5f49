#pragma once

#include "api/source_control.h"
#include "host/viduv90/workspace/target.h"

namespace host {

/// Source control's threads read the workspace, so its targets and its source control change under a lock.
class Workspace final : public ModelObject<IUB_Workspace, IUB_WorkspaceInfo> {
 public:
  explicit Workspace(const std::string& file);

  /// Empty when none is open.
  static UB_InterfacePtr<Workspace> Current();

  /// Makes this the open workspace. A target that cannot be read is left out, and stays in the file.
  void Open(const std::vector<std::string>& targetFiles);
  HRESULT AddTarget(const std::string& path);
  /// Empty when the file is none of the targets'.
  UB_InterfacePtr<Target> TargetAt(const std::string& path);

  HRESULT WINAPI Close() override;
  HRESULT WINAPI RemoveTarget(IUB_WorkspaceTarget* target) override;
  HRESULT WINAPI FindTarget(IUB_StringObject* path, IUB_WorkspaceTarget** target) override;
  HRESULT WINAPI EnumTargets(IEnumUnknown** targets) override;
  HRESULT WINAPI GetCurrentTarget(IUB_WorkspaceTarget** target) override;
  HRESULT WINAPI SetCurrentTarget(IUB_WorkspaceTarget* target) override;
  HRESULT WINAPI GetDefaultTarget(IUB_WorkspaceTarget** target) override { return GetCurrentTarget(target); }
  HRESULT WINAPI Deploy() override { return ForEachTarget(&IUB_WorkspaceTarget::Deploy); }
  HRESULT WINAPI IncrementalBuild() override { return ForEachTarget(&IUB_WorkspaceTarget::IncrementalBuild); }
  HRESULT WINAPI FullBuild() override { return ForEachTarget(&IUB_WorkspaceTarget::FullBuild); }
  HRESULT WINAPI GetSourceControl(ISccSourceControl** sourceControl) override;
  HRESULT WINAPI SourceControlChanged() override;
  HRESULT WINAPI SourceProjectChanged(BOOL hadProject, BOOL reserved, const char* userId, const char* project,
                                      const char* auxProject, const char* localRoot) override;

 private:
  using TargetPtr = UB_InterfacePtr<Target>;

  int icon() const override;
  std::vector<TargetPtr> Targets();
  TargetPtr OwnTarget(IUB_WorkspaceTarget* target);
  void Insert(TargetPtr target);
  void Drop(const TargetPtr& target);
  HRESULT ForEachTarget(HRESULT (WINAPI IUB_WorkspaceTarget::*operation)());
  void ConnectSourceControl();
  void SetSourceControl(UB_InterfacePtr<ISccSourceControl> sourceControl);

  bool isOpen_ = false;
  SlimLock lock_;
  std::vector<TargetPtr> targets_;
  TargetPtr currentTarget_;
  UB_InterfacePtr<ISccSourceControl> sourceControl_;
};

}  // namespace host
