/*
 * Builds an item's context menu from rows of commands, each enabled only if the caller, the
 * painter and the needs of the command all agree. Add is the one place where lines are made; the
 * methods for source control only work out the states and pass it their rows. Has answers a
 * command's needs from the workspace, the target and the source control session. Where the item
 * belongs is found once and kept in scope_ for the later questions.
 */
#include "items/menus/item_menu.h"

#include "base/services.h"
#include "items/item_environment.h"

void ItemMenu::Add(std::initializer_list<MenuRow> rows) {
  for (const auto& [command, shown, enabled] : rows) {
    // A hidden row is passed over before last_ can change, so a separator after it falls to the
    // last visible line.
    if (!shown) continue;
    if (command.id != kSeparator.id) {
      const bool isHandled = !painter() || painter()->HandlesCommand(command.id);
      // Has stands last so that its lookups run only for a line that could still be enabled.
      last_ = UB_CreateCommandAction(services_, command.labelId, command.id,
                                     enabled && isHandled && Has(command.needs));
      actions_.Add(last_);
    } else if (last_) {
      // A separator is a mark on the line before it, not a line. One at the top is therefore
      // dropped and two in a row make one. Because last_ outlives the call, a separator that
      // begins a later Add still marks the last line of the earlier one.
      last_->InsertSeparatorAfter();
    }
  }
}

void ItemMenu::AddControlledFileRows(SccStatus status, bool canGetLatest) {
  const bool mine = status & kSccOutByUser;
  const bool others = status & kSccOutOther;
  // A file that others have out blocks a check-out only if it is held exclusively or the system
  // forbids several check-outs. If sharing is allowed, kCheckOut stays enabled while
  // kRemoveFromScc, which needs nobody to have the file, does not.
  const bool locked = (status & kSccOutExclusive) || (others && !scc_.allowsMultiCheckout());
  Add({
      {command::kGetLatest, true, canGetLatest},
      {command::kCheckOut, true, !mine && !locked},
      {command::kCheckIn, true, mine},
      {command::kUndoCheckOut, true, mine},
      {kSeparator},
      {command::kRemoveFromScc, true, !mine && !others},
      {kSeparator},
      {command::kShowDifferences},
      {command::kShowHistory},
      {command::kSccProperties, true, scc_.Supports(SccSession::kProperties)},
  });
}

// No status is asked for a container, so its rows depend only on the commands' own needs. The
// closing separator sets off whatever a later Add appends.
void ItemMenu::AddControlledContainerRows() {
  Add({
      {command::kGetLatest},
      {command::kCheckOut},
      {command::kCheckIn},
      {command::kUndoCheckOut},
      {kSeparator},
      {command::kAddToScc},
      {command::kRemoveFromScc},
      {kSeparator},
  });
}

bool ItemMenu::IsEdition(std::uint32_t bits) const { return RequireEnvironment(services_).IsEdition(bits); }

bool ItemMenu::Has(Needs needs) {
  switch (needs) {
    case Needs::Nothing: return true;
    case Needs::EditableWorkspace: return KW_IsWorkspaceEditable(services_);
    case Needs::EditableTarget: {
      const auto file = Fetch(UB_FindItemTarget(painter(), item_), &IUB_WorkspaceTarget::GetFileName);
      // An item without a target file has nothing that could be write-protected, so the need
      // counts as met.
      return !file || KW_IsTargetEditable(services_, file.get());
    }
    case Needs::SccFile: return scc_.isInUse() && scope() == Scope::Target;
    // Wider than SccFile: the workspace itself qualifies here, but not there.
    case Needs::SccItem: return scc_.isInUse() && scope() != Scope::Outside;
    case Needs::SccDiff: return scc_.isConnected() && scc_.Supports(SccSession::kDiff) && Has(Needs::SccItem);
    case Needs::SccHistory:
      return scc_.isConnected() && scc_.Supports(SccSession::kHistory) && Has(Needs::SccItem);
  }
  return false;
}

ItemMenu::Scope ItemMenu::scope() {
  if (scope_) return *scope_;
  // Target is tried first, so an item that meets both tests is never given the Workspace scope.
  if (ItemInTargetLibraries() || ItemListedByTarget() || ItemIsWorkspaceTarget())
    return scope_.emplace(Scope::Target);
  return scope_.emplace(ItemIsCurrentWorkspace() ? Scope::Workspace : Scope::Outside);
}

bool ItemMenu::ItemInTargetLibraries() const { return IsInTargetLibraries(painter(), item_); }

bool ItemMenu::ItemListedByTarget() const { return static_cast<bool>(FindFolderTarget(painter(), item_)); }

bool ItemMenu::ItemIsWorkspaceTarget() const {
  return static_cast<bool>(UB_IsOpenWorkspaceTargetItem(painter(), item_));
}

bool ItemMenu::ItemIsCurrentWorkspace() const {
  return static_cast<bool>(UB_IsOpenWorkspaceItem(painter(), item_));
}
