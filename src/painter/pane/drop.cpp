/*
 * Answers what a drag over a pane would do and carries out the drop, for two formats: a shell file
 * list and the environment's own dragged items. Hovering and dropping both branch on
 * `drag.format`, then hit-test the pointer, find a destination and settle on an effect. Hovering
 * sets the browser's dragging mark and moves its selection, so a drag has to end through
 * `View_OnDragLeave` or `View_OnDrop`, which clear the mark. The effect returned by a drop
 * describes the whole drag, so a partly failed copy or move answers `DROPEFFECT_NONE`.
 */
#include "painter/pane/drop.h"

#include <shellapi.h>

#include "api/command_ids.h"
#include "api/drag.h"
#include "api/item_creators.h"
#include "api/item_lookup.h"
#include "api/item_records.h"
#include "base/files.h"
#include "base/handles.h"
#include "base/host_string.h"
#include "base/interface_ptr.h"
#include "base/messages.h"
#include "base/module.h"
#include "base/paths.h"
#include "base/scope_guards.h"
#include "framework/item_kinds.h"
#include "painter/commands/copy_move_entries.h"
#include "painter/commands/library_maintenance.h"
#include "painter/commands/refresh_views.h"
#include "painter/pane/selection.h"
#include "platform/painter_site.h"
#include "resources/painter/library_command_ids.h"

