/*
 * Shows a modal dialog for the workspace's source-control settings and stores them through
 * functions exported by the library. ShowSourceControlSetup creates a SetupDialog, which looks up
 * the functions first, so a missing one fails before any window appears. OnOpen carries the stored
 * Settings into the controls, and SettingsOf reads the controls back whenever a command needs
 * them, so Browse and List work with what is entered rather than what is stored. Only OK stores.
 * Arguments travel through ScriptCall by position, and results are read back at the same
 * positions, counted from zero.
 */
#include "host/frame/source_control_setup.h"

#include <windowsx.h>

#include <array>

#include "base/controls.h"
#include "base/result.h"
#include "base/scope_guards.h"
#include "base/text.h"
#include "host/frame/resource_ids.h"
#include "host/module_export.h"
#include "host/vizi90/script_call.h"
#include "host/vizi90/windows/placement.h"
#include "platform/system_services.h"
#include "platform/workspace.h"

namespace host {
namespace {

// This entry is added to the provider box first, and SettingsOf also stores this text when it
// finds no provider name.
constexpr char kNoProvider[] = "(None)";
constexpr char kTitle[] = "Source Control";

/// The fourteen settings in the order of the setup functions' arguments.
struct Settings {
  // The yes-or-no settings are ints as well, which suits both the numeric arguments and the table
  // of check boxes below.
  std::string provider, user, project, auxProject, localRoot;
  int logging = 1;
  std::string logFile;
  int logAppend = 1, checkinComments = 0, offline = 0, deleteGenerated = 1, refreshRate = 5, compare = 0,
      overwrite = 0;
};

// OnOpen and SettingsOf both walk this table, so a check box added here is loaded and stored
// alike. A new setting also needs its place in ReadSettings and StoreSettings.
constexpr std::pair<int, int Settings::*> kChecks[] = {{IDC_SCC_LOGGING, &Settings::logging},
                                                       {IDC_SCC_LOG_APPEND, &Settings::logAppend},
                                                       {IDC_SCC_COMMENTS, &Settings::checkinComments},
                                                       {IDC_SCC_OFFLINE, &Settings::offline},
                                                       {IDC_SCC_DELETE_GENERATED, &Settings::deleteGenerated},
                                                       {IDC_SCC_COMPARE, &Settings::compare},
                                                       {IDC_SCC_OVERWRITE, &Settings::overwrite}};

// The edit boxes work the same way. The provider and the refresh rate are missing here because
// their controls are read and filled differently.
constexpr std::pair<int, std::string Settings::*> kTexts[] = {{IDC_SCC_USER, &Settings::user},
                                                              {IDC_SCC_PROJECT, &Settings::project},
                                                              {IDC_SCC_AUX_PROJECT, &Settings::auxProject},
                                                              {IDC_SCC_LOCAL_ROOT, &Settings::localRoot},
                                                              {IDC_SCC_LOG_FILE, &Settings::logFile}};

/// The library's setup functions; the dialog needs every one.
struct SetupFunctions {
  explicit SetupFunctions(HMODULE library)
      : readSettings(Find(library, "kl_getsourcecontrolinfo")),
        storeSettings(Find(library, "kl_setsourcecontrolinfo")),
        listProviders(Find(library, "kl_getsourceproviders")),
        listTargets(Find(library, "kl_getsourcedtargets")),
        chooseProject(Find(library, "kl_getsourceprojectpath")),
        isConnected(Find(library, "kl_issourceconnected")) {}

  // The members are const and never null once the constructor is done, so the calls need no check.
  ScriptFunction* const readSettings;
  ScriptFunction* const storeSettings;
  ScriptFunction* const listProviders;
  ScriptFunction* const listTargets;
  ScriptFunction* const chooseProject;
  ScriptFunction* const isConnected;

