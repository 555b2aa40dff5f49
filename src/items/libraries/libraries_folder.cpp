#include "base/paths.h"
#include "items/category_item.h"
#include "items/file_system/folder_listing.h"
#include "items/libraries/library_items.h"
#include "items/libraries/library_reader.h"

namespace {

class CUB_LibrariesFolderItem final : public CategoryItem {
 public:
  CUB_LibrariesFolderItem(IUB_ServiceContainer* services, Location location)
      : CategoryItem(services, std::move(location), IDS_TYPE_LIBRARIES) {}

 private:
  bool MayHaveChildren() override { return HasLibrariesOrSubfolders(path()); }

  void AddChildren(ItemCollection& children) override {
    for (const std::string& name : ListLibraryFiles(path(), *ShareVisibleEntries(path()))) {
      const std::string file = JoinPath(path(), name);
      if (const LibraryReader library(services(), file); library.isOpen())
        children.Add(
            UB_CreateLibraryRootItemWithComment(services(), LocationWithPath(file), library.Comment()));
    }
  }
};

}  // namespace

ItemPtr UB_CreateLibrariesFolderItem(IUB_ServiceContainer* services, const Location& location) {
  return Make<CUB_LibrariesFolderItem>(services, location);
}
