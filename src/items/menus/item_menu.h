#pragma once

#include <initializer_list>
#include <optional>

#include "items/item_source_control.h"
#include "items/menus/command_action.h"
#include "items/menus/menu_commands.h"

/// In a command's stead: a line after the action before it.
inline constexpr MenuCommand kSeparator{};

struct MenuRow {
  MenuCommand command;
  bool shown = true;
  /// An action is also disabled when its command lacks what it needs.
  bool enabled = true;
};

/// Makes the actions of one item's context menu from rows.
class ItemMenu {
 public:
  ItemMenu(IUB_ServiceContainer* services, IUB_Item* item, ActionCollection& actions)
      : services_(services), item_(item), actions_(actions), scc_(services) {}

  void Add(std::initializer_list<MenuRow> rows);

  /// From Get Latest Version to SCC Properties, as an entry or a file in the archive offers them.
  void AddControlledFileRows(SccStatus status, bool canGetLatest = true);
  /// From Get Latest Version to Remove from Source Control, as a library or a target offers them for what
  /// it holds.
  void AddControlledContainerRows();

  /// Throws when the container has no environment.
  bool IsEdition(std::uint32_t bits) const;
  const ItemSourceControl& scc() const { return scc_; }
  const PainterService* painter() const { return scc_.painter(); }

 private:
  /// Where the item stands in the open workspace.
  enum class Scope { Outside, Workspace, Target };

  bool Has(Needs needs);
  /// Asked once for a menu, whose source-control lines all depend on it.
  Scope scope();
  /// An entry or a library in the library list of a target.
  bool ItemInTargetLibraries() const;
  /// A folder or a file under the folder of a target.
  bool ItemListedByTarget() const;
  bool ItemIsWorkspaceTarget() const;
  bool ItemIsCurrentWorkspace() const;

  IUB_ServiceContainer* services_;
  IUB_Item* item_;
  ActionCollection& actions_;
  ItemSourceControl scc_;
  std::optional<Scope> scope_;
  UB_InterfacePtr<CUB_CommandAction> last_;
};
