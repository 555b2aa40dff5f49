#include "library/dialogs/object_list.h"

#include <algorithm>

#include "base/controls.h"
#include "base/kinds.h"
#include "base/library_file.h"
#include "base/paths.h"
#include "base/pool.h"
#include "base/scope_guards.h"
#include "base/text.h"
#include "library/dialogs/library_selection.h"
#include "library/entry_records.h"
#include "library/object_names.h"
#include "platform/system_services.h"
#include "resources/library/library_ids.h"

namespace {

/// The kinds that a user knows as reports. The numbered parts of forms are stored as reports too.
constexpr ObjectKind kReportKinds[] = {ObjectKind::Report, ObjectKind{28}, ObjectKind{33}};

bool IsListed(const BrowseObjectListContext& context, std::string_view name) {
  const bool listsReports =
      std::ranges::count(kReportKinds, context.kind) ||
      (context.kind == ObjectKind::Recordpane && context.environment->IsEdition(kEditionReportsOrForms));
  return !listsReports || FindChar(name, '@') == kNotFound;
}

void AddObject(const BrowseObjectListContext& context, const std::string& name) {
  SendPointer(context.listBox, LB_ADDSTRING, 0, name.c_str());
  if (!context.item) return;
  Pool* pool = context.item->pool;
  if (!context.item->names) context.item->names = MakeList(pool).release();
  auto pair = MakeInPool<NamePair>(pool);
  auto nameCopy = MakePoolText(pool, name);
  auto libraryCopy = MakePoolText(pool, context.library);
  AppendToList(context.item->names, pair.get());
  *pair.release() = {nameCopy.release(), libraryCopy.release()};
}

struct FoundObject {
  std::string name;
  const std::string* library;  ///< Null for a line that the list has already.
  std::string key;
};

/// `listed` holds the names that the list has, when duplicates are skipped.
void FindObjects(const ObjDlgContext& context, const std::string& path, const ObjectListRequest& request,
                 NoCaseSet& listed, std::vector<FoundObject>& found) {
  const LibraryFile library(context.environment->pool, path);
  const auto entries = library ? library.List((".*" + request.typeFilter + "$").c_str()) : std::nullopt;
  if (!entries) return;
  const BrowseObjectListContext target{FALSE,  nullptr, path.c_str(), context.kind, context.environment,
                                       nullptr};
  for (const LibraryFile::Entry& entry : *entries) {
    std::string name(WithoutExtension(entry.name));
    if (IsListed(target, name) && (!request.skipsDuplicates || listed.insert(name).second))
      found.push_back({std::move(name), &path, {}});
  }
}

/// Bytes that compare as the list box compares its lines.
std::string SortKey(std::string_view name) {
  const int length = static_cast<int>(name.size());
  std::string key(
      LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, name.data(), length, nullptr, 0),
      '\0');
  LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, name.data(), length, key.data(),
               static_cast<int>(key.size()));
  return key;
}

/// The list shows the names in order. A list that does not sort itself gets them merged with its lines,
/// which spares it an insertion in the middle for each.
void AddObjects(const ObjDlgContext& context, HWND list, const ObjectListRequest& request,
                std::vector<FoundObject>& found) {
  const bool sortsItself = GetWindowLongA(list, GWL_STYLE) & LBS_SORT;
  if (!sortsItself && SendMessageA(list, LB_GETCOUNT, 0, 0) > 0) {
    for (std::string& line : ListBoxLines(list)) found.push_back({std::move(line), nullptr, {}});
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
  }
  for (FoundObject& object : found) object.key = SortKey(object.name);
  std::ranges::stable_sort(found, std::less{}, &FoundObject::key);
  SendMessageA(list, LB_INITSTORAGE, found.size(), found.size() * (kMaxObjectNameLength + 1));
  for (const FoundObject& object : found) {
    if (!object.library) {
      SendPointer(list, LB_ADDSTRING, 0, object.name.c_str());
      continue;
    }
    AddObject({FALSE, list, object.library->c_str(), context.kind, context.environment, request.item},
              object.name);
  }
}

bool SelectAfterFilling(HWND dialog, HWND list, const ObjectListRequest& request) {
  const LRESULT found =
      request.nameToFind.empty() ? LB_ERR : SendPointer(list, LB_FINDSTRING, -1, request.nameToFind.c_str());
  if (found == LB_ERR && !request.selectsFirst) return false;
  SendMessageA(list, LB_SETCURSEL, std::max<LRESULT>(found, 0), 0);
  SetControlText(dialog, IDC_NAME, found == LB_ERR ? ListBoxText(list, 0) : request.nameToFind);
  return found != LB_ERR;
}

/// Setting a text that is there already would move the caret and notify the dialog.
void UpdateControlText(HWND dialog, int id, const std::string& text) {
  if (!EqualsNoCase(ControlText(dialog, id), text)) SetControlText(dialog, id, text);
}

