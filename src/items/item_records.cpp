#include "items/open_location.h"

#include "base/kinds.h"
#include "base/pool.h"
#include "base/string_table.h"
#include "framework/item_kinds.h"
#include "items/libraries/library_items.h"
#include "library/entry_records.h"

namespace {

constexpr std::pair<UINT, EntryKind> kContainerKinds[] = {
    {IDS_TYPE_DRIVE, EntryKind::Drive},
    {IDS_TYPE_FOLDER, EntryKind::Folder},
    {IDS_TYPE_LIBRARY, EntryKind::Library},
};

EntryKind ContainerKind(std::string_view type) {
  for (const auto& [typeId, kind] : kContainerKinds)
    if (EqualsNoCase(type, LoadText(typeId))) return kind;
  return EntryKind::Unspecified;
}

/// What the environment is given to open the object in its painter.
Location OpenLocation(Location location, std::string_view type) {
  if (location.Has(part::kObject)) location.Set("entry", location.Get(part::kObject));
  return std::move(
      location.Remove(part::kObject).Remove(part::kType).Set("action", "open").Set(part::kService, type));
}

}  // namespace

bool Lib_IsEntryItem(IUB_Item* item) { return FindKindByName(TypeOf(item)) || IsOfType(item, IDS_TYPE_FORM); }

UtilEntryPtr Lib_NewEntryRecord(const PainterService& painter) {
  IUB_Environment* environment = painter.state().environment;
  UtilEntryPtr record(MakeInPool<UtilEntry>(environment->pool).release(), {environment});
  record->kind = EntryKind::Unspecified;
  return record;
}

std::optional<Location> Lib_EntryAndOpenLocation(const PainterService& painter, IUB_Item* item,
                                                 UtilEntry& record) {
  Pool* pool = painter.state().environment->pool;
  const std::string type = TypeOf(item);
  const KindInfo* kind = FindKindByName(type);
  record.kind = kind ? kind->entryKind : ContainerKind(type);
  SetPoolText(pool, record.name, kind ? LabelOf(item).append(".").append(kind->typeCode) : LabelOf(item));
  FreePoolBlock(pool, record.path);
  // The item's own location, where it has one, spares writing its URL and reading it back.
  Location location = LocationOf(item);
  if (location.View(part::kService).empty()) return std::nullopt;
  if (const std::string_view path = location.View(part::kPath); !path.empty())
    SetPoolText(pool, record.path, path);
  return OpenLocation(std::move(location), type);
}

void Lib_EntryFromItem(const PainterService& painter, IUB_Item* item, UtilEntry& record) {
  Pool* pool = painter.state().environment->pool;
  const std::optional<Location> open = Lib_EntryAndOpenLocation(painter, item, record);
  if (const auto comment = UB_GetProperty(item, property::kComment))
    SetPoolText(pool, record.comment, *comment);
  if (!record.libraryRecord) record.libraryRecord = Lib_NewEntryRecord(painter).release();
  if (const std::string_view path = TextOf(record.path); !path.empty())
    SetPoolText(pool, record.libraryRecord->path, path);
  if (open) SetPoolText(pool, record.openUrl, open->Url());
}

UtilEntryPtr Lib_EntryFromItem(const PainterService& painter, IUB_Item* item) {
  UtilEntryPtr record = Lib_NewEntryRecord(painter);
  Lib_EntryFromItem(painter, item, *record);
  return record;
}

std::vector<UtilEntryPtr> Lib_CollectLibraryListEntries(const PainterService& painter) {
  // The environment's container offers no painter, so these items do not ask source control for a status.
  const ItemPtr libraries = UB_CreateLibraryListLibrariesFolderItem(painter.state().environment->services);
  const std::string_view chosen = TextOf(painter.state().SearchLibraryPath);

  std::vector<UtilEntryPtr> records;
  for (const ItemPtr& library : ChildrenOf(libraries.get())) {
    if (!chosen.empty() && !EqualsNoCase(UB_GetItemPath(library.get()), chosen)) continue;
    for (const ItemPtr& folder : ChildrenOf(library.get()))
      for (const ItemPtr& entry : ChildrenOf(folder.get()))
        if (Lib_IsEntryItem(entry.get())) records.push_back(Lib_EntryFromItem(painter, entry.get()));
  }
  return records;
}