 private:
  static ScriptFunction* Find(HMODULE library, const char* name) {
    const auto function = ExportOf<ScriptFunction*>(library, name);
    // Throwing from the constructor stops the dialog from being made; the Guarded call in
    // ShowSourceControlSetup turns this into a message.
    if (!function) throw std::runtime_error(std::string("The library has no ") + name + '.');
    return function;
  }
};

/// What is stored, or the defaults of a workspace without source control (whose provider stays empty).
Settings ReadSettings(const SetupFunctions& functions) {
  ScriptCall call;
  // The references are declared in the order of the arguments: texts at 0 to 4, the logging number
  // at 5, the log file at 6 and numbers at 7 to 13. Changing one shifts the positions that are
  // read after the call.
  call.TextReference().TextReference().TextReference().TextReference().TextReference().NumberReference();
  call.TextReference();
  for (int index = 7; index < 14; ++index) call.NumberReference();
  call.Run(functions.readSettings);
  Settings settings;
  std::string* const texts[] = {&settings.provider, &settings.user, &settings.project, &settings.auxProject,
                                &settings.localRoot};
  // A text that comes back without a value becomes empty, so the dialog has no missing texts to
  // deal with.
  for (std::size_t index = 0; index < std::size(texts); ++index)
    *texts[index] = call.TextAt(index).value_or("");
  settings.logging = call.NumberAt(5);
  settings.logFile = call.TextAt(6).value_or("");
  int* const numbers[] = {&settings.logAppend,       &settings.checkinComments, &settings.offline,
                          &settings.deleteGenerated, &settings.refreshRate,     &settings.compare,
                          &settings.overwrite};
  // The first of these numbers, logAppend, is at 7 and the last, overwrite, at 7 + 6 = 13. The
  // array has to keep the order of the arguments.
  for (std::size_t index = 0; index < std::size(numbers); ++index) *numbers[index] = call.NumberAt(7 + index);
  return settings;
}

bool StoreSettings(const SetupFunctions& functions, const Settings& settings) {
  ScriptCall call;
  // The same fourteen positions as in ReadSettings, passed as values this time. The log file sits
  // between two numbers, logging and logAppend.
  call.Text(settings.provider).Text(settings.user).Text(settings.project).Text(settings.auxProject);
  call.Text(settings.localRoot).Number(settings.logging).Text(settings.logFile).Number(settings.logAppend);
  call.Number(settings.checkinComments).Number(settings.offline).Number(settings.deleteGenerated);
  call.Number(settings.refreshRate).Number(settings.compare).Number(settings.overwrite);
  call.Run(functions.storeSettings);
  // Zero means success here, as it does for the lists and the choice of a project, but not for
  // IsConnected.
  return call.resultNumber() == 0;
}

/// Empty when none is installed.
std::vector<std::string> InstalledProviders(const SetupFunctions& functions) {
  ScriptCall call;
  call.ArrayReference();
  call.Run(functions.listProviders);
  // A failed call counts as no providers, so the dialog still opens with the choice of none.
  return call.resultNumber() == 0 ? call.ArrayAt(0) : std::vector<std::string>();
}

// Adds the first five arguments, 0 to 4, that listing targets and choosing a project have in
// common. It returns the same call, so that the caller can chain its own arguments from position 5
// on.
ScriptCall& ConnectionTexts(ScriptCall& call, const Settings& settings) {
  return call.Text(settings.provider)
      .Text(settings.user)
      .Text(settings.project)
      .Text(settings.auxProject)
      .Text(settings.localRoot);
}

/// The project's targets, through a connection of their own; nothing when the project cannot be reached.
std::optional<std::vector<std::string>> ProjectTargets(const SetupFunctions& functions,
                                                       const Settings& settings) {
  ScriptCall call;
  // The text without a value takes position 5, which puts the array at 6, where it is read below.
  ConnectionTexts(call, settings).Text(std::nullopt).ArrayReference();
  call.Run(functions.listTargets);
  // Failure is kept apart from an empty list, because ListTargets tells the user something
  // different for each.
  if (call.resultNumber() != 0) return std::nullopt;
  return call.ArrayAt(6);
}

/// The project, auxiliary path and user that the provider's own choice of a project gives; nothing when the
/// user chose nothing new or the provider cannot be reached.
std::optional<std::array<std::string, 3>> ChosenProject(const SetupFunctions& functions,
                                                        const Settings& settings) {
  ScriptCall call;
  ConnectionTexts(call, settings).Number(0);
  // These three start with the current values and are overwritten by the choice. After five texts
  // and a number they are at 6, 7 and 8, in the order project, auxiliary path, user, which
  // BrowseProject relies on.
  call.TextReference(settings.project).TextReference(settings.auxProject).TextReference(settings.user);
  call.Run(functions.chooseProject);
  if (call.resultNumber() != 0) return std::nullopt;
  return std::array{call.TextAt(6).value_or(""), call.TextAt(7).value_or(""), call.TextAt(8).value_or("")};
}

bool IsConnected(const SetupFunctions& functions, const Settings& settings) {
  ScriptCall call;
  // This function takes four texts without the auxiliary path, so ConnectionTexts would shift the
  // local root out of its place.
  call.Text(settings.provider).Text(settings.user).Text(settings.project).Text(settings.localRoot);
  call.Run(functions.isConnected);
  // The result is an answer rather than an error code, so any number but zero means connected.
  return call.resultNumber() != 0;
}

class SetupDialog {
 public:
  explicit SetupDialog(HMODULE library) : functions_(library) {}

