/*
 * Runs the painter's commands that rely on wider services: the launcher wizard, migration, source
 * control tools, text conversion and the return to the most recent object. The first two work out
 * which environment applies, warn if it has no runtime, and hold it in scope while the tool runs.
 * The recent-object command reads a stored location, rebuilds it in the form the browser expects,
 * and then navigates a tree directly or gives a list a new root first.
 */
#include "painter/commands/environment_tools.h"

#include "api/item_creators.h"
#include "base/host_string.h"
#include "base/messages.h"
#include "base/scc_access.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "framework/item_kinds.h"
#include "library/launcher/launcher_wizard.h"
#include "library/session_commands.h"
#include "painter/environment_scope.h"
#include "painter/pane/selection.h"
#include "painter/pane/target_choice.h"
#include "platform/development_services.h"
#include "platform/settings_key.h"
#include "resources/library/launcher_ids.h"
#include "resources/painter/painter_ids.h"

namespace {

constexpr char kRecentObjectsKey[] = "MRUList";

// A selected target is used ahead of the current one; with no workspace the painter's own record
// serves. The result can be null, which View_Migrate tests.
IUB_Environment* MigrationEnvironment(const CUB_View& pane) {
  const auto workspace = View_CurrentWorkspace(pane);
  if (!workspace) return pane.state().environment;
  const ItemPtr item = View_GetFirstSelected(pane);
  if (item && UB_IsTargetItem(item.get()))
    return View_SelectTarget(pane, item.get(), LoadText(IDS_OPERATION_MIGRATE));
  return UB_CurrentTargetEnvironment(workspace.get());
}

// A value that cannot be read yields nullopt, so callers need not look at the result code.
std::optional<std::string> ValueOf(IUB_SettingsKey* key, std::string_view name) {
  StringPtr value;
  if (FAILED(key->GetValue(UB_MakeString(name).get(), value.put()))) return std::nullopt;
  return OptionalText(value);
}

/// The location text of the most recent object, as the environment keeps it: the list's order text names,
/// by its first character, the value that holds it.
std::optional<std::string> MostRecentLocation(const CUB_View& pane) {
  // Editions with workspaces keep the list in another settings service, but both are read the same
  // way from here on.
  const bool hasWorkspaces = pane.painter().environment().IsEdition(kEditionWorkspace);
  const auto settings = hasWorkspaces ? GetService<IUB_SettingsStore>(pane.services())
                                      : GetService<IUB_SettingsKey>(pane.services(), SID_UBSettings);
  if (!settings) return std::nullopt;
  UB_InterfacePtr<IUB_SettingsKey> list;
  if (FAILED(settings->OpenKey(UB_MakeString(kRecentObjectsKey).get(), KEY_ALL_ACCESS, list.put())) || !list)
    return std::nullopt;
  // The key and the order value inside it share one name. If the order text is "cab", the most
  // recent location is in the value named "c".
  const auto order = ValueOf(list.get(), kRecentObjectsKey);
  if (!order || order->empty()) return std::nullopt;
  return ValueOf(list.get(), order->substr(0, 1));
}

/// The type by which a list shows an entry of the kind that the environment names.
std::string ListedType(std::string_view service) {
  // Two service names differ from the types shown in lists; any other passes through unchanged.
  if (EqualsNoCase(service, "form")) return "window";
  if (EqualsNoCase(service, "report")) return "recordpane";
  return std::string(service);
}

// `location` is taken by value because it is altered after the root item has been made from it.
void ShowInList(const CUB_View& pane, Location location, const Location& recent, bool inTarget,
                bool hasWorkspaces) {
  const ItemPtr root = inTarget
                           ? UB_CreateTargetItem(pane.services(), location, ItemPlacement::InBrowser)
                           : UB_CreateLibraryRootItem(pane.services(), location, LibraryLabel::WithFolder);
  // The root has to be in place before the navigation, which looks for the object beneath it; if
  // it cannot be set, the list stays where it was.
  if (!root || FAILED(pane.browser()->SetRoot(root.get()))) return;
  // For a target the path changes from the target to the object's own file; for a library the
  // service changes and, without workspaces, the type becomes the one the list shows.
  if (inTarget) {
    location.Set(part::kType, kFileService).Set(part::kPath, recent.path());
  } else {
    location.Set(part::kService, kLibraryService);
    if (!hasWorkspaces) location.Set(part::kType, ListedType(recent.Get(part::kService)));
  }
  pane.browser()->NavigateTo(UB_MakeString(location.Url()).get(), FALSE);
}

}  // namespace

