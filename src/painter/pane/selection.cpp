/*
 * Reads a pane's selection and the position of its items through the browser, and builds library
 * records from them. No state is kept: each call asks the pane again. View_ParentOf is the single
 * step upwards, with which View_RefreshItemChain climbs to the root. Removal goes to the frame as
 * a PaneRemoveItem notice, which CUB_View::OnPainterNotice carries out.
 */
#include "painter/pane/selection.h"

#include "base/collection.h"
#include "base/host_string.h"
#include "base/kinds.h"
#include "base/pool.h"
#include "framework/item_kinds.h"
#include "items/dialogs/first_selected.h"

namespace {

bool IsExpanded(const CUB_View& pane, IUB_Item* item) {
  BOOL expanded = FALSE;
  // A browser that cannot tell counts as collapsed.
  return SUCCEEDED(pane.browser()->IsExpanded(item, &expanded)) && expanded;
}

}  // namespace

std::vector<ItemPtr> View_SelectedItems(const CUB_View& pane) {
  return Elements<IUB_Item>(Fetch(pane.browser(), &IUB_Browser::GetSelectedItems));
}

UB_InterfacePtr<IEnumUnknown> View_SelectedPaths(const CUB_View& pane) {
  UB_InterfacePtr<IEnumUnknown> paths;
  Guarded([&] {
    Collection<IUB_StringObject> collection;
    for (const ItemPtr& item : View_SelectedItems(pane))
      collection.Add(UB_MakeString(UB_GetItemPath(item.get())));
    // Assigned last, so a failure while gathering leaves the result null rather than partial.
    paths = collection.Enumerator();
  });
  return paths;
}

ItemPtr View_GetFirstSelected(const CUB_View& pane) { return FirstSelectedItem(pane.browser()); }

ItemPtr View_ParentOf(const CUB_View& pane, IUB_Item* item) {
  ItemPtr parent;
  pane.browser()->GetParentItem(item, parent.put());
  return parent;
}

bool View_NavigateTo(const CUB_View& pane, std::string_view url) {
  if (url.empty()) return false;
  const StringPtr location = UB_MakeString(url);
  if (SUCCEEDED(pane.browser()->NavigateTo(location.get(), FALSE))) return true;
  // A workspace's tree finds only what it shows, so open the way to the location's target first.
  pane.browser()->NavigateToObject(location.get(), TRUE);
  return SUCCEEDED(pane.browser()->NavigateTo(location.get(), FALSE));
}

void View_RemoveFromPanes(const CUB_View& pane, ItemPtr item) {
  pane.View_ForwardToFrame(Event::PaneRemoveItem, item.get());
}

UtilEntryPtr View_RefreshItemChain(const CUB_View& pane, IUB_Item* item) {
  UtilEntryPtr chain = Lib_NewEntryRecord(pane.painter());
  UtilEntry* record = chain.get();
  // Item and record climb in step: an entry's parent library fills the entry's `libraryRecord`,
  // and the folder above fills the library's.
  for (ItemPtr link = item; link; link = View_ParentOf(pane, link.get()), record = record->libraryRecord) {
    Lib_EntryFromItem(pane.painter(), link.get(), *record);
    if (!IsExpanded(pane, link.get())) continue;
    if (record->kind == EntryKind::Folder) record->kind = EntryKind::ExpandedFolder;
    if (record->kind == EntryKind::Library) record->kind = EntryKind::ExpandedLibrary;
  }
  return chain;
}

UtilEntryPtr View_NewRecordpaneEntry(const CUB_View& pane, const UtilEntry& window, int part) {
  const std::string_view name = TextOf(window.name);
  // "w_main.win" gives the stem "w_main", to which "@", the part and the type code are added.
  const std::string stem(name.substr(0, FindChar(name, '.')));
  const std::string typeCode(FindKind(EntryKind::Recordpane)->typeCode);

  UtilEntryPtr record = Lib_NewEntryRecord(pane.painter());
  // Both texts are made in the pool of the record's own environment; release() leaves them to the
  // record.
  Pool* pool = record.get_deleter().environment->pool;
  record->kind = EntryKind::Recordpane;
  record->name = MakePoolText(pool, Format("%s@%d.%s", stem, part, typeCode)).release();
  record->path = MakePoolText(pool, TextOf(window.path)).release();
  return record;
}