namespace {

// One bit out of the three is enough: flags of 4 count as on an item, flags of 1 do not.
constexpr UINT kHitOnItem = 2 | 4 | 8;
constexpr UINT kHitNowhere = 1;
constexpr DWORD kCopy = DROPEFFECT_COPY;
constexpr DWORD kMove = DROPEFFECT_MOVE;
constexpr DWORD kLink = DROPEFFECT_LINK;
/// Asks `DragQueryFile` for the number of files.
constexpr UINT kEveryDroppedFile = 0xFFFFFFFF;

struct Hit {
  UINT flags = 0;
  ItemPtr item;
  // The pointer is tested as well as the flags because callers use `item` without a further check
  // once this is true.
  bool onItem() const { return item && (flags & kHitOnItem); }
};

// The result of the hit test is not looked at. If it writes nothing, flags stay 0 and the item
// null, which counts neither as on an item nor as nowhere.
Hit HitAt(const CUB_View& pane, POINT point) {
  Hit hit;
  pane.browser()->HitTest(point.x, point.y, &hit.flags, hit.item.put());
  return hit;
}

// With several bits in `bit`, one match is enough; `View_OnDragOver` relies on this to ask for
// either mouse button.
bool Has(DWORD bits, DWORD bit) { return (bits & bit) != 0; }

/// The dragged items of the environment's own drag; none for a record without them.
std::vector<ItemPtr> DraggedItems(const Drag& drag) {
  // The cast is unchecked, so the caller must have compared `drag.format` with `UB_HostDragFormat`
  // first.
  const auto* record = static_cast<const UB_DragRecord*>(drag.data);
  std::vector<ItemPtr> items;
  if (!record || !record->items) return items;
  // The enumerator belongs to the drag and is walked again on later calls. Without the rewinding,
  // a second walk would start at the end and find nothing.
  record->items->Reset();
  // Objects that do not offer `IUB_Item` are left out, so the result can be shorter than the
  // enumeration, or empty.
  for (UB_InterfacePtr<IUnknown> next; record->items->Next(1, next.put(), nullptr) == S_OK;)
    if (auto item = Query<IUB_Item>(next)) items.push_back(std::move(item));
  record->items->Reset();
  return items;
}

/// The files of a shell drag; none when the data has no file list.
std::vector<std::string> DroppedFiles(const Drag& drag) {
  std::vector<std::string> files;
  const auto object = Query<IDataObject>(static_cast<IUnknown*>(drag.data));
  FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  if (!object || object->GetData(&format, &medium) != S_OK) return files;
  // A successful `GetData` leaves the medium to the caller. The guard is therefore set up after
  // the test, and covers each return from here on.
  const ScopeExit release([&] { ReleaseStgMedium(&medium); });
  const auto list = static_cast<HDROP>(medium.hGlobal);
  for (UINT i = 0, count = DragQueryFileA(list, kEveryDroppedFile, nullptr, 0); i < count; ++i) {
    // Without a buffer the call gives the length without the terminator. A name of 8 characters
    // gets a string of 8 and a stated buffer size of 9, the ninth being the string's own
    // terminator. The resize cuts to what was really copied, and a failed call leaves an empty
    // name that is skipped.
    std::string name(DragQueryFileA(list, i, nullptr, 0), '\0');
    name.resize(DragQueryFileA(list, i, name.data(), static_cast<UINT>(name.size() + 1)));
    if (!name.empty()) files.push_back(std::move(name));
  }
  return files;
}

bool TakesFiles(const CUB_View& pane, IUB_Item* item) {
  return UB_IsFolderItem(item) || UB_IsTargetItemInWorkspace(pane.services(), item);
}

// The mark is set before the selection moves, because the tree announces no selection while it is
// set and the list thus stays where it is. It is still set on return.
void HoverSelect(const CUB_View& pane, IUB_Item* item) {
  pane.browser()->SetDragging(TRUE);
  pane.browser()->ClearSelection();
  pane.browser()->NavigateToItem(item);
}

/// Over the tree the selection followed the pointer; when nothing was dropped it goes back to what the list
/// shows.
void EndHover(const CUB_View& pane) {
  if (const CUB_View* list = pane.painter().panes().current(PaneKind::List); list && !pane.isList()) {
    const ItemPtr shown = list->root();
    // The tree may be unable to reach the list's root, or the list may have none; then no
    // selection is better than one left under the pointer.
    if (!shown || !View_NavigateTo(pane, UrlOf(shown.get()))) pane.browser()->ClearSelection();
  }
  // Cleared last, so that the way back is as silent as the hovering was.
  pane.browser()->SetDragging(FALSE);
}

// The first rule that fits wins: Shift, then Control, then a move for a library in the target's
// folder, then a copy. A key counts only if the source allows its effect, so Shift with nothing
// but copy allowed still gives a copy. `first` stands for all the files.
DWORD FileEffect(const CUB_View& pane, const Drag& drag, IUB_Item* target, const std::string& first) {
  if (Has(drag.keys, MK_SHIFT) && Has(drag.allowed, kMove)) return kMove;
  if (Has(drag.keys, MK_CONTROL) && Has(drag.allowed, kCopy)) return kCopy;
  if (Has(drag.allowed, kMove) && UB_IsLibraryInTargetFolder(pane, target, first)) return kMove;
  return Has(drag.allowed, kCopy) ? kCopy : DROPEFFECT_NONE;
}

// Control plays no part here, and linking is the last resort: copy and link allowed together give
// a copy, while link alone gives a link, provided the left button drags into a tree from another
// pane.
DWORD EntryEffect(const CUB_View& pane, const Drag& drag) {
  if (Has(drag.keys, MK_SHIFT) && Has(drag.allowed, kMove)) return kMove;
  if (Has(drag.allowed, kCopy)) return kCopy;
  const bool mayLink = !pane.isList() && Has(drag.keys, kDragWithLeftButton) && Has(drag.allowed, kLink);
  return mayLink && !pane.isDragSource() ? kLink : DROPEFFECT_NONE;
}

/// The library that dropped entries go to: the one under the pointer, or in the list the one it shows.
ItemPtr DestinationOf(const CUB_View& pane, const Hit& hit) {
  // An item that is no library ends the search; the list's root does not stand in for it.
  if (hit.onItem()) return UB_IsLibraryItem(hit.item.get()) ? hit.item : ItemPtr();
  const ItemPtr root = pane.root();
  // The root is taken only for a hit in empty space, so flags of 0 give no destination.
  return pane.isList() && (hit.flags & kHitNowhere) && UB_IsLibraryItem(root.get()) ? root : ItemPtr();
}

/// True when each of the paths lies in the folder or library already, under whatever spelling, so that a
/// drop there would change nothing. `placeOf` gives where a path lies; paths of one place are asked about
/// once.
template <typename Paths, typename PlaceOf>
bool AllLieIn(const Paths& paths, const std::string& place, PlaceOf placeOf) {
  std::string known;
  for (const auto& path : paths) {
    const std::string lies = placeOf(path);
    // For places A, A, B the comparison runs for the first and third path and is skipped for the
    // second. A path without a place settles the answer as false.
    if (lies.empty() || (lies != known && !IsSameFile(lies, place))) return false;
    known = lies;
  }
  // With no paths the loop proves nothing and the answer rests on `place` alone, so callers rule
  // out an empty drag first.
  return !place.empty();
}

bool FilesLieIn(const CUB_View& pane, const std::vector<std::string>& files, IUB_Item* target) {
  return AllLieIn(files, FolderForDroppedFiles(pane, target),
                  [](const std::string& file) { return std::string(FolderOf(file)); });
}

bool EntriesLieIn(const std::vector<ItemPtr>& items, IUB_Item* library) {
  return AllLieIn(items, UB_GetItemPath(library), [](const ItemPtr& item) {
    // Something other than an entry gets an empty place, and a single one makes the answer false
    // for the whole drag.
    return Lib_IsEntryItem(item.get()) ? UB_GetItemPath(item.get()) : std::string();
  });
}

bool IsRestricted(const CUB_View& pane, IUB_Item* item) {
  return UB_TestItemPathKind(pane.state().pool, item);
}

// The state is replaced as a whole, so a check mark or a disabled state on the item is lost too.
// `FALSE` makes `command` an identifier and not a position.
void UB_SetDefaultMenuItem(HMENU menu, UINT command) {
  MENUITEMINFOA info{.cbSize = sizeof info, .fMask = MIIM_STATE, .fState = MFS_DEFAULT};
  SetMenuItemInfoA(menu, command, FALSE, &info);
}

/// Where what a drop made stands: the entry in the target's library, or else the file or folder at the path.
std::string UB_DropResultUrl(IUB_Item* entry, const std::string& path, IUB_Item* target) {
  if (!entry) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // The invalid value has all bits set, so without the first test a path that does not exist
    // would pass for a folder.
    const bool isFolder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    return Location("file", path).Set("type", isFolder ? "folders" : "file").Url();
  }
  // The dropped item still names the place it came from. Hence the target's location is the base,
  // and only the object and its type are taken from the entry.
  Location place = LocationOf(target);
  const Location dropped = LocationOf(entry);
  return place.Set("object", dropped.Get("object"))
      .Set("type", dropped.Get("type"))
      .Set("service", "kwl")
      .Url();
}

