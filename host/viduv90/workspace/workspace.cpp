#include "host/viduv90/workspace/workspace.h"

#include "base/collection.h"
#include "base/services.h"
#include "host/viduv90/resource_ids.h"
#include "host/viduv90/workspace/model_files.h"

namespace host {
namespace {

void Announce(Event event) { Session::Current().notifier().Fire(nullptr, event, nullptr, nullptr); }

void AnnounceChange() {
  Announce(Event::RefreshAllViews);
  Session::Current().observer().OnWorkspaceChanged();
}

bool IsChangeRefused() {
  BOOL refused = FALSE;
  Session::Current().notifier().Fire(nullptr, Event::WorkspaceChanged, nullptr, &refused);
  return refused;
}

}  // namespace

Workspace::Workspace(const std::string& file)
    : ModelObject(file, Make<Container>(&Session::Current().services(), file), false) {}

UB_InterfacePtr<Workspace> Workspace::Current() {
  return static_cast<Workspace*>(GetService<IUB_Workspace>(&Session::Current().services()).get());
}

void Workspace::Open(const std::vector<std::string>& targetFiles) {
  isOpen_ = true;
  Session::Current().services().Offer<IUB_Workspace, Workspace>(this);
  // A painter revokes that service before it closes the workspace, whose source control still needs it then.
  services().Offer<IUB_Workspace, Workspace>(this);
  Session::Current().frame().ShowWorkspaceName(name());
  for (const std::string& path : targetFiles)
    if (FAILED(Guarded([&] { Insert(Target::Open(path, services())); })))
      Session::Current().output().Append(kErrorsTab, {"The target " + path + " cannot be read."});
  ConnectSourceControl();
  Announce(Event::WorkspaceOpened);
  AnnounceChange();
}

HRESULT Workspace::Close() {
  if (!std::exchange(isOpen_, false)) return S_FALSE;
  const UB_InterfacePtr<Workspace> self(this);

  if (sourceControl_) sourceControl_->Terminate();
  SetSourceControl(nullptr);
  if (Current() == self) Session::Current().services().RevokeService(IUB_Workspace::kIid);
  return Guarded([&] {
    for (const TargetPtr& target : Targets()) Drop(target);
    EndServices();
    Session::Current().frame().ShowWorkspaceName("");
    Announce(Event::WorkspaceClosed);
    AnnounceChange();
  });
}

HRESULT Workspace::AddTarget(const std::string& path) {
  if (TargetAt(path)) return S_OK;
  if (IsChangeRefused()) return E_ACCESSDENIED;
  std::vector<std::string> files = LoadWorkspaceFile(file());
  if (std::ranges::none_of(files, [&](const std::string& listed) { return IsSamePath(listed, path); }))
    files.push_back(path);

  const TargetPtr target = Target::Open(path, services());
  if (const HRESULT result = SaveWorkspaceFile(file(), files); FAILED(result)) {
    target->Close();
    return result;
  }
  Insert(target);
  AnnounceChange();
  return S_OK;
}

HRESULT Workspace::RemoveTarget(IUB_WorkspaceTarget* target) {
  return Guarded([&] {
    const TargetPtr removed = OwnTarget(target);
    if (!removed) return E_INVALIDARG;
    if (IsChangeRefused()) return E_ACCESSDENIED;
    std::vector<std::string> files = LoadWorkspaceFile(file());
    std::erase_if(files, [&](const std::string& listed) { return IsSamePath(listed, removed->file()); });
    Check(SaveWorkspaceFile(file(), files));
    Drop(removed);
    AnnounceChange();
    return S_OK;
  });
}

HRESULT Workspace::FindTarget(IUB_StringObject* path, IUB_WorkspaceTarget** target) {
  return Guarded([&] { return TargetAt(std::string(UB_StringText(path))).HandOut(target); });
}

HRESULT Workspace::EnumTargets(IEnumUnknown** targets) {
  return Guarded([&] {
    Collection<IUB_WorkspaceTarget> collection;
    for (const TargetPtr& target : Targets()) collection.Add(target);
    return collection.HandOut(targets);
  });
}

HRESULT Workspace::GetCurrentTarget(IUB_WorkspaceTarget** target) {
  const std::lock_guard lock(lock_);
  return currentTarget_.HandOut(target);
}

HRESULT Workspace::SetCurrentTarget(IUB_WorkspaceTarget* target) {
  return Guarded([&] {
    const TargetPtr own = OwnTarget(target);
    if (!own) return E_INVALIDARG;
    const std::lock_guard lock(lock_);
    currentTarget_ = own;
    return S_OK;
  });
}

HRESULT Workspace::GetSourceControl(ISccSourceControl** sourceControl) {
  const std::lock_guard lock(lock_);
  return sourceControl_.HandOut(sourceControl);
}

HRESULT Workspace::SourceControlChanged() {
  return Guarded([&] {
    Session::Current().RecordRequest(Format("Set up source control of %s", name()));
    // The connection of the old settings ends before the new one starts.
    if (sourceControl_) sourceControl_->Terminate();
    SetSourceControl(nullptr);
    ConnectSourceControl();
  });
}

HRESULT Workspace::SourceProjectChanged(BOOL, BOOL, const char* userId, const char* project, const char*,
                                        const char*) {
  return Guarded([&] {
    return Session::Current().RecordRequest(Format("Source project of %s: %s for %s", name(),
                                                   std::string(TextOf(project)),
                                                   std::string(TextOf(userId))));
  });
}

int Workspace::icon() const { return IDI_WORKSPACE; }

std::vector<Workspace::TargetPtr> Workspace::Targets() {
  const std::lock_guard lock(lock_);
  return targets_;
}

Workspace::TargetPtr Workspace::TargetAt(const std::string& path) {
  for (const TargetPtr& target : Targets())
    if (IsSamePath(target->file(), path)) return target;
  return nullptr;
}

Workspace::TargetPtr Workspace::OwnTarget(IUB_WorkspaceTarget* target) {
  for (const TargetPtr& own : Targets())
    if (own.get() == target) return own;
  return nullptr;
}

void Workspace::Insert(TargetPtr target) {
  const std::lock_guard lock(lock_);
  if (!currentTarget_) currentTarget_ = target;
  targets_.push_back(std::move(target));
}

void Workspace::Drop(const TargetPtr& target) {
  target->Close();
  const std::lock_guard lock(lock_);
  std::erase(targets_, target);
  if (currentTarget_ == target) currentTarget_ = targets_.empty() ? nullptr : targets_.front();
}

HRESULT Workspace::ForEachTarget(HRESULT (WINAPI IUB_WorkspaceTarget::*operation)()) {
  return Guarded([&] {
    for (const TargetPtr& target : Targets()) Check((*target.*operation)());
  });
}

void Workspace::ConnectSourceControl() {
  if (!EditionHasSourceControl()) return;
  const auto create = Session::Current().Export<decltype(&KW_CreateSourceControl)>("KW_CreateSourceControl");
  UB_InterfacePtr<ISccSourceControl> sourceControl;
  if (!create || FAILED(create(&services(), sourceControl.put()))) return;
  // It finds itself through the workspace while it connects, and stays when that fails: it may work offline.
  SetSourceControl(sourceControl);
  sourceControl->Initialize();
}

void Workspace::SetSourceControl(UB_InterfacePtr<ISccSourceControl> sourceControl) {
  // The one before ends with the argument, outside the lock.
  const std::lock_guard lock(lock_);
  std::swap(sourceControl_, sourceControl);
}

}  // namespace host