  void Run(HWND owner) {
    // The call returns only when the dialog has closed, so the pointer to this object stays valid
    // for as long as the procedure uses it.
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SOURCE_CONTROL), owner, Procedure,
                    reinterpret_cast<LPARAM>(this));
  }

 private:
  static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // The object's address arrives with WM_INITDIALOG and is kept in the dialog for later
    // messages.
    if (message == WM_INITDIALOG) SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    auto* self = reinterpret_cast<SetupDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
    // Some messages, such as WM_SETFONT, come before WM_INITDIALOG, when no object is known yet.
    if (!self) return FALSE;
    INT_PTR handled = FALSE;
    // An exception must not pass through the system's code that calls this procedure, so it ends
    // here as a failed result.
    const HRESULT result = Guarded([&] {
      if (message == WM_INITDIALOG) handled = self->OnOpen(dialog);
      if (message == WM_COMMAND) handled = self->OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    });
    // A dialog that could not be filled closes at once. A command that fails leaves it open, with
    // the entries as they are.
    if (FAILED(result) && message == WM_INITDIALOG) EndDialog(dialog, IDCANCEL);
    return handled;
  }

  INT_PTR OnOpen(HWND dialog) {
    const Settings settings = ReadSettings(functions_);
    const HWND providers = GetDlgItem(dialog, IDC_SCC_PROVIDER);
    ComboBox_AddString(providers, kNoProvider);
    for (const std::string& name : InstalledProviders(functions_))
      ComboBox_AddString(providers, name.c_str());
    // A provider that is stored but no longer installed is still shown, so that storing keeps it.
    int chosen = 0;
    if (!settings.provider.empty()) {
      // For example, with (None), A and B in the box and C stored, the search fails, C is added,
      // and its new index becomes the selection. Without a stored provider the index stays 0.
      chosen = ComboBox_FindStringExact(providers, -1, settings.provider.c_str());
      if (chosen == CB_ERR) chosen = ComboBox_AddString(providers, settings.provider.c_str());
    }
    ComboBox_SetCurSel(providers, chosen);
    for (const auto& [id, text] : kTexts) SetControlText(dialog, id, settings.*text);
    for (const auto& [id, number] : kChecks) CheckDlgButton(dialog, id, settings.*number ? BST_CHECKED : 0);
    SetDlgItemInt(dialog, IDC_SCC_REFRESH_RATE, settings.refreshRate, FALSE);
    // The connection is asked about with the stored settings, and only when there is a provider.
    // The text is set once on opening and does not follow later edits.
    SetControlText(dialog, IDC_SCC_STATE,
                   !settings.provider.empty() && IsConnected(functions_, settings)
                       ? "The workspace is connected to this project."
                       : "The workspace is not connected to source control.");
    // This has to wait until the provider and the check boxes are set, since the state of the
    // other controls depends on them.
    UpdateControls(dialog);
    CenterOver(GetWindow(dialog, GW_OWNER), dialog);
    return TRUE;
  }

  bool OnCommand(HWND dialog, int id, UINT code) {
    switch (id) {
      case IDC_SCC_PROVIDER:
        // The box also reports events such as gaining the focus or dropping down, which change
        // nothing here.
        if (code == CBN_SELCHANGE) UpdateControls(dialog);
        return true;
      case IDC_SCC_LOGGING: UpdateControls(dialog); return true;
      case IDC_SCC_LIST_TARGETS: ListTargets(dialog); return true;
      case IDC_SCC_BROWSE_PROJECT: BrowseProject(dialog); return true;
      case IDOK:
        // If storing fails, the dialog stays open, so that the entries are not lost and can be
        // corrected.
        if (StoreSettings(functions_, SettingsOf(dialog)))
          EndDialog(dialog, IDOK);
        else
          MessageBoxA(dialog, "The source-control settings cannot be stored in the workspace.", kTitle,
                      MB_ICONEXCLAMATION);
        return true;
      case IDCANCEL: EndDialog(dialog, IDCANCEL); return true;
      default: return false;
    }
  }

  static bool HasProvider(HWND dialog) {
    // Index 0 is the entry for no provider, and a box without a selection gives -1, so both count
    // as none.
    return ComboBox_GetCurSel(GetDlgItem(dialog, IDC_SCC_PROVIDER)) > 0;
  }

  /// Without a provider only the choice of one is open.
  static void UpdateControls(HWND dialog) {
    const bool hasProvider = HasProvider(dialog);
    for (const int id : {IDC_SCC_USER, IDC_SCC_PROJECT, IDC_SCC_BROWSE_PROJECT, IDC_SCC_AUX_PROJECT,
                         IDC_SCC_LOCAL_ROOT, IDC_SCC_TARGETS, IDC_SCC_LIST_TARGETS, IDC_SCC_LOGGING,
                         IDC_SCC_LOG_APPEND, IDC_SCC_COMMENTS, IDC_SCC_OFFLINE, IDC_SCC_DELETE_GENERATED,
                         IDC_SCC_REFRESH_RATE, IDC_SCC_COMPARE, IDC_SCC_OVERWRITE})
      EnableControl(dialog, id, hasProvider);
    // The log file depends on two things, the provider and the logging box, so it is left out of
    // the loop. This is why a click on the logging box also leads here.
    EnableControl(dialog, IDC_SCC_LOG_FILE, hasProvider && IsChecked(dialog, IDC_SCC_LOGGING));
  }

  static Settings SettingsOf(HWND dialog) {
    // Each of the fourteen fields is overwritten below: the provider, five texts, seven check
    // boxes and the refresh rate. The defaults therefore do not show through.
    Settings settings;
    const HWND providers = GetDlgItem(dialog, IDC_SCC_PROVIDER);
    settings.provider = ComboBoxText(providers, ComboBox_GetCurSel(providers));
    if (settings.provider.empty()) settings.provider = kNoProvider;
    for (const auto& [id, text] : kTexts) settings.*text = ControlText(dialog, id);
    for (const auto& [id, number] : kChecks) settings.*number = IsChecked(dialog, id);
    // Text that is not an unsigned number, or an empty box, gives 0 here, since GetDlgItemInt is
    // not asked to report the failure.
    settings.refreshRate = static_cast<int>(GetDlgItemInt(dialog, IDC_SCC_REFRESH_RATE, nullptr, FALSE));
    return settings;
  }

  void BrowseProject(HWND dialog) const {
    const auto chosen = ChosenProject(functions_, SettingsOf(dialog));
    // Without a new choice the fields keep what the user had entered.
    if (!chosen) return;
    // The answer goes into the controls alone; the workspace gets it when OK stores the settings.
    SetControlText(dialog, IDC_SCC_PROJECT, (*chosen)[0]);
    SetControlText(dialog, IDC_SCC_AUX_PROJECT, (*chosen)[1]);
    SetControlText(dialog, IDC_SCC_USER, (*chosen)[2]);
  }

  void ListTargets(HWND dialog) const {
    const HWND list = GetDlgItem(dialog, IDC_SCC_TARGETS);
    // The old targets go first, so that after a failed attempt the list does not show those of
    // another project.
    ListBox_ResetContent(list);
    const WaitCursor wait;
    const auto targets = ProjectTargets(functions_, SettingsOf(dialog));
    if (!targets) {
      MessageBoxA(dialog, "The project cannot be reached with these settings.", kTitle, MB_ICONEXCLAMATION);
      return;
    }
    FillListBox(list, *targets);
    // The line in the list tells a project without targets apart from a list that was not asked
    // for yet.
    if (targets->empty()) ListBox_AddString(list, "(The project holds no targets.)");
  }

  // The functions are looked up once, when the dialog object is made, and serve for all its calls.
  // The library has to stay loaded for that long.
  const SetupFunctions functions_;
};

}  // namespace

void ShowSourceControlSetup(HMODULE library, HWND owner) {
  // The settings belong to a workspace, so without one there is nothing to show and the call ends
  // silently.
  if (!sys_GetWorkspace()) return;
  if (FAILED(Guarded([&] { SetupDialog(library).Run(owner); })))
    MessageBoxA(owner, "The source-control settings cannot be shown.", kTitle, MB_ICONERROR);
}

}  // namespace host