/// Copies or moves one dropped entry in the way of the drop's transfer; true when it arrived.
bool View_DropCopyEntry(EntryTransfer& transfer, IUB_Item* entry) {
  const WaitCursor wait;
  return transfer.Lib_CopyMoveEntry(entry);
}
// Both names are one function: whether it copies or moves was fixed when the transfer was
// constructed.
constexpr auto View_DropMoveEntry = View_DropCopyEntry;

/// After a drop the list shows where it went, with what arrived selected and the keys there; a tree selects
/// the library or folder, which the list follows. `show` selects what arrived in the list.
template <typename Select>
void ShowPlaced(CUB_View& pane, const std::string& placeUrl, IUB_Item* place, Select show) {
  pane.SetFocus();
  pane.browser()->ClearSelection();
  if (!pane.isList()) View_NavigateTo(pane, placeUrl);
  CUB_View* list = pane.isList() ? &pane : pane.painter().panes().current(PaneKind::List);
  if (!list) return;
  // The list is given its root directly and does not depend on the tree having got there. A null
  // place leaves the root as it was.
  if (place) list->browser()->SetRoot(place);
  list->browser()->ClearSelection();
  show(*list);
  list->SetFocus();
}

void ShowPlacedEntries(CUB_View& pane, IUB_Item* library, const std::vector<ItemPtr>& placed) {
  ShowPlaced(pane, UrlOf(library), library, [&](const CUB_View& list) {
    for (const ItemPtr& item : placed) View_NavigateTo(list, UB_DropResultUrl(item.get(), {}, library));
  });
}

/// A file or folder is shown in the folder that holds it.
void ShowPlacedFile(CUB_View& pane, IUB_Item* target, const std::string& placed) {
  const std::string folderUrl = UB_DropResultUrl(nullptr, std::string(FolderOf(placed)), target);
  ItemPtr folder;
  // If the folder item cannot be made, `folder` stays null and the list keeps its root; the tree
  // is still sent to the URL.
  FP_CreateFolderItem(pane.services(), UB_MakeString(folderUrl).get(), IUB_Item::kIid, folder.putVoid());
  ShowPlaced(pane, folderUrl, folder.get(),
             [&](const CUB_View& list) { View_NavigateTo(list, UB_DropResultUrl(nullptr, placed, target)); });
}

// Answers the chosen command, or 0 when the menu cannot be loaded or is dismissed. The popup is
// part of the loaded menu, so `menu` has to live until the choice is made.
UINT Painter_DropMenu(const CUB_View& pane, DWORD keys) {
  const MenuHandle menu(LoadMenuA(ModuleInstance(), MAKEINTRESOURCEA(IDR_DROP_MENU)));
  const HMENU popup = menu ? GetSubMenu(menu.get(), 0) : nullptr;
  if (!popup) return 0;
  UB_SetDefaultMenuItem(popup, Has(keys, MK_SHIFT) ? ID_MOVE_HERE : ID_COPY_HERE);
  POINT at{};
  GetCursorPos(&at);
  return TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, pane.painter().window(),
                        nullptr);
}

