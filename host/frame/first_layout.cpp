#include "host/frame/first_layout.h"

#include "api/item.h"
#include "base/host_string.h"
#include "base/location.h"
#include "base/services.h"
#include "platform/painter_windows.h"
#include "platform/workspace.h"

namespace host {

void StoreFirstLayout(IUB_Environment& environment) {
  const auto workspace = GetService<IUB_Workspace>(environment.services);
  const auto target = Fetch(workspace, &IUB_Workspace::GetCurrentTarget);
  const std::string libraries = FetchText(Query<IUB_Target>(target), &IUB_Target::GetLibraryList);

  const std::string root = Location(kFileService, FetchText(workspace, &IUB_Workspace::GetFileName))
                               .Set(part::kType, "Workspace")
                               .Url();
  const std::string library =
      libraries.empty() ? root
                        : Location(kFileService, Split(libraries, ';').front())
                              .Set(part::kTarget, FetchText(target, &IUB_WorkspaceTarget::GetFileName))
                              .Set(part::kType, "Library")
                              .Url();
  // The list's columns get no widths, so that they fit what they show until the user sizes them.
  const std::string layout =
      Format("KWTV{0 _KL_TVBV_{1 [%s][%s]}30 _KL_LVBV_{1 [%s][][0,tna,][]}70 }", root, library, library);
  sys_SettingSetString(&environment, "Layout\\Default", "Library", layout.c_str());
}

}  // namespace host
