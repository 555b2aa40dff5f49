#include "host/viduv90/windows/object_commands.h"

#include <cctype>

#include <algorithm>
#include "api/class_browser.h"
#include "api/events.h"
#include "api/object_dialogs.h"
#include "api/open_request.h"

#include "api/object_kinds.h"
#include "base/library_file.h"
#include "base/pool.h"
#include "base/runtime_block.h"
#include "host/viduv90/resource_ids.h"
#include "host/viduv90/session.h"
#include "host/viduv90/this_module.h"
#include "host/viduv90/windows/source_document.h"
#include "host/viduv90/workspace/workspace.h"
#include "platform/painter_windows.h"
#include "platform/vm_dialogs.h"
#include "platform/vm_runtime.h"
#include "resources/library/object_dialog_ids.h"

namespace host {
namespace {

/// The record of the workspace's current target, or the environment's own.
IUB_Environment& EnvironmentInEffect() {
  UB_InterfacePtr<IUB_WorkspaceTarget> target;
  if (const auto workspace = Workspace::Current()) workspace->GetCurrentTarget(target.put());
  UB_InterfacePtr<IUB_ServiceContainer> services;
  if (target) target->GetContainer(services.put());
  IUB_Environment* environment = nullptr;
  if (services) services->GetService(IUB_Environment::kIid, reinterpret_cast<void**>(&environment));
  return environment ? *environment : Session::Current().root();
}

template <class Function>
Function ModuleExport(const char* name) {
  const auto function = Session::Current().Export<Function>(name);
  if (!function) throw std::runtime_error(std::string("The module does not export ") + name);
  return function;
}

int LibraryTypeOf(ObjectKind kind) {
  if (const auto* alias = std::ranges::find(kKindAliases, kind, &KindAlias::objectKind);
      alias != std::end(kKindAliases))
    return alias->libraryType;
  const auto* row = std::ranges::find(kKinds, kind, &KindInfo::objectKind);
  return row != std::end(kKinds) ? row->libraryType : 0;
}

/// Forms and reports are shown as the kinds that they are stored as.
const KindInfo* KindOfLibraryType(int libraryType) {
  for (const KindAlias& alias : kKindAliases)
    if (alias.libraryType == libraryType) libraryType = LibraryTypeOf(alias.storedAs);
  const auto* row = std::ranges::find(kKinds, libraryType, &KindInfo::libraryType);
  return row != std::end(kKinds) ? row : nullptr;
}

bool IsNamePart(char byte) { return std::isalnum(static_cast<unsigned char>(byte)) || byte == '_'; }

/// The source of the object under its new name, where it names itself.
std::string Renamed(const std::string& source, const std::string& from, const std::string& to) {
  const std::string lowerSource = ToLower(source);
  const std::string lowerFrom = ToLower(from);
  std::string renamed;
  std::size_t done = 0;
  for (std::size_t at = lowerSource.find(lowerFrom); at != std::string::npos;
       at = lowerSource.find(lowerFrom, at + from.size())) {
    const std::size_t end = at + from.size();
    if ((at > 0 && IsNamePart(source[at - 1])) || (end < source.size() && IsNamePart(source[end]))) continue;
    renamed.append(source, done, at - done).append(to);
    done = end;
  }
  return renamed.append(source, done);
}

bool CopyUnderNewName(IUB_Environment& environment, const PainterOpenRequest& shown, const KindInfo& kind,
                      const SaveObjectResult& saved) {
  const std::string extension = "." + std::string(kind.sourceExtension);
  const std::string oldName(FieldText(shown.entryName));
  const std::string newName(FieldText(saved.name));
  const auto source =
      LibraryFile(environment.pool, std::string(FieldText(shown.libraryPath))).Read(oldName + extension);
  LibraryFile destination(environment.pool, std::string(FieldText(saved.library)), LibraryAccess::ReadWrite);
  if (!source || !destination ||
      !destination.Write(newName + extension, Renamed(*source, oldName, newName),
                         std::string(FieldText(saved.comments))))
    return false;
  if (kind.isCompiled && environment.runtime) {
    const std::string compiled = newName + "." + std::string(kind.typeCode);
    vm_CompileEntry(environment.runtime, saved.library, compiled.c_str());
  }
  return true;
}

/// A run of the class browser: the module's procedure, and what Open chose.
struct ClassBrowserRun {
  DLGPROC moduleProcedure;
  IUB_Environment* environment;
  std::string library;
  std::string name;
  ObjectKind kind;
};

ClassBrowserRun* g_classBrowser = nullptr;

// The template's Open serves the kinds that the environment opens in painters; the module enables it.
constexpr int kOpenClass = IDC_BROWSE_OPTIONS;

constexpr std::pair<int, ObjectKind> kShownKinds[] = {{IDC_SHOW_MENUS, ObjectKind::Menu},
                                                      {IDC_SHOW_USER_OBJECTS, ObjectKind::UserObject},
                                                      {IDC_SHOW_WINDOWS, ObjectKind::Window}};

/// The first library of the list that holds the class compiled; empty for none.
std::string LibraryOfClass(IUB_Environment& environment, const std::string& name, ObjectKind kind) {
  const auto* row = std::ranges::find(kKinds, kind, &KindInfo::objectKind);
  int count = 0;
  const auto libraries =
      OwnRuntimeBlock(environment.runtime, vm_AppGetLibraryList(environment.runtime, &count));
  for (int i = 0; row != std::end(kKinds) && i < count; ++i)
    if (LibraryFile(environment.pool, libraries.get()[i]).Has(name + "." + std::string(row->typeCode)))
      return libraries.get()[i];
  return {};
}

void OpenChosenClass(HWND dialog) {
  const HWND tree = GetDlgItem(dialog, IDC_CLASS_TREE);
  const auto shown = std::ranges::find_if(
      kShownKinds, [&](const auto& radio) { return IsDlgButtonChecked(dialog, radio.first) == BST_CHECKED; });
  char text[kObjectNameField] = "";
  TVITEMA item{
      .mask = TVIF_TEXT, .hItem = TreeView_GetSelection(tree), .pszText = text, .cchTextMax = sizeof text};
  if (shown == std::end(kShownKinds) || !item.hItem || !TreeView_GetItem(tree, &item)) return;
  const std::string library = LibraryOfClass(*g_classBrowser->environment, text, shown->second);
  if (library.empty()) return void(MessageBeep(MB_ICONEXCLAMATION));
  *g_classBrowser = {g_classBrowser->moduleProcedure, g_classBrowser->environment, library, text,
                     shown->second};
  EndDialog(dialog, 1);
}

INT_PTR CALLBACK ClassBrowserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kOpenClass) return OpenChosenClass(dialog), TRUE;
  return g_classBrowser->moduleProcedure(dialog, message, wParam, lParam);
}

}  // namespace

