#include "browsers/browser_options.h"

#include <cstdlib>

#include "base/string_table.h"
#include "base/text.h"
#include "browsers/multi_tree.h"
#include "platform/system_services.h"
#include "resources/browsers/browser_ids.h"

namespace {

/// What a read gives for a key that the profile does not have.
constexpr char kMissingKey[] = "ZMV:TRAP";
constexpr std::size_t kValueSize = 40;
constexpr int kDefaultSize = 200;
constexpr int kFirstMemberIcon = 10;
constexpr int kLastMemberIcon = 105;
constexpr int kEventsCategoryImage = 2;
constexpr int kFunctionsCategoryImage = 3;

struct ProfileValue {
  bool isRead;
  std::string text;
};

ProfileValue Read(IUB_Environment* environment, UINT keyId) {
  char value[kValueSize] = {};
  const int read = sys_ProfileGetString(environment, LoadText(IDS_BROWSER_SECTION).c_str(),
                                        LoadText(keyId).c_str(), kMissingKey, value, sizeof value);
  return {read != 0, FieldText(value).data()};
}

/// Only the exact text of "FALSE" clears a flag, so a missing key sets it.
std::int32_t ReadFlag(IUB_Environment* environment, UINT keyId) {
  const ProfileValue value = Read(environment, keyId);
  return value.isRead && value.text != LoadText(IDS_BROWSER_FALSE);
}

RECT DesktopBounds() {
  RECT desktop{};
  GetWindowRect(GetDesktopWindow(), &desktop);
  return desktop;
}

/// A place on the screen: a place that was kept while the dialog was minimised, or on a monitor that is gone
/// since, is none.
bool IsUsable(const BrowseOptions& options) {
  if (!options.x || !options.y || !options.width || !options.height) return false;
  if (options.width < 0 || options.height < 0) return false;
  const RECT desktop = DesktopBounds();
  if (options.x + options.width > desktop.right || options.y + options.height > desktop.bottom) return false;
  const RECT place{options.x, options.y, options.x + options.width, options.y + options.height};
  return MonitorFromRect(&place, MONITOR_DEFAULTTONULL) != nullptr;
}

void Write(IUB_Environment* environment, UINT keyId, const std::string& text) {
  sys_ProfileSetString(environment, LoadText(IDS_BROWSER_SECTION).c_str(), LoadText(keyId).c_str(),
                       text.c_str());
}

std::string FlagText(std::int32_t flag) { return LoadText(flag ? IDS_BROWSER_TRUE : IDS_BROWSER_FALSE); }

/// The text of a restriction 1 to 3 (public, protected, private), or of none.
std::string RestrictionText(int restriction, int access, UINT noneId, UINT firstId) {
  if (restriction == 0) return LoadText(noneId);
  if (restriction == access + 1) return {};
  return LoadText(firstId - (restriction - 1));
}

}  // namespace

BrowseOptions BrowseReadOptions(IUB_Environment* environment) {
  BrowseOptions options{};
  if (const ProfileValue window = Read(environment, IDS_BROWSER_WINDOW_KEY);
      window.isRead && window.text != kMissingKey) {
    const auto numbers = Split(window.text, ' ');
    std::int32_t* fields[] = {&options.x, &options.y, &options.width, &options.height};
    for (std::size_t i = 0; i < std::size(fields); ++i)
      *fields[i] = i < numbers.size() ? std::atoi(std::string(numbers[i]).c_str()) : 0;
    options.isRectangleValid = IsUsable(options);
  }
  options.showInherited = ReadFlag(environment, IDS_BROWSER_SHOW_INHERITED_KEY);
  options.showLegend = ReadFlag(environment, IDS_BROWSER_SHOW_LEGEND_KEY);
  return options;
}

void BrowseSaveOptions(IUB_Environment* environment, HWND dialog, const BrowseOptions& options) {
  RECT place{};
  GetWindowRect(dialog, &place);
  const RECT desktop = DesktopBounds();
  if (place.right > desktop.right) OffsetRect(&place, desktop.right - place.right, 0);
  Write(environment, IDS_BROWSER_WINDOW_KEY,
        Format("%d %d %d %d", int(place.left), int(place.top), int(place.right - place.left),
               int(place.bottom - place.top)));
  Write(environment, IDS_BROWSER_SHOW_INHERITED_KEY, FlagText(options.showInherited));
  Write(environment, IDS_BROWSER_SHOW_LEGEND_KEY, FlagText(options.showLegend));
}

RECT BrowsePlacement(const BrowseOptions& options) {
  if (options.isRectangleValid)
    return {options.x, options.y, options.x + options.width, options.y + options.height};
  const RECT desktop = DesktopBounds();
  const int x = desktop.right / 2;
  const int y = desktop.bottom / 4;
  return {x, y, x + kDefaultSize, y + kDefaultSize};
}

std::string BrowseLegendText(int image, int categoryImage) {
  if (image < kFirstMemberIcon || image > kLastMemberIcon) return LoadText(IDS_LEGEND_GENERAL);
  const int code = image - kFirstMemberIcon;
  const int access = code % 48 / 16;
  std::string text = code >= 48 ? LoadText(IDS_LEGEND_INHERITED) : std::string();
  static constexpr UINT kAccessTexts[] = {IDS_LEGEND_PUBLIC, IDS_LEGEND_PROTECTED, IDS_LEGEND_PRIVATE};
  text += LoadText(kAccessTexts[access]);
  if (categoryImage == kEventsCategoryImage || categoryImage == kFunctionsCategoryImage) return text;

  const std::string read =
      RestrictionText(code % 16 / 4, access, IDS_LEGEND_NOT_READABLE, IDS_LEGEND_PUBLIC_READ);
  const std::string write =
      RestrictionText(code % 4, access, IDS_LEGEND_NOT_WRITABLE, IDS_LEGEND_PUBLIC_WRITE);
  if (!read.empty()) text += LoadText(IDS_LEGEND_RESTRICTED_TO) + read;
  if (!write.empty()) text += LoadText(read.empty() ? IDS_LEGEND_RESTRICTED_TO : IDS_LEGEND_AND) + write;
  return text;
}

std::string BrowseLegendText(HWND tree, HTREEITEM item) {
  if (!item) return LoadText(IDS_LEGEND_GENERAL);
  const HTREEITEM parent = TreeView_GetParent(tree, item);
  return BrowseLegendText(BrowseGetItemImage(tree, item), parent ? BrowseGetItemImage(tree, parent) : -1);
}
