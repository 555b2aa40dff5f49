/*
 * Writes and reads one setting of the environment, the text of the painter's layout.
 * StoreFirstLayout takes the tree's root from the workspace and the library from its current
 * target, so a workspace has to be open by then, while StoreFirstApplicationLayout is handed its
 * library. Both end in StoreLayout, which replaces what was saved. SavedLayout and LayoutShows let
 * a caller decide first whether to replace it.
 */
#include "host/frame/first_layout.h"

#include "api/item.h"
#include "base/host_string.h"
#include "base/location.h"
#include "base/services.h"
#include "base/text.h"
#include "platform/painter_windows.h"
#include "platform/workspace.h"

namespace host {
namespace {

constexpr char kLayoutSection[] = "Layout\\Default";
constexpr char kLayoutKey[] = "Library";
constexpr int kMaxLayout = 2048;
constexpr char kLibraryType[] = "Library";

/// The list's columns get no widths, so that they fit what they show until the user sizes them.
void StoreLayout(IUB_Environment& environment, const std::string& root, const std::string& library) {
  // The library goes in twice, once beside the root for the tree and once for the list, so that
  // both parts open on the same item.
  const std::string layout =
      Format("KWTV{0 _KL_TVBV_{1 [%s][%s]}30 _KL_LVBV_{1 [%s][][0,tna,][]}70 }", root, library, library);
  sys_SettingSetString(&environment, kLayoutSection, kLayoutKey, layout.c_str());
}

}  // namespace

void StoreFirstLayout(IUB_Environment& environment) {
  const auto workspace = GetService<IUB_Workspace>(environment.services);
  const auto target = Fetch(workspace, &IUB_Workspace::GetCurrentTarget);
  const std::string libraries = FetchText(Query<IUB_Target>(target), &IUB_Target::GetLibraryList);

  const std::string root = Location(kFileService, FetchText(workspace, &IUB_Workspace::GetFileName))
                               .Set(part::kType, kWorkspaceType)
                               .Url();
  // A target without libraries falls back to the root for the list as well. Otherwise the first
  // entry counts: "a.lib;b.lib" gives a.lib, placed within the current target.
  const std::string library =
      libraries.empty() ? root
                        : Location(kFileService, Split(libraries, ';').front())
                              .Set(part::kTarget, FetchText(target, &IUB_WorkspaceTarget::GetFileName))
                              .Set(part::kType, kLibraryType)
                              .Url();
  StoreLayout(environment, root, library);
}

void StoreFirstApplicationLayout(IUB_Environment& environment, const std::string& library) {
  StoreLayout(environment, Location(kFileService, "").Set(part::kType, kLibraryListType).Url(),
              Location(kFileService, library).Set(part::kType, kLibraryType).Url());
}

std::string SavedLayout(IUB_Environment& environment) {
  std::string saved(kMaxLayout, '\0');
  // Cutting the buffer to the returned count drops the zeros it was filled with.
  saved.resize(sys_SettingGetString(&environment, kLayoutSection, kLayoutKey, "", saved.data(), kMaxLayout));
  return saved;
}

bool LayoutShows(std::string_view layout, std::string_view type) {
  const std::string place = Location(kFileService, "").Url();
  // Taking off the length of the bare location leaves just the text that the type adds, so the
  // search matches an item of that type at any place, in any case.
  return ContainsNoCase(layout, Location(kFileService, "").Set(part::kType, type).Url().substr(place.size()));
}

}  // namespace host
