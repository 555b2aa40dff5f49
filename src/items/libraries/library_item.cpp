#include "api/item_creators.h"
#include "base/paths.h"
#include "base/string_table.h"
#include "items/item_environment.h"
#include "items/item_images.h"
#include "items/libraries/library_items.h"
#include "items/menus/item_menu.h"
#include "platform/vm_paths.h"

namespace {

constexpr int kLibraryImage = 1020;
constexpr int kOpenLibraryImage = 1636;

bool IsKindShown(const KindInfo& kind, const IUB_Environment& environment) {
  const bool hasPipelinesAndForms =
      !environment.IsEdition(kEditionReportsOrForms) || environment.IsEdition(kEditionRestricted);
  switch (kind.entryKind) {
    case EntryKind::Recordpane:
    case EntryKind::Query: return true;
    case EntryKind::Pipeline: return hasPipelinesAndForms;
    case EntryKind::Window: return hasPipelinesAndForms && !environment.IsEdition(kEditionRecordpanes);
    default: return environment.IsEdition(kEditionWorkspace);
  }
}

std::string LabelFor(const Location& location, LibraryLabel style) {
  const std::string path = location.path();
  if (location.Has(part::kParentType))
    return EqualsNoCase(location.Get(part::kParentType), LoadText(IDS_TYPE_LIBRARY_LIST)) ? path : " ";

  const std::size_t separator = FindLastChar(path, '\\');
  if (separator == kNotFound) return path;
  const std::string name = path.substr(separator + 1);
  return style == LibraryLabel::WithFolder ? name + " (" + path.substr(0, separator) + ")" : name;
}

void AddSourceControlRows(ItemMenu& menu) {
  menu.AddControlledContainerRows();
  menu.Add({{command::kRefreshStatus}, {kSeparator}});
}

class CUB_LibraryRootItem final : public CUB_BasicItem {
 public:
  CUB_LibraryRootItem(IUB_ServiceContainer* services, const Location& location, std::string comment,
                      LibraryLabel style)
      : CUB_BasicItem(services, location), comment_(std::move(comment)) {
    SetTypeLabel(IDS_TYPE_LIBRARY);
    hasChildren_ = true;
    if (path().empty()) return;

    label_ = LabelFor(location, style);
    images_.normal = ObjectTypeImage(services, kLibraryImage);
    images_.expanded = ObjectTypeImage(services, kOpenLibraryImage);
  }

 private:
  void AddChildren(ItemCollection& children) override {
    const IUB_Environment& environment = RequireEnvironment(services());
    children.Add(GetParentsItem());
    for (const KindInfo& kind : kKinds)
      if (IsKindShown(kind, environment))
        children.Add(UB_CreateEntryFolderItem(services(), location(), kind));
  }

  void AddActions(ActionCollection& actions) override {
    ItemMenu menu(services(), this, actions);
    const bool full = menu.IsEdition(kEditionWorkspace);
    if (vm_PathKind(RequireEnvironment(services()).pool, path().c_str()) == VmPathKind::RestrictedLibrary)
      return menu.Add({{command::kRemoveLibrary, full}, {command::kShow}});

    const bool alone = !AreSeveralLibrariesSelected();
    menu.Add({
        // The library list of a target holds on to its libraries.
        {command::kDeleteLibrary, true, !IsInTargetLibraries(menu.painter(), this)},
        {command::kRemoveLibrary, full},
        {command::kSearchTarget},
        {command::kOptimize, alone},
        {command::kPrintDirectory, alone},
        {command::kBuildRuntimeLibrary, alone && full},
        {kSeparator, full},
        {command::kImport, !menu.IsEdition(kEditionReportsOrForms)},
        {kSeparator},
        {command::kSetWorkingLibrary, !full},
        {command::kShow},
        {kSeparator},
    });
    if (alone && full && menu.scc().isConnected()) AddSourceControlRows(menu);
    menu.Add({{command::kLibraryProperties}});
  }

  std::optional<std::string> TextProperty(std::string_view name) override {
    if (EqualsNoCase(name, property::kComment)) return comment_;
    return CUB_BasicItem::TextProperty(name);
  }

  bool AreSeveralLibrariesSelected() const {
    BOOL answer = FALSE;
    if (const auto notifier = GetService<IUB_Notifier>(services()))
      notifier->Fire(nullptr, Event::AreSeveralLibrariesSelected, &answer, nullptr);
    return answer;
  }

  std::string comment_;
};

}  // namespace

ItemPtr UB_CreateLibraryRootItem(IUB_ServiceContainer* services, const Location& location,
                                 LibraryLabel label) {
  return Make<CUB_LibraryRootItem>(services, location, " ", label);
}

ItemPtr UB_CreateLibraryRootItemWithComment(IUB_ServiceContainer* services, const Location& location,
                                            std::string comment) {
  return Make<CUB_LibraryRootItem>(services, location, std::move(comment), LibraryLabel::Plain);
}