DWORD DropFiles(CUB_View& pane, const Drag& drag) {
  const Hit hit = HitAt(pane, drag.point);
  if (!hit.onItem() || !TakesFiles(pane, hit.item.get())) return DROPEFFECT_NONE;
  const std::vector<std::string> files = DroppedFiles(drag);
  if (files.empty()) return DROPEFFECT_NONE;
  DWORD effect = DROPEFFECT_NONE;
  if (Has(drag.keys, kDragWithRightButton)) {
    // The menu offers both ways, so it appears only if the source allows both; otherwise a
    // right-button drop does nothing.
    if (Has(drag.allowed, kMove) && Has(drag.allowed, kCopy)) {
      const UINT choice = Painter_DropMenu(pane, drag.keys);
      effect = choice == ID_MOVE_HERE ? kMove : choice == ID_COPY_HERE ? kCopy : DROPEFFECT_NONE;
    }
  } else {
    effect = FileEffect(pane, drag, hit.item.get(), files.front());
  }
  if (effect == DROPEFFECT_NONE) return effect;
  std::size_t handled = 0;
  std::string firstPlace;
  for (const std::string& file : files) {
    std::string destination;
    // One failure does not stop the rest. With three files of which the second fails, `handled`
    // ends at 2, the first file's destination is shown, and the answer is `DROPEFFECT_NONE`.
    if (!Lib_CopyMoveFiles(pane, hit.item.get(), file, destination, effect == kMove)) continue;
    if (handled++ == 0) firstPlace = destination;
  }
  if (handled == 0) {
    EndHover(pane);
    return DROPEFFECT_NONE;
  }
  pane.browser()->SetDragging(FALSE);
  View_RefreshAllViews(pane);
  ShowPlacedFile(pane, hit.item.get(), firstPlace);
  // The source deletes its originals after a move only when every one of them arrived.
  return handled == files.size() ? effect : DROPEFFECT_NONE;
}

// Nothing is copied here: a list takes the item as its root, a tree navigates to it. Notifications
// are off meanwhile and must be on again before returning.
DWORD LinkItem(CUB_View& pane, const Drag& drag, IUB_Item* item) {
  if (pane.isDragSource() || !Has(drag.allowed, kLink)) return DROPEFFECT_NONE;
  UB_SetIntProperty(pane.browser(), "EnableNotifications", 0);
  const bool shown = pane.isList()
                         ? SUCCEEDED(pane.browser()->SetRoot(item))
                         : SUCCEEDED(pane.browser()->NavigateTo(UB_MakeString(UrlOf(item)).get(), FALSE));
  UB_SetIntProperty(pane.browser(), "EnableNotifications", 1);
  if (shown && pane.isList()) pane.UpdateTitle();
  return shown ? kLink : DROPEFFECT_NONE;
}

// `drag` is a copy because the choice made in the menu is written back into it.
DWORD DropItems(CUB_View& pane, Drag drag) {
  const std::vector<ItemPtr> items = DraggedItems(drag);
  if (items.empty() || (pane.isList() && pane.isDragSource())) return DROPEFFECT_NONE;
  const Hit hit = HitAt(pane, drag.point);
  const ItemPtr library = DestinationOf(pane, hit);
  std::optional<EntryTransfer> transfer;
  std::vector<ItemPtr> placed;
  DWORD effect = DROPEFFECT_NONE;
  for (const ItemPtr& item : items) {
    if (!Lib_IsEntryItem(item.get()) || !library) {
      // In a list an entry needs a library to go to; in a tree it can still be shown as a link.
      if (Lib_IsEntryItem(item.get()) && pane.isList()) continue;
      effect = LinkItem(pane, drag, item.get());
      continue;
    }
    if (IsRestricted(pane, item.get()) || IsRestricted(pane, library.get())) break;
    DWORD wanted = DROPEFFECT_NONE;
    if (Has(drag.keys, kDragWithRightButton) && !(Has(drag.allowed, kMove) && Has(drag.allowed, kCopy)))
      break;
    if (Has(drag.keys, kDragWithRightButton)) {
      const UINT choice = Painter_DropMenu(pane, drag.keys);
      if (choice != ID_MOVE_HERE && choice != ID_COPY_HERE) continue;
      wanted = choice == ID_MOVE_HERE ? kMove : kCopy;
      // The choice is recast as a left-button drag that allows nothing else, so later items take
      // the other branch without a second menu. After a move, the keys hold Shift and `allowed` is
      // `kMove`, which gives `kMove` again.
      drag.keys = kDragWithLeftButton | (wanted == kMove ? MK_SHIFT : 0);
      drag.allowed = wanted;
    } else {
      wanted = Has(drag.keys, MK_SHIFT) && Has(drag.allowed, kMove) ? kMove
               : Has(drag.allowed, kCopy)                           ? kCopy
                                                                    : DROPEFFECT_NONE;
    }
    if (wanted == DROPEFFECT_NONE) continue;
    // One transfer serves all the entries, so a cancellation during one of them stops those after
    // it. It is made late, so a drop that places nothing starts none.
    if (!transfer) transfer.emplace(pane, UB_GetItemPath(library.get()), wanted == kMove);
    if (transfer->cancelled()) break;
    effect = wanted;
    const auto drop = wanted == kMove ? View_DropMoveEntry : View_DropCopyEntry;
    if (drop(*transfer, item.get())) placed.push_back(item);
  }
  if (effect == kLink) {
    // The pane shows the item that was dropped, and the list follows a tree there.
    pane.browser()->SetDragging(FALSE);
  } else if (placed.empty()) {
    EndHover(pane);
  } else {
    // The drag is over before anything is shown, so that the list follows where the tree stays.
    pane.browser()->SetDragging(FALSE);
    View_RefreshAllViews(pane);
    ShowPlacedEntries(pane, library.get(), placed);
  }
  if (transfer) ResetStatus(pane.state().environment);
  // Counted against all dragged items: two placed out of three answer `DROPEFFECT_NONE`, even
  // though two did arrive.
  const bool allPlaced = transfer && placed.size() == items.size();
  return effect == kLink || allPlaced ? effect : DROPEFFECT_NONE;
}

}  // namespace

