#include "framework/view/item_menu_commands.h"

#include "base/string_table.h"
#include "framework/item_kinds.h"

namespace {

constexpr UINT kFirstShowCommand = 5200;
constexpr UINT kFirstActionCommand = 5230;
constexpr std::size_t kMaxCommands = 30;

struct Category {
  std::string label;
  std::string type;
};

std::string ActionLabel(const ActionPtr& action) {
  return UB_GetProperty(action.get(), property::kLabel).value_or("");
}

std::vector<ActionPtr> ActionsOf(const ItemPtr& item) {
  return Elements<IUB_Action>(Fetch(item, &IUB_Item::GetActions));
}

std::vector<Category> TargetCategories(bool isWorkspaceTarget) {
  const auto named = [](UINT id) { return Category{LoadText(id), LoadText(id)}; };
  if (isWorkspaceTarget) return {named(IDS_TYPE_LIBRARIES)};
  return {named(IDS_TYPE_FOLDERS), named(IDS_TYPE_WORKSPACES), named(IDS_TYPE_TARGETS),
          named(IDS_TYPE_LIBRARIES), named(IDS_TYPE_FILES)};
}

std::vector<Category> OfferedCategories(IUB_Item* item, bool isWorkspaceTarget) {
  std::vector<Category> categories;
  for (const ItemPtr& child : ChildrenOf(item)) {
    const auto leadsUpwards = UB_GetIntProperty(child.get(), property::kIsDefaultParents);
    if (!leadsUpwards) break;
    if (*leadsUpwards) continue;
    const auto label = UB_GetProperty(child.get(), property::kLabel);
    const auto type = UB_GetProperty(child.get(), property::kType);
    if (!label || !type) break;
    if (UB_IsTargetItem(item)) return TargetCategories(isWorkspaceTarget);
    if (!UB_IsFileItem(item) || IsOfType(child.get(), IDS_TYPE_FILES)) categories.push_back({*label, *type});
  }
  return categories;
}

}  // namespace

std::vector<ActionPtr> CommonActions(const std::vector<ItemPtr>& items) {
  if (items.empty()) return {};
  std::vector<ActionPtr> reference = ActionsOf(items.front());
  if (items.size() == 1) return reference;

  NoCaseMap<ActionPtr> common;
  for (const ActionPtr& action : reference) common.emplace(ActionLabel(action), action);
  const std::size_t firstCount = common.size();

  for (auto item = items.begin() + 1; item != items.end() && !common.empty(); ++item) {
    std::vector<ActionPtr> actions = ActionsOf(*item);
    NoCaseSet labels;
    for (const ActionPtr& action : actions) labels.insert(ActionLabel(action));
    std::erase_if(common, [&](const auto& entry) { return !labels.contains(entry.first); });
    // The last of the menus that are no longer than the first gives the order.
    if (actions.size() <= firstCount) reference = std::move(actions);
  }

  std::vector<ActionPtr> ordered;
  for (const ActionPtr& action : reference)
    if (const auto found = common.find(ActionLabel(action)); found != common.end())
      ordered.push_back(found->second);
  return ordered;
}

HMENU ItemMenuCommands::InsertActions(CUB_PopupMenu& menu, const std::vector<ActionPtr>& actions) {
  actions_.clear();
  const std::string showLabel = LoadText(IDS_ACTION_SHOW);
  HMENU showMenu = nullptr;
  UINT position = 0;
  for (const ActionPtr& action : actions) {
    const auto label = UB_GetProperty(action.get(), property::kLabel);
    const auto enabled = UB_GetIntProperty(action.get(), property::kIsEnabled);
    if (!label || !enabled || actions_.size() == kMaxCommands) break;

    CUB_PopupMenu::Entry entry{kFirstActionCommand + static_cast<UINT>(actions_.size()), *label,
                               *enabled != 0};
    actions_.push_back(action);
    if (EqualsNoCase(*label, showLabel)) entry.submenu = showMenu = CreatePopupMenu();
    menu.InsertItem(position++, std::move(entry));
    if (UB_GetIntProperty(action.get(), property::kInsertSeparatorAfter).value_or(0))
      menu.InsertSeparator(position++);
  }
  return showMenu;
}

void ItemMenuCommands::BuildShowMenu(CUB_PopupMenu& menu, HMENU submenu, IUB_Item* item,
                                     bool isWorkspaceTarget, const BrowseOptionTables& options) {
  showRecords_.clear();
  const std::string type = TypeOf(item);
  for (const Category& category : OfferedCategories(item, isWorkspaceTarget)) {
    const auto position = static_cast<UINT>(showRecords_.size());
    if (position == kMaxCommands) break;
    const bool checked = options.IsCategoryShown(type, category.type);
    menu.InsertItem(position,
                    {.command = kFirstShowCommand + position, .label = category.label, .checked = checked},
                    submenu);
    showRecords_.push_back({type, category.type, checked});
  }
}

void ItemMenuCommands::RunActionCommand(UINT command) {
  const UINT index = command - kFirstActionCommand;
  if (index >= kMaxCommands) return;
  const std::vector<ActionPtr> actions = std::exchange(actions_, {});
  if (index < actions.size()) actions[index]->Execute();
}

bool ItemMenuCommands::RunShowCommand(UINT command, BrowseOptionTables& options) {
  const UINT index = command - kFirstShowCommand;
  if (index >= kMaxCommands) return false;
  const std::vector<ShowRecord> records = std::exchange(showRecords_, {});
  return index < records.size() &&
         options.ShowCategory(records[index].type, records[index].category, !records[index].checked);
}

void PrepareShowOptions(IUB_Item* item, BrowseOptionTables& options) {
  const std::string type = TypeOf(item);
  if (options.HasOverride(type)) return;
  NoCaseSet present;
  for (const ItemPtr& child : ChildrenOf(item)) present.insert(TypeOf(child.get()));
  options.AddOverride(type, std::move(present));
}
