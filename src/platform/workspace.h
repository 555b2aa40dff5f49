#pragma once

// The environment's model of the open workspace and its targets.

#include "platform/service_container.h"
#include "platform/vm_memory.h"
#include "platform/vm_objects.h"

struct ISccSourceControl;

/// A target of the workspace. What kind it is shows in the other interfaces that it answers.
struct IUB_WorkspaceTarget : IUnknown {
  static constexpr GUID kIid = MakeGuid("7B1E0A05-52C4-4D6E-9A30-4B574C494239");

  KW_UNUSED_SLOT(3)
  KW_UNUSED_SLOT(4)
  virtual HRESULT WINAPI GetFileName(IUB_StringObject** path) = 0;
  /// The container's `IUB_Environment` service is the target's environment record.
  virtual HRESULT WINAPI GetContainer(IUB_ServiceContainer** container) = 0;
  virtual HRESULT WINAPI Deploy() = 0;
  virtual HRESULT WINAPI IncrementalBuild() = 0;
  virtual HRESULT WINAPI FullBuild() = 0;
  virtual HRESULT WINAPI Debug() = 0;
  virtual HRESULT WINAPI Run() = 0;
};
using IUB_ObjectSource = IUB_WorkspaceTarget;

/// A target whose objects are kept in libraries.
struct IUB_Target : IUnknown {
  static constexpr GUID kIid = MakeGuid("4D291CC4-070B-11D3-810B-00104BA05E59");

  KW_UNUSED_SLOT(3)
  KW_UNUSED_SLOT(4)
  /// Full paths, separated by ";".
  virtual HRESULT WINAPI GetLibraryList(IUB_StringObject** libraries) = 0;
  /// Takes up a target file that was replaced; `projects` lists the texts of its project entries.
  virtual HRESULT WINAPI Refresh(VmList* projects) = 0;
};

/// A target that is made of the files below a folder, and deploys them.
struct IUB_TargetLibraryList : IUnknown {
  static constexpr GUID kIid = MakeGuid("7B1E0A06-52C4-4D6E-9A30-4B574C494239");

  virtual HRESULT WINAPI GetRootFolder(IUB_StringObject** folder) = 0;
  virtual HRESULT WINAPI Build(IEnumUnknown* paths) = 0;
  virtual HRESULT WINAPI Deploy(IEnumUnknown* paths) = 0;
};

/// A target that is made of the files below a folder.
struct IUB_TargetObjects : IUnknown {
  static constexpr GUID kIid = MakeGuid("7B1E0A07-52C4-4D6E-9A30-4B574C494239");

  virtual HRESULT WINAPI GetRootFolder(IUB_StringObject** folder) = 0;
  virtual HRESULT WINAPI Build(IEnumUnknown* paths) = 0;
};

/// How a workspace or a target is shown.
struct IUB_DisplayInfo : IUnknown {
  /// The file's name without folder and extension.
  virtual HRESULT WINAPI GetName(IUB_StringObject** name) = 0;
  /// The name followed by the folder in parentheses.
  virtual HRESULT WINAPI GetDisplayName(IUB_StringObject** name) = 0;
  /// An index into the shared image list.
  virtual HRESULT WINAPI GetImageIndex(int* index) = 0;
  /// Nonzero when the user changed something.
  virtual HRESULT WINAPI ShowProperties() = 0;
};

struct IUB_TargetInfo : IUB_DisplayInfo {
  static constexpr GUID kIid = MakeGuid("7B1E0A08-52C4-4D6E-9A30-4B574C494239");
};

struct IUB_WorkspaceInfo : IUB_DisplayInfo {
  static constexpr GUID kIid = MakeGuid("7B1E0A09-52C4-4D6E-9A30-4B574C494239");
};

/// A service while a workspace is open.
struct IUB_Workspace : IUnknown {
  static constexpr GUID kIid = MakeGuid("4D291CC0-070B-11D3-810B-00104BA05E59");

  virtual HRESULT WINAPI Close() = 0;
  KW_UNUSED_SLOT(4)
  virtual HRESULT WINAPI GetFileName(IUB_StringObject** path) = 0;
  KW_UNUSED_SLOT(6)
  KW_UNUSED_SLOT(7)
  virtual HRESULT WINAPI RemoveTarget(IUB_WorkspaceTarget* target) = 0;
  virtual HRESULT WINAPI FindTarget(IUB_StringObject* path, IUB_WorkspaceTarget** target) = 0;
  virtual HRESULT WINAPI EnumTargets(IEnumUnknown** targets) = 0;
  KW_UNUSED_SLOT(11)
  virtual HRESULT WINAPI GetCurrentTarget(IUB_WorkspaceTarget** target) = 0;
  KW_UNUSED_SLOT(13)
  virtual HRESULT WINAPI SetCurrentTarget(IUB_WorkspaceTarget* target) = 0;
  virtual HRESULT WINAPI GetDefaultTarget(IUB_WorkspaceTarget** target) = 0;
  KW_UNUSED_SLOT(16)
  KW_UNUSED_SLOT(17)
  /// The container's `IUB_Environment` service is the workspace's environment record.
  virtual HRESULT WINAPI GetContainer(IUB_ServiceContainer** container) = 0;
  virtual HRESULT WINAPI Deploy() = 0;
  virtual HRESULT WINAPI IncrementalBuild() = 0;
  virtual HRESULT WINAPI FullBuild() = 0;
  virtual HRESULT WINAPI GetSourceControl(ISccSourceControl** sourceControl) = 0;
  /// The stored connection has changed: the workspace sets up its source control again.
  virtual HRESULT WINAPI SourceControlChanged() = 0;
  virtual HRESULT WINAPI SourceProjectChanged(BOOL hadProject, BOOL reserved, const char* userId,
                                              const char* project, const char* auxProject,
                                              const char* localRoot) = 0;
};

extern "C" {

/// The container of the open workspace, or the environment's when none is open. No reference is added.
IUB_ServiceContainer* WINAPI sys_GetWorkspace();

HRESULT WINAPI sys_Ord901(IUB_StringObject* targetFile, IUB_ServiceContainer* services);
}

inline HRESULT AddTargetToWorkspace(IUB_StringObject* targetFile, IUB_ServiceContainer* services) {
  return sys_Ord901(targetFile, services);
}
