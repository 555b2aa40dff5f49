#include "base/listing_batch.h"
#include "base/string_table.h"
#include "items/category_item.h"
#include "items/item_environment.h"
#include "items/libraries/entry_item.h"
#include "items/libraries/entry_listing.h"
#include "items/libraries/library_items.h"
#include "items/libraries/library_reader.h"

namespace {

/// The objects of every kind in the library, listed once for all the folders of a walk. The library is closed
/// again before source control, which may open it, is asked about its entries.
std::shared_ptr<const LibraryObjects> ReadObjects(IUB_ServiceContainer* services,
                                                  const std::string& library) {
  return ListingBatch::Share<LibraryObjects>(
      library, [&] { return LibraryObjects(LibraryReader(services, library)); });
}

/// The entries of one kind in a library. Every kind's folder is this class over the kind's row.
class CUB_EntryFolderItem final : public CategoryItem {
 public:
  CUB_EntryFolderItem(IUB_ServiceContainer* services, Location location, const KindInfo& kind)
      : CategoryItem(services, std::move(location), kind.pluralId), kind_(kind) {
    if (RequireEnvironment(services).IsEdition(kEditionWorkspace)) return;
    if (const KindAlias* alias = AliasOf(kind)) label_ = LoadText(alias->pluralId);
  }

 private:
  bool MayHaveChildren() override {
    if (LibraryReader::ListsThroughService(services()))
      hasChildren_ = hasChildren_ || !ReadObjects(services(), path())->OfKind(kind_).empty();
    else if (const LibraryReader library(services(), path()); library.isOpen())
      hasChildren_ =
          library.HasEntryEndingIn(kind_.sourceExtension) || library.HasEntryEndingIn(kind_.typeCode);
    return hasChildren_;
  }

  void AddChildren(ItemCollection& children) override {
    const auto library = ReadObjects(services(), path());
    const std::span<const ListedObject> objects = library->OfKind(kind_);
    if (objects.empty()) return;

    EntryItemFactory entries(services(), location(), kind_, objects.size());
    const auto times = std::make_shared<const EntryTimes>();
    const auto comments = library->comments();
    for (const ListedObject& object : objects) {
      children.Add(entries.Create(object.name, {
                                                   .size = std::to_string(object.size),
                                                   .comment = object.comment.empty() ? " " : object.comment,
                                                   .comments = comments,
                                                   .times = times,
                                                   .compiled = object.compiled,
                                                   .modified = object.modified,
                                               }));
    }
  }

  const KindInfo& kind_;
};

using CUB_LibraryFileItem = CUB_EntryFolderItem;
using CUB_ApplicationsFolderItem = CUB_EntryFolderItem;
using CUB_MenusFolderItem = CUB_EntryFolderItem;
using CUB_WindowsFolderItem = CUB_EntryFolderItem;
using CUB_UserObjectsFolderItem = CUB_EntryFolderItem;
using CUB_FunctionsFolderItem = CUB_EntryFolderItem;
using CUB_StructuresFolderItem = CUB_EntryFolderItem;
using CUB_RecordpanesFolderItem = CUB_EntryFolderItem;
using CUB_QueriesFolderItem = CUB_EntryFolderItem;
using CUB_PipelinesFolderItem = CUB_EntryFolderItem;
using CUB_ProjectsFolderItem = CUB_EntryFolderItem;
using CUB_ProxiesFolderItem = CUB_EntryFolderItem;

}  // namespace

ItemPtr UB_CreateEntryFolderItem(IUB_ServiceContainer* services, const Location& location,
                                 const KindInfo& kind) {
  return Make<CUB_EntryFolderItem>(services, location, kind);
}
