#include "framework/pane_texts.h"

#include "base/file_kind.h"
#include "base/paths.h"
#include "framework/item_kinds.h"

namespace {

std::string ParentText(std::string_view path) {
  return std::string(FindChar(path, '\\') == kNotFound ? path : FolderOf(path));
}

std::string TitleOf(IUB_Item* root, const std::string& label, const std::string& path) {
  if (path.empty()) return label;
  if (UB_IsWorkspaceItem(root))
    return HasExtension(path, kWorkspaceExtension) ? std::string(WithoutExtension(path)) : path;
  if (label.empty() || UB_IsDriveItem(root)) return ParentText(path);
  return label + " in " + ParentText(path);
}

std::size_t FindFieldEnd(std::string_view state) {
  std::size_t end = FindChar(state, ']');
  while (end != kNotFound && end + 1 < state.size() && state[end + 1] != '[')
    end = FindChar(state, ']', end + 1);
  return end;
}

}  // namespace

std::optional<PaneTitle> UB_GetItemTitle(IUB_Item* root) {
  const auto label = UB_GetProperty(root, property::kLabel);
  if (!label) return std::nullopt;
  const auto location = Location::TryParse(UrlOf(root));
  if (!location) return PaneTitle{*label};
  return PaneTitle{*label, TitleOf(root, *label, location->path())};
}

std::string View_ParseStateText(std::string_view text) { return '[' + std::string(text) + ']'; }

std::string View_CutStateField(std::string_view field) {
  const std::size_t end = FindLastChar(field, ']');
  return end == kNotFound || end == 0 ? "" : std::string(field.substr(1, end - 1));
}

std::string WritePaneState(const std::vector<std::string>& fields) {
  std::string state;
  for (const std::string& field : fields) state += View_ParseStateText(field);
  return state;
}

std::vector<std::string> ReadPaneState(std::string_view state) {
  std::vector<std::string> fields;
  for (std::size_t end; (end = FindFieldEnd(state)) != kNotFound; state.remove_prefix(end + 1))
    fields.push_back(View_CutStateField(state.substr(0, end + 1)));
  return fields;
}
