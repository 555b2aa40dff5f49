#pragma once

// Which commands can run, as plain functions of what is selected.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "api/scc_records.h"

/// Whether each is enabled. A command that is left out keeps its state.
using CommandStates = std::map<UINT, bool>;

/// Of the first selected item. With nothing selected, the pane's root counts as a library if it is one.
struct SelectionFacts {
  bool inList;
  bool hasSelection;
  bool rootIsOpenLibrary;
  bool severalLibraries;
  bool includesProxy;

  bool isLibrary;
  bool isOpenLibrary;  ///< A library that is not restricted.
  bool isEntry;
  bool isControlledEntry;  ///< An entry whose source is under source control.
  bool isRestricted;       ///< A restricted library, or one of its entries.
  bool isFile;
  bool isEditableFile;
  bool isFolder;
  bool isWorkspace;  ///< This and the next only in a pane that is rooted at a workspace or a target.
  bool isTarget;

  // Towards the open workspace.
  bool isLibraryTarget;
  bool isFolderTarget;
  bool isFolderOfTarget;
  bool isFileOfTarget;
  bool isDeployedFile;  ///< Of a target that deploys its files.
  bool isInLibraryList;
  bool isOpenWorkspace;
  bool isOpenTarget;
};

/// `edition` holds `Edition` bits.
CommandStates MenuStates(const SelectionFacts& facts, std::uint32_t edition);
CommandStates ToolbarStates(const SelectionFacts& facts);

struct SourceControlFacts {
  SccRefreshState state = SccRefreshState::None;
  std::uint32_t capabilities = 0;  ///< Of `SccSession`.
  std::optional<std::string> providerName;
  bool hasAdvancedOptions = false;
  bool allowsMultiCheckout = false;
  /// Asks the provider, so it is only called when the answer matters.
  std::function<SccStatus()> itemStatus;
};

CommandStates SourceControlStates(const SelectionFacts& facts, const SourceControlFacts& scc);
/// The texts of the commands that are named after the provider; one that is left out keeps its own.
std::map<UINT, std::string> SourceControlLabels(const SelectionFacts& facts, const SourceControlFacts& scc);