void BrowseClasses(HWND frame) {
  Guarded([&] {
    IUB_Environment& environment = EnvironmentInEffect();
    ClassBrowserRun run{ModuleExport<decltype(&KL_BrowseClassDlgProc)>("KL_BrowseClassDlgProc"),
                        &environment};
    ObjDlgContext parameters{
        .kind = ObjectKind::Window, .environment = &environment, .pool = environment.pool};
    g_classBrowser = &run;
    vm_DialogBoxParam(ThisModule(), IDD_CLASS_BROWSER, frame, ClassBrowserProc,
                      reinterpret_cast<LPARAM>(&parameters));
    g_classBrowser = nullptr;
    if (!run.name.empty()) ShowObject(environment, run.library, run.name, LibraryTypeOf(run.kind));
  });
}

void OpenRequestedObject(UINT libraryType, PainterOpenRequest* request) {
  Pool* pool = Session::Current().root().pool;
  const PoolPtr<PainterOpenRequest> given(request, {pool});
  if (!given) return;
  const PoolPtr<char> url(+given->url, {pool});
  // The painter takes over a request of the pool of the environment that it opens the object in.
  IUB_Environment& environment = EnvironmentInEffect();
  auto opened = MakeInPool<PainterOpenRequest>(environment.pool);
  *opened = *given;
  opened->url = url ? MakePoolText(environment.pool, url.get()).release() : nullptr;
  sys_OpenPainter(&environment, libraryType, 0, opened.release());
}

void OpenObject(HWND frame) {
  Guarded([&] {
    IUB_Environment& environment = EnvironmentInEffect();
    const ObjDlgResult chosen =
        ModuleExport<decltype(&KL_OpenObjectDlg)>("KL_OpenObjectDlg")(&environment, kAnyObject, frame);
    const std::string name(FieldText(chosen.name));
    if (chosen.action == ObjDlgAction::Migrate) Session::Current().RecordRequest("Migrate " + name);
    if (chosen.action == ObjDlgAction::Open)
      ShowObject(environment, std::string(FieldText(chosen.library)), name, LibraryTypeOf(chosen.kind));
  });
}

std::optional<ShownObject> ShownObjectOf(const Document* active) {
  if (!active) return std::nullopt;
  ShownObject shown{};
  // A painter's document passes these on to its painter; one that shows no object leaves them unanswered.
  SendMessageA(active->hwnd(), kMessageGetShownObject, 0, reinterpret_cast<LPARAM>(&shown.request));
  SendMessageA(active->hwnd(), kMessageGetPainterEnvironment, 0,
               reinterpret_cast<LPARAM>(&shown.environment));
  shown.kind = KindOfLibraryType(shown.request.requestCode);
  if (!shown.kind || !shown.environment || !*shown.request.entryName) return std::nullopt;
  return shown;
}

void SaveObjectAs(HWND frame, const Document* active) {
  Guarded([&] {
    const std::optional<ShownObject> shown = ShownObjectOf(active);
    if (!shown) return;
    IUB_Environment& environment = *shown->environment;
    const KindInfo& kind = *shown->kind;
    const SaveObjectResult saved = ModuleExport<decltype(&KL_SaveObjectDlg)>("KL_SaveObjectDlg")(
        &environment, kind.objectKind, frame, shown->request.entryName, shown->request.libraryPath, FALSE);
    if (saved.status != 0) return;
    if (!CopyUnderNewName(environment, shown->request, kind, saved)) {
      MessageBoxA(frame, "The object cannot be saved.", kProductName, MB_ICONEXCLAMATION);
      return;
    }
    ShowObject(environment, std::string(FieldText(saved.library)), std::string(FieldText(saved.name)),
               kind.libraryType);
  });
}

void InheritObject(HWND frame) {
  Guarded([&] {
    IUB_Environment& environment = EnvironmentInEffect();
    ObjDlgResult chosen{};
    ModuleExport<decltype(&KL_InheritObjectDlg)>("KL_InheritObjectDlg")(&chosen, &environment, kAnyObject,
                                                                        frame);
    if (chosen.action == ObjDlgAction::Inherit)
      Session::Current().RecordRequest("Inherit from " + std::string(FieldText(chosen.name)));
  });
}

void DeleteObjects(HWND frame) {
  Guarded([&] {
    IUB_Environment& environment = EnvironmentInEffect();
    ModuleExport<decltype(&KL_DeleteObjectDlg)>("KL_DeleteObjectDlg")(&environment, ObjectKind::Form, frame);
  });
}

void OpenClassBrowser() {
  Guarded([] { ModuleExport<decltype(&KL_Browser)>("KL_Browser")(&Session::Current().root(), nullptr); });
}

}  // namespace host
