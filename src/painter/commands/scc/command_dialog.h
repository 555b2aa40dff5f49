#pragma once

// The dialog in which the user chooses the files and entries of a source-control command, with a comment
// and the provider's own options.

#include <optional>
#include <string>
#include <vector>

#include "painter/pane/pane.h"
#include "scc/command_offers.h"

struct SccDialogChoice {
  std::vector<ItemPtr> chosen;  ///< In the order in which the dialog lists them.
  std::optional<std::string> comment;
  void* options = nullptr;  ///< The provider's, or null.
};

/// Lists what the selected items stand for, as the operation's rules offer and check them. Nothing when the
/// user cancels, or when the workspace has no source control.
std::optional<SccDialogChoice> Scc_RunCommandDialog(const CUB_View& pane, IUB_ServiceContainer* workspace,
                                                    const std::vector<ItemPtr>& selection,
                                                    SccDialogOperation operation);
