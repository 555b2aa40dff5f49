#include "painter/commands/open_entry.h"

#include "base/controls.h"
#include "base/host_string.h"
#include "base/kinds.h"
#include "base/library_list.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/pool.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "base/workspace_targets.h"
#include "library/checkout_guard.h"
#include "platform/development_services.h"
#include "platform/painter_windows.h"
#include "platform/vm_paths.h"
#include "platform/vm_runtime.h"
#include "platform/workspace.h"
#include "resources/painter/library_command_ids.h"

namespace {

constexpr std::uint32_t kEditionNewPainters = kEditionForms | kEditionReports;
constexpr UINT kApplicationListBox = 10059;
constexpr UINT kApplicationListText = 10061;

/// The target whose description ends with "(library)".
IUB_Environment* TargetEnvironmentOf(const IUB_Environment& environment, std::string_view library) {
  const auto workspace = GetService<IUB_Workspace>(environment.services);
  if (!workspace) return nullptr;
  for (const TargetPtr& target : TargetsOf(workspace.get())) {
    const std::string text = FetchText(Query<IUB_TargetInfo>(target), &IUB_TargetInfo::GetDisplayName);
    const std::size_t open = FindChar(text, '(');
    if (open == kNotFound || text.size() < open + 2) continue;
    if (EqualsNoCase(std::string_view(text).substr(open + 1, text.size() - open - 2), library))
      return UB_QueryHostObject(target.get());
  }
  return nullptr;
}

bool IsCurrentApplication(const IUB_Environment& environment, std::string_view library,
                          std::string_view name) {
  const ApplicationRecord* application = environment.currentApplication;
  return application && EqualsNoCase(TextOf(application->name), name) &&
         EqualsNoCase(TextOf(application->library), library);
}

/// Lists the application's folder in the painter's work window, as the application painter expects.
void ListApplicationFolder(const PainterStateBlock& state, const std::string& library) {
  if (!state.workListBox) return;
  std::string pattern(WithoutExtension(library));
  pattern += ".*";
  const CurrentDirectoryGuard directory;
  vm_DlgDirList(state.workListBox, pattern.data(), kApplicationListBox, kApplicationListText, DDL_DIRECTORY);
}

}  // namespace

PainterOpenRequest* BuildOpenRequest(Pool* pool, std::string_view entryName, std::string_view libraryPath,
                                     OpenMode mode, std::string_view url) {
  auto request = MakeInPool<PainterOpenRequest>(pool);
  if (!CopyText(request->entryName, entryName) || !CopyText(request->libraryPath, libraryPath))
    return nullptr;
  request->mode = mode;
  if (!url.empty()) request->url = MakePoolText(pool, url).release();
  return request.release();
}

std::optional<PainterCodes> OpenCodesOf(EntryKind kind, const IUB_Environment& environment) {
  const KindInfo* info = FindKind(kind);
  if (!info || info->libraryType == kNoLibraryType) return std::nullopt;
  if (environment.IsEdition(kEditionNewPainters))
    if (const KindAlias* alias = AliasOf(*info))
      return PainterCodes{static_cast<UINT>(alias->libraryType), static_cast<UINT>(alias->openAction)};
  return PainterCodes{static_cast<UINT>(info->libraryType), static_cast<UINT>(info->openAction)};
}

std::optional<PainterCodes> InheritCodesOf(const KindInfo& kind) {
  if (!kind.isInheritable) return std::nullopt;
  return PainterCodes{static_cast<UINT>(kind.libraryType), static_cast<UINT>(kind.inheritAction)};
}

void Search_OpenEntry(PainterStateBlock& state, const std::string& library, const std::string& entryName,
                      EntryKind kind, bool checkFirst, std::string_view url, OpenMode mode,
                      IUB_Environment* environment) {
  if (!environment) environment = TargetEnvironmentOf(*state.environment, library);
  if (!environment) environment = state.environment;
  if (Lib_IsInLibraryList(*environment, library)) dev_SetCurrentLibrary(environment, library.c_str());

  const KindInfo* info = FindKind(kind);
  if (checkFirst && info) {
    const std::string source = entryName + '.' + std::string(info->sourceExtension);
    if (!Scc_EntryStatus(*environment, GetParent(state.painterWindow), library, source,
                         WhenLocked::AskToOpen))
      return;
  }
  const std::optional<PainterCodes> codes = OpenCodesOf(kind, *environment);
  if (!codes) return;
  if (kind == EntryKind::Application) {
    ListApplicationFolder(state, library);
    if (!IsCurrentApplication(*environment, library, entryName) && environment->runtime &&
        vm_RtHasOpenObjects(environment->runtime)) {
      Lib_MessageBox(state.focusWindow, IDS_APPLICATION_OBJECTS_OPEN);
      return;
    }
  }
  PainterOpenRequest* request = BuildOpenRequest(environment->pool, entryName, library, mode, url);
  if (request) sys_OpenPainter(environment, codes->painter, codes->action, request);
}

int Search_NotInListMessage(HWND owner, const std::string& entryName, IUB_ServiceContainer* services) {
  const std::string caption(CutText(WindowText(owner), 79));
  const UINT textId = GetService<IUB_Workspace>(services) ? IDS_NOT_IN_WORKSPACE : IDS_NOT_IN_LIBRARY_LIST;
  return MessageBoxA(nullptr, Format(LoadText(textId), entryName).c_str(), caption.c_str(),
                     MB_ICONEXCLAMATION | MB_TASKMODAL);
}