DWORD View_OnDragOver(CUB_View& pane, const Drag& drag) {
  if (drag.format == kOleDragFormat) {
    const std::vector<std::string> files = DroppedFiles(drag);
    const Hit hit = HitAt(pane, drag.point);
    if (files.empty() || !hit.onItem() || !TakesFiles(pane, hit.item.get())) return DROPEFFECT_NONE;
    // The target is selected before the test for a pointless drop, so it is marked even where the
    // answer is none.
    HoverSelect(pane, hit.item.get());
    if (FilesLieIn(pane, files, hit.item.get())) return DROPEFFECT_NONE;
    return FileEffect(pane, drag, hit.item.get(), files.front());
  }
  if (drag.format != UB_HostDragFormat) return DROPEFFECT_NONE;
  const std::vector<ItemPtr> items = DraggedItems(drag);
  if (items.empty() || (pane.isList() && pane.isDragSource())) return DROPEFFECT_NONE;
  // The first item decides what kind of drag this is; the others are looked at only in
  // `EntriesLieIn`.
  const ItemPtr& first = items.front();
  if (!pane.isList() &&
      (UB_IsWorkspaceItem(first.get()) || UB_IsTargetItem(first.get()) || UB_IsLibraryItem(first.get())))
    return DROPEFFECT_NONE;
  const bool mayLink = Has(drag.allowed, kLink) && !pane.isDragSource();
  if (!Lib_IsEntryItem(first.get())) return mayLink ? kLink : DROPEFFECT_NONE;
  const Hit hit = HitAt(pane, drag.point);
  const ItemPtr library = DestinationOf(pane, hit);
  // The list's root is tested too, since it is the destination when the pointer is over empty
  // space.
  if (IsRestricted(pane, first.get()) || (hit.item && IsRestricted(pane, hit.item.get())) ||
      (pane.isList() && IsRestricted(pane, pane.root().get())))
    return DROPEFFECT_NONE;
  if (!library) return !pane.isList() && mayLink ? kLink : DROPEFFECT_NONE;
  if (hit.onItem()) HoverSelect(pane, library.get());
  if (!Has(drag.keys, kDragWithLeftButton | kDragWithRightButton) || EntriesLieIn(items, library.get()))
    return DROPEFFECT_NONE;
  return EntryEffect(pane, drag);
}

DWORD View_OnDragLeave(CUB_View& pane, const Drag&) {
  EndHover(pane);
  return DROPEFFECT_NONE;
}

DWORD View_OnDrop(CUB_View& pane, const Drag& drag) {
  // Until the mark is cleared the tree announces no selection: no drop may end with it set.
  const ScopeExit endDrag([&] { pane.browser()->SetDragging(FALSE); });
  if (drag.format == kOleDragFormat) return DropFiles(pane, drag);
  if (drag.format == UB_HostDragFormat) return DropItems(pane, drag);
  return DROPEFFECT_NONE;
}
