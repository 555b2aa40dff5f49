/*
 * Builds the library-list node and, below it, the folder of the current target's libraries. The
 * node adds that folder as its only child and passes on its own location. The folder asks the
 * environment for the libraries afresh whenever it is asked about its children or told to add
 * them, so it keeps no list of its own.
 */
#include "api/item_creators.h"
#include "base/library_list.h"
#include "base/services.h"
#include "base/string_table.h"
#include "items/category_item.h"
#include "items/item_images.h"
#include "items/libraries/library_items.h"
#include "resources/items/item_ids.h"

namespace {

constexpr int kLibraryListImage = 1118;

class CUB_LibraryListLibrariesFolderItem final : public CategoryItem {
 public:
  CUB_LibraryListLibrariesFolderItem(IUB_ServiceContainer* services, Location location)
      : CategoryItem(services, std::move(location), IDS_TYPE_LIBRARY_LIST_LIBRARIES) {}

 private:
  // The `|=` makes a positive answer stick: once a library has been seen, the folder goes on
  // reporting children.
  bool MayHaveChildren() override { return hasChildren_ |= !Libraries().empty(); }

  void AddChildren(ItemCollection& children) override {
    const std::string parentType = LoadText(IDS_TYPE_LIBRARY_LIST);
    NoCaseSet listed;
    for (const std::string& library : Libraries()) {
      // A library listed twice gets one item, at its first place: A, B, A gives A, B.
      if (!listed.insert(library).second) continue;
      children.Add(UB_CreateLibraryRootItem(
          services(), Location(kFileService, library).Set(part::kParentType, parentType)));
    }
  }

  std::vector<std::string> Libraries() const {
    IUB_Environment* environment = EnvironmentOf(services());
    // Without an environment the folder is empty, not an error.
    return environment ? TargetLibraries(*environment) : std::vector<std::string>();
  }
};

class CUB_LibraryListItem final : public CUB_BasicItem {
 public:
  CUB_LibraryListItem(IUB_ServiceContainer* services, Location location)
      : CUB_BasicItem(services, std::move(location)) {
    SetTypeLabel(IDS_TYPE_LIBRARY_LIST);
    label_ = type();
    hasChildren_ = true;
    images_.normal = images_.expanded = ObjectTypeImage(services, kLibraryListImage);
  }

 private:
  void AddChildren(ItemCollection& children) override {
    children.Add(UB_CreateLibraryListLibrariesFolderItem(services(), location()));
  }
};

}  // namespace

ItemPtr UB_CreateLibraryListItem(IUB_ServiceContainer* services, const Location& location) {
  return Make<CUB_LibraryListItem>(services, location);
}

ItemPtr UB_CreateLibraryListLibrariesFolderItem(IUB_ServiceContainer* services, const Location& location) {
  return Make<CUB_LibraryListLibrariesFolderItem>(services, location);
}
