#include "api/command_ids.h"
#include "base/messages.h"
#include "base/services.h"
#include "base/workspace_targets.h"
#include "library/dialogs/dialog_procedures.h"
#include "library/help_topics.h"
#include "library/pages/option_boxes.h"
#include "library/pages/option_pages.h"
#include "platform/compiler.h"

namespace {

enum class Governs { Columns, CompileMessages, Commands };

struct GeneralOption {
  UINT id;
  BOOL PainterStateBlock::*field;
  Governs governs;
  bool needsWorkspaceEdition = false;
  std::uint32_t compilerSettingWhenOff = 0;
};

constexpr GeneralOption kOptions[] = {
    {IDS_OPTION_DISPLAY_DATES, &PainterStateBlock::DisplayDates, Governs::Columns},
    {IDS_OPTION_DISPLAY_MOD_DATE, &PainterStateBlock::DisplayModDate, Governs::Columns},
    {IDS_OPTION_DISPLAY_SIZES, &PainterStateBlock::DisplaySizes, Governs::Columns},
    {IDS_OPTION_DISPLAY_COMMENTS, &PainterStateBlock::DisplayComments, Governs::Columns},
    {IDS_OPTION_DISPLAY_VERSION, &PainterStateBlock::DisplayVersion, Governs::Columns, true},
    {IDS_OPTION_INFORMATION_MESSAGES, &PainterStateBlock::InformationMessages, Governs::CompileMessages, true,
     Compiler::kNoInformationMessages},
    {IDS_OPTION_OBSOLETE_MESSAGES, &PainterStateBlock::ObsoleteMessages, Governs::CompileMessages, true,
     Compiler::kNoObsoleteMessages},
    {IDS_OPTION_SAVE_BACKUPS_ON_OPTIMIZE, &PainterStateBlock::SaveBackupsOnOptimize, Governs::Commands},
    {IDS_OPTION_DELETE_PROMPT, &PainterStateBlock::DeletePrompt, Governs::Commands},
};

/// That of the workspace's first target, or else the environment's own; may be null.
Compiler* CompilerToConfigure(const IUB_Environment& environment) {
  for (const TargetPtr& target : TargetsOf(GetService<IUB_Workspace>(environment.services).get())) {
    if (!Query<IUB_Target>(target)) continue;
    const IUB_Environment* targetEnvironment = UB_QueryHostObject(target.get());
    return targetEnvironment ? targetEnvironment->compiler : nullptr;
  }
  return environment.compiler;
}

struct GeneralPage {
  HWND window;
  PainterStateBlock& data;

  UINT HelpTopic() const { return kHelpGeneralPage; }
  bool IsWorkspaceEdition() const { return data.environment->IsEdition(kEditionWorkspace); }

  void OnInit() {
    for (const GeneralOption& option : kOptions)
      CheckDlgButton(window, option.id, data.*option.field != FALSE);
  }

  bool OnApply() const {
    if (!Save(Governs::Columns).empty())
      SendMessageA(data.painterWindow, WM_COMMAND, ID_DISPLAY_OPTIONS_CHANGED, 0);
    if (IsWorkspaceEdition()) SaveCompileMessages();
    Save(Governs::Commands);
    return true;
  }

  /// The options that changed.
  std::vector<GeneralOption> Save(Governs governs) const {
    std::vector<GeneralOption> changed;
    for (const GeneralOption& option : kOptions)
      if (option.governs == governs && (IsWorkspaceEdition() || !option.needsWorkspaceEdition) &&
          Lib_OptionMenuCheck(data, window, option.field, option.id))
        changed.push_back(option);
    return changed;
  }

  void SaveCompileMessages() const {
    Compiler* compiler = CompilerToConfigure(*data.environment);
    if (!compiler) {
      ShowMessage(data.environment, data.painterWindow, LoadText(IDS_LIBRARY), kWarning,
                  IDS_WORKSPACE_REQUIRED);
      return;
    }
    for (const GeneralOption& option : Save(Governs::CompileMessages)) {
      compiler->settings &= ~option.compilerSettingWhenOff;
      if (!(data.*option.field)) compiler->settings |= option.compilerSettingWhenOff;
    }
  }
};

}  // namespace

INT_PTR CALLBACK KL_OptGeneral(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunPageProcedure<GeneralPage>(page, message, wParam, lParam);
}