std::string LibraryOfObject(const ObjDlgContext& context, HWND dialog, std::string_view name, ListedFrom from,
                            const ObjDlgItem* item) {
  for (const NamePair* pair : ListItems<NamePair>(item ? item->names : nullptr))
    if (EqualsNoCase(pair->name, name)) return pair->library;
  if (from == ListedFrom::CurrentLibrary) return CurrentLibrary(context.environment);
  const auto selected = SelectedLibraries(dialog);
  return selected.empty() ? "" : selected.front();
}

std::string CommentOfObject(Pool* pool, const std::string& path, std::string name,
                            std::string_view typeFilter) {
  name.append(".").append(typeFilter);
  if (const KindInfo* kind = KindOfObjectName(name)) name = WithExtension(name, kind->sourceExtension);
  const LibraryFile library(pool, path);
  const auto info = library ? library.Info(name) : std::nullopt;
  return info ? info->comment : "";
}

void PressDefaultButton(HWND dialog) {
  const HWND button = GetDlgItem(dialog, IDC_OPEN_SELECTED);
  const bool isOffered = button && IsWindowEnabled(button) && IsWindowVisible(button);
  SendMessageA(dialog, WM_COMMAND, isOffered ? IDC_OPEN_SELECTED : IDOK, 0);
}

}  // namespace

int WINAPI KL_BrowseObjectList(LibDirRecord* entry, void* context) {
  Guarded([&] {
    const auto& target = *static_cast<BrowseObjectListContext*>(context);
    const std::string name(WithoutExtension(entry->name));
    const bool isDuplicate =
        target.skipDuplicates && SendPointer(target.listBox, LB_FINDSTRINGEXACT, -1, name.c_str()) != LB_ERR;
    if (IsListed(target, name) && !isDuplicate) AddObject(target, name);
  });
  return 0;
}

bool ObjDlg_FillEntryList(const ObjDlgContext& context, HWND dialog, const std::string& library,
                          const ObjectListRequest& request) {
  const HWND list = GetDlgItem(dialog, IDC_LIST);
  const WaitCursor wait;
  const RedrawLock redraw(list);
  NoCaseSet listed;
  if (request.skipsDuplicates)
    for (std::string& line : ListBoxLines(list)) listed.insert(std::move(line));
  std::vector<FoundObject> found;
  FindObjects(context, library, request, listed, found);
  AddObjects(context, list, request, found);
  return SelectAfterFilling(dialog, list, request);
}

void ObjDlg_RefillEntryList(const ObjDlgContext& context, HWND dialog, const std::string& typeFilter,
                            bool selectsFirst) {
  const HWND list = GetDlgItem(dialog, IDC_LIST);
  const WaitCursor wait;
  const RedrawLock redraw(list);
  const ObjectListRequest request{
      .typeFilter = typeFilter, .selectsFirst = selectsFirst, .skipsDuplicates = true};
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  NoCaseSet listed;
  const std::vector<std::string> libraries = SelectedLibraries(dialog);
  std::vector<FoundObject> found;
  for (const std::string& library : libraries) FindObjects(context, library, request, listed, found);
  AddObjects(context, list, request, found);
  SelectAfterFilling(dialog, list, request);

  if (!listed.empty())
    SendPointer(dialog, WM_COMMAND, MAKEWPARAM(IDC_LIST, LBN_SELCHANGE), list);
  else if (selectsFirst)
    UpdateControlText(dialog, IDC_COMMENTS, "");
}

void ObjDlg_OnSelect(const ObjDlgContext& context, HWND dialog, HWND list, UINT code,
                     std::string_view typeFilter, ListedFrom from, const ObjDlgItem* item) {
  if (code == LBN_DBLCLK) return PressDefaultButton(dialog);
  const int line = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
  if (code != LBN_SELCHANGE || line == LB_ERR) return;

  const std::string name = ListBoxText(list, line);
  UpdateControlText(dialog, IDC_NAME, name);
  if (typeFilter.empty()) return;
  const WaitCursor wait;
  const std::string library = LibraryOfObject(context, dialog, name, from, item);
  UpdateControlText(dialog, IDC_COMMENTS,
                    CommentOfObject(context.environment->pool, library, name, typeFilter));
}

void Lib_KindToTypeCode(const ObjDlgContext& context, HWND dialog) {
  const KindInfo* kind = FindKind(context.kind);
  if (!kind || kind->libraryType == kNoLibraryType) return;
  std::string name(kMaxObjectNameLength + 1, '\0');
  if (GetRememberedObject(context.environment, name, kind->libraryType) &&
      SendPointer(GetDlgItem(dialog, IDC_LIST), LB_SELECTSTRING, -1, name.c_str()) != LB_ERR)
    SetControlText(dialog, IDC_NAME, name);
}