// With a workspace open, only a target's record has a current application: the painter's own has none.
void View_CreateExecutable(CUB_View& pane) {
  PainterStateBlock& state = pane.state();
  // Ends the command on every way out, including the early return after the warning.
  const ScopeExit end([&] { EndPainterCommand(state.environment, state.painterWindow); });
  const auto workspace = View_CurrentWorkspace(pane);
  IUB_Environment* environment =
      workspace ? UB_CurrentTargetEnvironment(workspace.get()) : &pane.painter().environment();
  // Only the workspace branch can give null, as the other takes the address of a reference.
  if (workspace && (!environment || !environment->runtime)) {
    ShowMessage(state.environment, state.painterWindow, LoadText(IDS_LIBRARY), kWarning,
                IDS_WORKSPACE_REQUIRED);
    return;
  }
  const EnvironmentScope inTarget(pane.painter(), *environment);
  // The wizard starts only when the check for open painters agrees.
  if (LibCheckNoPainterOpen(environment, IDS_VERB_CREATE_RUNTIME)) RunLauncherWizard(environment);
}

void View_Migrate(CUB_View& pane) {
  PainterStateBlock& state = pane.state();
  IUB_Environment* environment = MigrationEnvironment(pane);
  // The runtime is required with or without a workspace, so both cases share this test.
  if (!environment || !environment->runtime) {
    ShowMessage(state.environment, state.painterWindow, LoadText(IDS_LIBRARY), kWarning,
                IDS_WORKSPACE_REQUIRED);
    return;
  }
  const EnvironmentScope inTarget(pane.painter(), *environment);
  dev_Migrate(state.painterWindow, &state);
}

void View_SccAdvancedOptions(CUB_View& pane) {
  if (const auto workspace = View_GetWorkspace(pane)) Scc_NativeAdvancedOptions(workspace.get());
}

void View_RunSccAdminTool(CUB_View& pane) {
  const auto workspace = View_GetWorkspace(pane);
  // Without source control operations the command does nothing.
  if (const auto operations = Scc_GetOperations(workspace.get())) operations->RunProviderTool();
}

void View_ConvertToUnicode(CUB_View& pane) {
  dev_ConvertAppToUnicode(pane.state().painterWindow, &pane.state());
}

void View_ConvertToAnsi(CUB_View& pane) { dev_ConvertAppToAnsi(pane.state().painterWindow, &pane.state()); }

void View_OpenMostRecentObject(CUB_View& pane) {
  const bool hasWorkspaces = pane.painter().environment().IsEdition(kEditionWorkspace);
  const auto text = MostRecentLocation(pane);
  const auto recent = text ? Location::TryParse(*text) : std::nullopt;
  // A stored location lacking any of these parts cannot be rebuilt, and the command ends silently.
  // The target is demanded only in editions with workspaces.
  if (!recent || !recent->Has(part::kEntry) || !recent->Has(part::kService) || !recent->Has(part::kPath) ||
      (hasWorkspaces && !recent->Has(part::kTarget)))
    return;

  // Starts with an empty path, which is filled in below once it is known whether a target or a
  // library holds the object.
  Location location(kFileService, "");
  location.Set(part::kType, recent->Get(part::kService));
  if (hasWorkspaces) location.Set(part::kTarget, recent->Get(part::kTarget));

  // A target that keeps its objects in files, not in libraries, shows the object as a file of its own.
  const auto workspace = View_CurrentWorkspace(pane);
  const TargetPtr target = workspace && recent->Has(part::kTarget)
                               ? FindTarget(workspace.get(), recent->Get(part::kTarget))
                               : nullptr;
  // A target found without the IUB_Target interface is the kind that keeps its objects in files.
  const bool inTarget = target && !Query<IUB_Target>(target);
  // With target T, path P and entry E, a file-based target gives path T and object P, and a
  // library gives path P and object E.
  if (inTarget)
    location.Set(part::kPath, recent->Get(part::kTarget)).Set(part::kObject, recent->path());
  else
    location.Set(part::kPath, recent->path()).Set(part::kObject, recent->Get(part::kEntry));

  // A browser of any other type, or without the property, is left unchanged.
  const auto type = UB_GetProperty(pane.browser(), property::kBrowserType);
  if (type == "Tree")
    pane.browser()->NavigateToObject(UB_MakeString(location.Url()).get(), inTarget);
  else if (type == "List")
    ShowInList(pane, location, *recent, inTarget, hasWorkspaces);
}
