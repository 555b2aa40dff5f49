/*
 * Runs the three wizard pages that collect what the launcher executable is made of, and starts the
 * generation on Finish. One LauncherWizardRecord on the stack of RunLauncherWizard is shared by
 * the pages, which reach it through their page data. The first page keeps its values in its
 * controls; the rows of the second page's list own the LaunchItem objects, and the third page
 * edits the checked ones in place. Finish must therefore run while the pages and the list still
 * exist. Much of the updating is driven by the notifications that controls send when code changes
 * them, so the order of calls matters.
 */
#include "library/launcher/launcher_wizard.h"

#include <commctrl.h>

#include "api/item_creators.h"
#include "base/controls.h"
#include "base/handles.h"
#include "base/item_properties.h"
#include "base/library_file.h"
#include "base/library_list.h"
#include "base/module.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "base/string_table.h"
#include "library/help_topics.h"
#include "library/launcher/launcher_files.h"
#include "library/launcher/launcher_generator.h"
#include "platform/development_services.h"
#include "platform/image_services.h"
#include "platform/system_services.h"
#include "platform/vm_dialogs.h"
#include "platform/vm_drawing.h"
#include "platform/vm_runtime.h"
#include "resources/framework/framework_ids.h"
#include "resources/library/launcher_ids.h"
#include "resources/picture_ids.h"
#include "resources/shared_ids.h"

namespace {

// State images count from 1, with 0 meaning no image. State 1 shows the first picture of the check
// box bitmap and state 2 the second, so the order in the bitmap must match these two.
constexpr UINT kUnchecked = INDEXTOSTATEIMAGEMASK(1);
constexpr UINT kChecked = INDEXTOSTATEIMAGEMASK(2);
constexpr int kPictureWidth = 23;
constexpr int kPictureHeight = 22;
constexpr int kTextLimit = 16;
constexpr int kMicroHelpLimit = 64;
constexpr char kDefaultVersion[] = "1,0,0,1";

// The edits that must all be filled before the first page allows Next.
constexpr int kExecutablePageEdits[] = {IDC_LAUNCHER_TITLE,
                                        IDC_LAUNCHER_EXECUTABLE,
                                        IDC_LAUNCHER_ICON,
                                        IDC_LAUNCHER_PRODUCT_VERSION_TEXT,
                                        IDC_LAUNCHER_PRODUCT_VERSION,
                                        IDC_LAUNCHER_FILE_VERSION_TEXT,
                                        IDC_LAUNCHER_FILE_VERSION};

// Null until WM_INITDIALOG has attached the record, so messages that arrive earlier find none.
LauncherWizardRecord* RecordOf(HWND page) { return static_cast<LauncherWizardRecord*>(vm_DlgGetData(page)); }

void AttachRecord(HWND page, LPARAM lParam) {
  // During WM_INITDIALOG the lParam of a property page is its PROPSHEETPAGE, whose own lParam
  // carries the address of the record.
  vm_DlgSetData(page, reinterpret_cast<void*>(reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam));
}

void SetButtons(HWND page, DWORD buttons) { PropSheet_SetWizButtons(GetParent(page), buttons); }

// The result of a notification goes into DWLP_MSGRESULT, and it counts only if the page procedure
// then returns nonzero.
void Answer(HWND page, LONG_PTR result) { SetWindowLongPtrA(page, DWLP_MSGRESULT, result); }

// Points into the application record itself, not at a copy, and is null when no application is
// current.
char* ApplicationIcon(const IUB_Environment& environment) {
  return environment.currentApplication ? environment.currentApplication->iconFile : nullptr;
}

void SetApplicationIcon(const IUB_Environment& environment, const std::string& path) {
  if (char* icon = ApplicationIcon(environment)) CopyText({icon, MAX_PATH}, path);
}

/// The lines of the project entry that are complete.
std::optional<LauncherProject> ReadProject(IUB_Environment* environment) {
  // None means that the entry could not be read. An entry that was read but has no known lines
  // still gives a project, with nothing set in it.
  const auto text = ReadLauncherProjectEntry(environment);
  return text ? std::optional(ReadLauncherProject(*text, LoadProjectTags())) : std::nullopt;
}

// The executable page.

void UpdateNextButton(HWND page) {
  // Only the presence of text is tested here. Whether the version numbers are well formed is
  // checked on leaving the page.
  const bool complete = std::ranges::all_of(
      kExecutablePageEdits, [&](int id) { return GetWindowTextLengthA(GetDlgItem(page, id)) > 0; });
  SetButtons(page, complete ? PSWIZB_NEXT : 0);
}

void ShowIcon(HWND page, const LauncherWizardRecord& record) {
  const std::string path = ControlText(page, IDC_LAUNCHER_ICON);
  const HICON icon = vm_LoadIcon(record.pool, 0, page, path.c_str(), 0, 0, 0);
  // The control hands back the icon it showed before and does not free it, so the handle takes it
  // over and destroys it at the end of the scope. Without this each change of the path would leak
  // an icon.
  const IconHandle old(reinterpret_cast<HICON>(
      SendDlgItemMessageA(page, IDC_LAUNCHER_ICON_PREVIEW, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0)));
}

void InitExecutablePage(HWND page, LauncherWizardRecord& record) {
  // Kept for the generation, which reads this page's controls when the wizard finishes.
  record.executablePage = page;
  SetControlText(page, IDC_LAUNCHER_TITLE, record.title.value_or(LoadText(IDS_DEFAULT_TITLE)));
  const char* icon = ApplicationIcon(*record.environment);
  // The icon comes from the application record, not from the wizard record; RunLauncherWizard has
  // put a reused project's icon there. Filling the edit raises EN_CHANGE, which loads the preview,
  // so there is no separate call for it.
  SetControlText(page, IDC_LAUNCHER_ICON, icon ? icon : "");
  SetControlText(page, IDC_LAUNCHER_EXECUTABLE, record.executable.value_or(""));
  SetControlText(page, IDC_LAUNCHER_PRODUCT_VERSION_TEXT,
                 record.productVersionText.value_or(kDefaultVersion));
  SetControlText(page, IDC_LAUNCHER_PRODUCT_VERSION, record.productVersion.value_or(kDefaultVersion));
  SetControlText(page, IDC_LAUNCHER_FILE_VERSION_TEXT, record.fileVersionText.value_or(kDefaultVersion));
  SetControlText(page, IDC_LAUNCHER_FILE_VERSION, record.fileVersion.value_or(kDefaultVersion));
  CheckDlgButton(page, IDC_LAUNCHER_VISUAL_STYLE, record.visualStyle ? BST_CHECKED : BST_UNCHECKED);
}

/// False, with the edit corrected and focused, when its number is not in the canonical form.
bool IsVersionValid(HWND page, int id) {
  const std::string text = ControlText(page, id);
  if (IsCanonicalVersion(text)) return true;
  // The text is replaced by what was understood from it, for example "1.5,2" by "1,2,0,0". The
  // user stays on the page to see the change, and since the new text is canonical the next attempt
  // passes.
  SetControlText(page, id, CanonicalVersion(text));
  SetFocus(GetDlgItem(page, id));
  return false;
}

void OnExecutableCommand(HWND page, LauncherWizardRecord& record, int id, int code) {
  // EN_CHANGE comes from typing and also from SetControlText, so the Next button and the preview
  // follow changes made by code as well.
  if (code == EN_CHANGE) {
    UpdateNextButton(page);
    if (id == IDC_LAUNCHER_ICON) ShowIcon(page, record);
  } else if (id == IDC_LAUNCHER_BROWSE_EXECUTABLE && code == BN_CLICKED) {
    const std::string current = ControlText(page, IDC_LAUNCHER_EXECUTABLE);
    if (const auto chosen = ChooseExecutableFile(record.environment, page, current))
      SetControlText(page, IDC_LAUNCHER_EXECUTABLE, *chosen);
  } else if (id == IDC_LAUNCHER_BROWSE_ICON && code == BN_CLICKED) {
    const char* icon = ApplicationIcon(*record.environment);
    if (const auto chosen =
            ChooseIconFile(record.environment, page, IconFileKind::Icon, icon ? icon : "", true)) {
      // The edit raises EN_CHANGE and so reloads the preview. The path is also stored in the
      // application record, where the next visit to the Browse button picks it up as the starting
      // point.
      SetControlText(page, IDC_LAUNCHER_ICON, *chosen);
      SetApplicationIcon(*record.environment, *chosen);
    }
  }
}

bool OnExecutableNotice(HWND page, const NMHDR& notice) {
  switch (notice.code) {
    case PSN_SETACTIVE:
      // The wizard buttons belong to the sheet and not to the page, so each page sets them anew
      // when it becomes active.
      UpdateNextButton(page);
      Answer(page, 0);
      return true;
    case PSN_KILLACTIVE: {
      // The second number is checked only when the first is valid, so the focus stays in the first
      // edit that needs attention.
      const bool valid = IsVersionValid(page, IDC_LAUNCHER_PRODUCT_VERSION) &&
                         IsVersionValid(page, IDC_LAUNCHER_FILE_VERSION);
      // TRUE refuses to leave the page, FALSE allows it.
      Answer(page, valid ? FALSE : TRUE);
      return true;
    }
    case PSN_HELP: sys_ShowHelpTopic(RecordOf(page)->environment, kHelpLauncherPages); return true;
    default: return true;
  }
}

// The objects page.

void SetCommandBox(HWND page, int id, bool checked, bool enabled) {
  CheckDlgButton(page, id, checked ? BST_CHECKED : BST_UNCHECKED);
  EnableControl(page, id, enabled);
}

// An empty list counts as all checked, since no row contradicts it.
bool AreAllChecked(HWND list) {
  for (int row = 0; row < LauncherRowCount(list); ++row)
    if (!IsLauncherRowChecked(list, row)) return false;
  return true;
}

bool IsAnyChecked(HWND list) {
  for (int row = 0; row < LauncherRowCount(list); ++row)
    if (IsLauncherRowChecked(list, row)) return true;
  return false;
}

// Sets both boxes from the whole list: all checked, none checked, or a mixture in which both
// commands are available and neither is marked.
void UpdateCommandBoxes(HWND page, HWND list) {
  if (AreAllChecked(list)) {
    SetCommandBox(page, IDC_LAUNCHER_SELECT_ALL, true, false);
    SetCommandBox(page, IDC_LAUNCHER_DESELECT_ALL, false, true);
  } else if (!IsAnyChecked(list)) {
    SetCommandBox(page, IDC_LAUNCHER_SELECT_ALL, false, true);
    SetCommandBox(page, IDC_LAUNCHER_DESELECT_ALL, true, false);
  } else {
    SetCommandBox(page, IDC_LAUNCHER_SELECT_ALL, false, true);
    SetCommandBox(page, IDC_LAUNCHER_DESELECT_ALL, false, true);
  }
}

bool AppendRow(HWND list, IUB_Item* entry) {
  const Location location = LocationOf(entry);
  // The item is held here until the list has taken the row, so a failed insertion frees it on
  // return.
  auto item = std::make_unique<LaunchItem>(LaunchItem{
      .name = LabelOf(entry),
      .library = location.path(),
      .comment = UB_GetProperty(entry, property::kComment).value_or(""),
      .kind = LaunchKindOf(TypeOf(entry)),
  });
  // The row shows the label property or a substitute text, while the item keeps the result of
  // LabelOf as its name. Later lookups compare that name and not the text on screen.
  std::string label = UB_GetProperty(entry, property::kLabel).value_or(LoadText(IDS_NO_LABEL));
  LVITEMA row{.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE,
              .iItem = ListView_GetItemCount(list),
              .state = kUnchecked,
              .stateMask = LVIS_STATEIMAGEMASK,
              .pszText = label.data(),
              .iImage = UB_GetIntProperty(entry, property::kImageIndex).value_or(0),
              .lParam = reinterpret_cast<LPARAM>(item.get())};
  // The index returned is the row's real place and is used for the second column, because a sorted
  // list may put the row elsewhere than at the end.
  const int index = ListView_InsertItem(list, &row);
  if (index < 0) return false;
  // From here the row owns the item through its lParam, and DestroyObjectsPage deletes it.
  item.release();
  if (const auto comment = UB_GetProperty(entry, property::kComment)) {
    std::string text = *comment;
    ListView_SetItemText(list, index, 1, text.data());
  }
  return true;
}

// Leaves out the kinds that cannot be opened from the launcher's menu here, and labels that
// contain "@1" or "@2" at any position.
bool IsOffered(IUB_Item* entry) {
  const std::string type = TypeOf(entry);
  const std::string label = LabelOf(entry);
  return !EqualsNoCase(type, "Application") && !EqualsNoCase(type, "Project") &&
         !EqualsNoCase(type, "Query") && label.find("@1") == std::string::npos &&
         label.find("@2") == std::string::npos;
}

/// True when at least one row was added and none failed.
bool FillObjects(HWND list, const LauncherWizardRecord& record) {
  const ApplicationRecord* application = record.environment->currentApplication;
  if (!application) return false;
  Location location(kLibraryService, TextOf(application->library));
  location.Set(part::kType, "Library");
  const ItemPtr library = UB_CreateLibraryRootItem(record.environment->services, location);
  if (!library) return false;
  // The library's tree is walked two levels deep: the categories, and the entries in each.
  // Categories marked with kIsDefaultParents are passed over with all they hold.
  for (const ItemPtr& category : ChildrenOf(library.get())) {
    if (UB_GetIntProperty(category.get(), property::kIsDefaultParents).value_or(0) != 0) continue;
    for (const ItemPtr& entry : ChildrenOf(category.get()))
      if (IsOffered(entry.get()) && !AppendRow(list, entry.get())) return false;
  }
  return LauncherRowCount(list) > 0;
}

// Restores the choices of an earlier run on the rows just filled in. Objects that are no longer in
// the library match no row and are skipped, and rows that the project does not name keep their
// state.
void ApplyProject(HWND list, const LauncherProject& project) {
  for (const LaunchObject& object : project.objects) {
    for (int row = 0; row < LauncherRowCount(list); ++row) {
      LaunchItem& item = *LauncherRowItem(list, row);
      // Only forms, reports and pipelines are named by their letter.
      const char letter = LaunchLetter(item.kind);
      // The name alone is not enough, as objects of different kinds may share it: an object
      // "orders" with 'r' checks the report "Orders" but not a form of that name. A row with '?'
      // is refused even if the entry has '?' too.
      if (!EqualsNoCase(item.name, object.name) || letter == '?' || letter != object.letter) continue;
      // An empty picture field means no picture, so it becomes unset. The texts are set even when
      // empty, and AppendItemBlock treats an empty one like a missing one.
      item.picture = object.picture.empty() ? std::nullopt : std::optional(object.picture);
      item.text = object.text;
      item.microhelp = object.microhelp;
      item.hide = object.hide != 0;
      SetLauncherRowChecked(list, row, true);
      break;
    }
  }
}

void InitObjectsPage(HWND page, LauncherWizardRecord& record) {
  const HWND list = GetDlgItem(page, IDC_LAUNCHER_OBJECTS);
  // The toolbar page and the lookups of checked items work on this list through the record, until
  // DestroyObjectsPage clears it.
  record.objects = list;
  const auto images = GetService<IUB_ImageList>(record.environment->services);
  // Without the image service the page stays usable but its list has no columns and no rows.
  if (!images) return UpdateCommandBoxes(page, list);

  const WaitCursor wait;
  HIMAGELIST shared = nullptr;
  // This image list belongs to the service and is only lent to the control, unlike the one for the
  // check boxes below, which the page creates and must destroy.
  images->GetHandle(&shared);
  ListView_SetImageList(list, shared, LVSIL_SMALL);
  // Two images of 16 by 16, for unchecked and checked. Magenta in the bitmap becomes transparent.
  const HIMAGELIST marks = vm_ImageListCreate(16, 16, ILC_MASK, 2, 0);
  if (const GdiObject<HBITMAP> bitmap(LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(IDB_CHECK_BOXES)));
      bitmap)
    vm_ImageListAddMasked(marks, bitmap.get(), RGB(0xFF, 0x00, 0xFF));
  ListView_SetImageList(list, marks, LVSIL_STATE);

  RECT client{};
  GetClientRect(list, &client);
  const std::string name = LoadText(IDS_COLUMN_NAME), comment = LoadText(IDS_COLUMN_COMMENT);
  LVCOLUMNA column{
      .mask = LVCF_TEXT | LVCF_WIDTH, .cx = client.right / 2, .pszText = const_cast<char*>(name.c_str())};
  ListView_InsertColumn(list, 0, &column);
  column.cx = client.right;
  column.pszText = const_cast<char*>(comment.c_str());
  ListView_InsertColumn(list, 1, &column);

  // The rows must exist before the project can be applied to them. If filling fails part way, the
  // rows added so far stay but the project is not applied.
  if (FillObjects(list, record) && record.reuse) {
    if (const auto project = ReadProject(record.environment)) ApplyProject(list, *project);
    if (!IsAnyChecked(list))
      Lib_MessageBoxEx(GetActiveWindow(), IDS_ENVIRONMENT, IDS_SELECT_ONE_OBJECT, nullptr,
                       MB_ICONEXCLAMATION);
  }
  // Comes last, because the boxes summarise the checks that ApplyProject may have set.
  UpdateCommandBoxes(page, list);
}

void OnRowChanged(HWND page, HWND list, const NMLISTVIEW& change) {
  // The list also reports changes of selection and focus. Only a change in the state image bits is
  // a change of the check mark: from 0x1000 to 0x2000 the masked difference is 0x3000, while
  // selecting a row gives 0.
  if (!(change.uChanged & LVIF_STATE) || ((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK) == 0)
    return;
  if ((change.uNewState & LVIS_STATEIMAGEMASK) == kChecked) {
    // This row is now checked, so at least one object is chosen and Next can be offered without
    // looking at the others.
    SetButtons(page, PSWIZB_BACK | PSWIZB_NEXT);
    if (AreAllChecked(list))
      SetCommandBox(page, IDC_LAUNCHER_SELECT_ALL, true, false);
    else
      SetCommandBox(page, IDC_LAUNCHER_DESELECT_ALL, false, true);
  } else if (!IsAnyChecked(list)) {
    // With nothing checked there is nothing to generate, so Next is withdrawn.
    SetButtons(page, PSWIZB_BACK);
    SetCommandBox(page, IDC_LAUNCHER_DESELECT_ALL, true, false);
  } else {
    SetCommandBox(page, IDC_LAUNCHER_SELECT_ALL, false, true);
  }
}

void OnObjectsNotice(HWND page, const NMHDR& notice) {
  const HWND list = GetDlgItem(page, IDC_LAUNCHER_OBJECTS);
  if (notice.hwndFrom == list && notice.code == NM_CLICK) {
    LVHITTESTINFO hit{};
    // The position is taken from the cursor and brought into the list's coordinates for the hit
    // test. Only a click on the state icon toggles the mark; a click on the label merely selects
    // the row.
    GetCursorPos(&hit.pt);
    ScreenToClient(list, &hit.pt);
    if (ListView_HitTest(list, &hit) >= 0 && (hit.flags & LVHT_ONITEMSTATEICON))
      SetLauncherRowChecked(list, hit.iItem, !IsLauncherRowChecked(list, hit.iItem));
  } else if (notice.hwndFrom == list && notice.code == LVN_ITEMCHANGED) {
    OnRowChanged(page, list, reinterpret_cast<const NMLISTVIEW&>(notice));
  } else if (notice.code == PSN_SETACTIVE) {
    // Checks may have been set before the page became active, for instance from a reused project,
    // so the buttons are worked out from the list and not assumed.
    SetButtons(page, IsAnyChecked(list) ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
    Answer(page, 0);
  } else if (notice.code == PSN_HELP) {
    sys_ShowHelpTopic(RecordOf(page)->environment, kHelpLauncherPages);
  }
}

void CheckEveryRow(HWND page, bool checked) {
  const HWND list = GetDlgItem(page, IDC_LAUNCHER_OBJECTS);
  // Each row that changes raises a notification, and OnRowChanged then adjusts the sheet's buttons
  // and the boxes. The boxes are set once more after the loop, so the intermediate states do not
  // remain.
  for (int row = 0; row < LauncherRowCount(list); ++row) SetLauncherRowChecked(list, row, checked);
  SetCommandBox(page, IDC_LAUNCHER_SELECT_ALL, checked, !checked);
  SetCommandBox(page, IDC_LAUNCHER_DESELECT_ALL, !checked, checked);
}

void DestroyObjectsPage(HWND page) {
  const HWND list = GetDlgItem(page, IDC_LAUNCHER_OBJECTS);
  // The items must be deleted while the rows are still there, since the row's lParam is the only
  // owner and the control does not free it.
  for (int row = 0; row < LauncherRowCount(list); ++row) delete LauncherRowItem(list, row);
  ListView_DeleteAllItems(list);
  // The shared images are detached first, because a list view may destroy the image lists that it
  // still holds when it goes.
  ListView_SetImageList(list, nullptr, LVSIL_SMALL);
  // Setting null returns the check box images that InitObjectsPage created, which are destroyed
  // here.
  if (const HIMAGELIST marks = ListView_SetImageList(list, nullptr, LVSIL_STATE)) vm_ImageListDestroy(marks);
  // Afterwards LauncherRowCount gives 0 for the null handle, so a late lookup through the record
  // finds no rows and no deleted items.
  if (LauncherWizardRecord* record = RecordOf(page)) record->objects = nullptr;
}

// The toolbar page.

/// Changes of the edits that the page makes itself are not the user's.
bool isLoadingToolbarPage = false;

// Finds the list row behind the name selected in the list box. The pointer belongs to the row, so
// changes made through it are what the generation sees; it is null when nothing is selected or the
// objects list is gone.
LaunchItem* CurrentItem(HWND page, const LauncherWizardRecord& record) {
  const HWND names = GetDlgItem(page, IDC_LAUNCHER_ITEMS);
  const int selected = static_cast<int>(SendMessageA(names, LB_GETCURSEL, 0, 0));
  if (selected < 0 || !record.objects) return nullptr;
  const std::string name = ListBoxText(names, selected);
  for (int row = 0; row < LauncherRowCount(record.objects); ++row)
    if (LauncherRowItem(record.objects, row)->name == name) return LauncherRowItem(record.objects, row);
  return nullptr;
}

RECT PictureArea(HWND page) {
  RECT area{};
  GetWindowRect(GetDlgItem(page, IDC_LAUNCHER_PICTURE_AREA), &area);
  // Only one point, the upper left corner, is converted from screen to page coordinates. The other
  // corner is not used: the size comes from the picture constants.
  MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&area), 1);
  return {area.left, area.top, area.left + kPictureWidth, area.top + kPictureHeight};
}

void RedrawPicture(HWND page) {
  const RECT area = PictureArea(page);
  // The background is erased as well, so the former picture vanishes when the new choice has none.
  // UpdateWindow paints at once instead of waiting for the queue.
  InvalidateRect(page, &area, TRUE);
  UpdateWindow(page);
}

void ApplyHideRule(HWND page, const LaunchItem* item) {
  // A hidden object gets no menu item and no button, so its texts and picture cannot be edited.
  // Without a current item the controls stay enabled.
  const bool shown = !item || !item->hide;
  for (const int id : {IDC_LAUNCHER_MICROHELP, IDC_LAUNCHER_PICTURE, IDC_LAUNCHER_TEXT})
    EnableControl(page, id, shown);
}

void LoadItem(HWND page, const LauncherWizardRecord& record) {
  // Filling the edits raises EN_CHANGE. While the flag is set OnToolbarCommand ignores it;
  // otherwise merely selecting an item would write into it, turning an unset text into an empty
  // one. The flag is restored when the function returns.
  const ScopedValue loading(isLoadingToolbarPage, true);
  const HWND pictures = GetDlgItem(page, IDC_LAUNCHER_PICTURE);
  const LaunchItem* item = CurrentItem(page, record);
  const bool selected = item && item->picture &&
                        SendMessageA(pictures, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(item->picture->c_str())) != CB_ERR;
  // Used when the item has no picture or its picture is not in the list. OnTextChanged in turn
  // takes an index above 0 to mean that a picture was chosen.
  if (!selected) SendMessageA(pictures, CB_SETCURSEL, 0, 0);
  SetControlText(page, IDC_LAUNCHER_TEXT, item ? item->text.value_or("") : "");
  SetControlText(page, IDC_LAUNCHER_MICROHELP, item ? item->microhelp.value_or("") : "");
  const bool isReport = item && item->kind == LaunchKind::Report;
  // Only reports can be hidden, as in a report that others open but the menu need not show.
  EnableControl(page, IDC_LAUNCHER_HIDE_REPORT, isReport);
  CheckDlgButton(page, IDC_LAUNCHER_HIDE_REPORT, item && item->hide ? BST_CHECKED : BST_UNCHECKED);
  ApplyHideRule(page, item);
  // Setting the selection by message sends no CBN_SELCHANGE, so the picture is redrawn explicitly.
  RedrawPicture(page);
}

void OnPictureChosen(HWND page, const LauncherWizardRecord& record) {
  LaunchItem* item = CurrentItem(page, record);
  const HWND pictures = GetDlgItem(page, IDC_LAUNCHER_PICTURE);
  const int selected = static_cast<int>(SendMessageA(pictures, CB_GETCURSEL, 0, 0));
  // Without a selection the name is empty and the item's picture becomes unset, the same as for
  // the "no picture" entry.
  const std::string name = selected >= 0 ? ComboBoxText(pictures, selected) : "";
  if (item)
    item->picture = selected >= 0 && name != LoadText(IDS_NO_PICTURE) ? std::optional(name) : std::nullopt;
  if (selected >= 0 && name == LoadText(IDS_NO_PICTURE)) {
    // Outside of LoadItem this raises EN_CHANGE, and that clears the item's own texts through
    // OnToolbarCommand. OnTextChanged stops at an empty text, so no picture is chosen again in
    // response.
    SetControlText(page, IDC_LAUNCHER_TEXT, "");
    SetControlText(page, IDC_LAUNCHER_MICROHELP, "");
  }
  RedrawPicture(page);
}

void OnTextChanged(HWND page, const LauncherWizardRecord& record) {
  LaunchItem* item = CurrentItem(page, record);
  if (!item) return;
  item->text = std::string(TrimBlanks(ControlText(page, IDC_LAUNCHER_TEXT)));
  const HWND pictures = GetDlgItem(page, IDC_LAUNCHER_PICTURE);
  // A button text needs a picture, so the first text typed at index 0 selects entry 1, while a
  // choice such as entry 3 is left alone. An empty text selects nothing.
  if (item->text->empty() || SendMessageA(pictures, CB_GETCURSEL, 0, 0) > 0) return;
  SendMessageA(pictures, CB_SETCURSEL, 1, 0);
  // CB_SETCURSEL does not notify the page, so the handler is called directly to store the picture
  // in the item.
  OnPictureChosen(page, record);
}

void OnToolbarCommand(HWND page, LauncherWizardRecord& record, int id, int code) {
  // Tested before the loading flag, because a new selection is what starts the loading.
  if (id == IDC_LAUNCHER_ITEMS && code == LBN_SELCHANGE) return LoadItem(page, record);
  if (isLoadingToolbarPage) return;
  LaunchItem* item = CurrentItem(page, record);
  if (id == IDC_LAUNCHER_HIDE_REPORT && code == BN_CLICKED && item) {
    item->hide = IsDlgButtonChecked(page, IDC_LAUNCHER_HIDE_REPORT) == BST_CHECKED;
    ApplyHideRule(page, item);
  } else if (id == IDC_LAUNCHER_PICTURE && code == CBN_SELCHANGE) {
    OnPictureChosen(page, record);
  } else if (id == IDC_LAUNCHER_TEXT && code == EN_CHANGE) {
    OnTextChanged(page, record);
  } else if (id == IDC_LAUNCHER_MICROHELP && code == EN_CHANGE && item) {
    item->microhelp = std::string(TrimBlanks(ControlText(page, IDC_LAUNCHER_MICROHELP)));
  }
}

void InitToolbarPage(HWND page, LauncherWizardRecord& record) {
  record.toolbarPage = page;
  const HWND pictures = GetDlgItem(page, IDC_LAUNCHER_PICTURE);
  ListToolbarPictures(record.environment->toolbarPictures, pictures, CB_ADDSTRING);
  const std::string none = LoadText(IDS_NO_PICTURE);
  SendMessageA(pictures, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(none.c_str()));
  // The control only marks where the picture goes. It is hidden, and PaintPicture draws on the
  // page itself at its position.
  ShowWindow(GetDlgItem(page, IDC_LAUNCHER_PICTURE_AREA), SW_HIDE);
  // The limits apply to typing. Texts set by code, such as those of a reused project, are not
  // shortened by them.
  SendDlgItemMessageA(page, IDC_LAUNCHER_TEXT, EM_LIMITTEXT, kTextLimit, 0);
  SendDlgItemMessageA(page, IDC_LAUNCHER_MICROHELP, EM_LIMITTEXT, kMicroHelpLimit, 0);
}

void ShowToolbarItems(HWND page, const LauncherWizardRecord& record) {
  const HWND names = GetDlgItem(page, IDC_LAUNCHER_ITEMS);
  // The list box is refilled on each activation, since the user may have gone back and changed the
  // checks. Values already entered survive, because they live in the LaunchItem objects and not in
  // this page.
  SendMessageA(names, LB_RESETCONTENT, 0, 0);
  for (const LaunchItem* item : CheckedLauncherItems(record.objects))
    if (item->kind != LaunchKind::Query)
      SendMessageA(names, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item->name.c_str()));
  SendMessageA(names, LB_SETCURSEL, 0, 0);
  // LB_SETCURSEL sends no LBN_SELCHANGE, so the first item is loaded by hand. With an empty list
  // box there is no current item and the edits are cleared.
  LoadItem(page, record);
}

void PaintPicture(HWND page, const LauncherWizardRecord& record) {
  PAINTSTRUCT paint;
  // BeginPaint and EndPaint run even when there is no picture to draw, since they validate the
  // area; without them WM_PAINT would keep coming.
  const HDC dc = BeginPaint(page, &paint);
  const std::string name(TrimBlanks(ControlText(page, IDC_LAUNCHER_PICTURE)));
  const HWND pictures = GetDlgItem(page, IDC_LAUNCHER_PICTURE);
  const int selected = static_cast<int>(SendMessageA(pictures, CB_GETCURSEL, 0, 0));
  // The selected entry takes precedence, and the control's own text is used only when nothing is
  // selected.
  const std::string chosen(TrimBlanks(selected >= 0 ? ComboBoxText(pictures, selected) : name));
  if (!chosen.empty() && chosen != LoadText(IDS_NO_PICTURE)) {
    const RECT area = PictureArea(page);
    DrawToolbarPicture(record.environment->toolbarPictures, dc, area.left, area.top, chosen.c_str());
  }
  EndPaint(page, &paint);
}

void FinishWizard(HWND page, LauncherWizardRecord& record) {
  const HWND sheet = GetParent(page);
  // Generation starts only after a successful rebuild. Both steps get the sheet as owner, and the
  // pages are still alive because this runs inside PSN_WIZFINISH.
  if (Launcher_Rebuild(record.environment, sheet, false)) Launcher_Generate(record, sheet);
}

/// Runs a page's handlers; the answer is the page procedure's.
template <class Body>
INT_PTR RunPage(HWND page, UINT message, Body body) {
  LauncherWizardRecord* record = RecordOf(page);
  // Messages that arrive before the record is attached are answered with 0, which leaves them to
  // the default handling. The handlers can thus rely on a record.
  const INT_PTR answer = record ? Guarded(INT_PTR{0}, [&] { return body(*record); }) : 0;
  // The hook sees every message, including those without a record, and runs after the handlers.
  vm_DlgMessageHook(page, message);
  return answer;
}

}  // namespace

// A null list counts as empty, so the loops over rows need no test of their own.
int LauncherRowCount(HWND list) { return list ? ListView_GetItemCount(list) : 0; }

bool IsLauncherRowChecked(HWND list, int row) {
  return (ListView_GetItemState(list, row, LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) == kChecked;
}

// Null when the row does not exist. The row keeps the ownership, so callers must not delete the
// result or keep it beyond the page.
LaunchItem* LauncherRowItem(HWND list, int row) {
  LVITEMA item{.mask = LVIF_PARAM, .iItem = row};
  return ListView_GetItem(list, &item) ? reinterpret_cast<LaunchItem*>(item.lParam) : nullptr;
}

// The items come in the order of the rows and are only borrowed; they are valid until
// DestroyObjectsPage runs.
std::vector<const LaunchItem*> CheckedLauncherItems(HWND list) {
  std::vector<const LaunchItem*> items;
  for (int row = 0; row < LauncherRowCount(list); ++row)
    if (IsLauncherRowChecked(list, row)) items.push_back(LauncherRowItem(list, row));
  return items;
}

void SetLauncherRowChecked(HWND list, int row, bool checked) {
  // The mask limits the change to the check mark, so selection and focus stay. A real change
  // reaches OnRowChanged before this call returns.
  ListView_SetItemState(list, row, checked ? kChecked : kUnchecked, LVIS_STATEIMAGEMASK);
}

int Lib_MessageBoxEx(HWND owner, UINT captionId, UINT textId, const char* argument, UINT style) {
  const std::string caption = LoadText(captionId);
  // Three cases: no argument shows the text by its id, an argument with an id is put into that
  // text, and an argument with id 0 is itself the message.
  const std::string text = !argument ? LoadText(textId) : textId ? FormatText(textId, argument) : argument;
  const int button = MessageBoxA(owner, text.c_str(), caption.c_str(), style);
  // Repaints at once what the box had covered, as the caller may go on with long work before
  // messages are handled again.
  if (owner) UpdateWindow(owner);
  return button;
}

bool LibCheckNoPainterOpen(IUB_Environment* environment, UINT verbId) {
  // Only a positive count means that a painter is open. Otherwise the user is told, with the name
  // of the refused action, and the caller must stop.
  if (vm_IsPainterOpen(environment->runtime) <= 0) return true;
  Lib_MessageBoxEx(GetActiveWindow(), IDS_ENVIRONMENT, IDS_PAINTER_IS_OPEN, LoadText(verbId).c_str(),
                   MB_ICONEXCLAMATION);
  return false;
}

std::optional<std::string> ReadLauncherProjectEntry(IUB_Environment* environment) {
  const LibraryFile library(environment->pool, CurrentLibrary(environment));
  // None both when the library cannot be opened and when it has no such entry; callers do not tell
  // the two apart.
  return library ? library.Read(LoadText(IDS_PROJECT_ENTRY)) : std::nullopt;
}

void RunLauncherWizard(IUB_Environment* environment) {
  // The pages keep the address of this object, so it must stay in place until the property sheet
  // has closed.
  LauncherWizardRecord record{.pool = environment->pool, .environment = environment};
  if (const auto project = ReadProject(environment)) {
    const int answer = Lib_MessageBoxEx(GetActiveWindow(), IDS_ENVIRONMENT, IDS_REUSE_PROJECT, nullptr,
                                        MB_YESNOCANCEL | MB_ICONQUESTION);
    // Cancel ends the wizard before it opens. No goes on with the defaults, and since reuse is not
    // set the objects page leaves the saved selection alone.
    if (answer == IDCANCEL) return;
    if (answer == IDYES) {
      record.reuse = TRUE;
      record.executable = project->executable;
      // The icon is kept in the application record and nowhere in the wizard record, so it is
      // changed as soon as the user agrees to the reuse. A project without an icon leaves the
      // current one.
      if (project->icon) SetApplicationIcon(*environment, *project->icon);
      record.title = project->title;
      // An unset style must not overwrite the record's initial value, which is why this is not
      // copied like the optional members.
      if (project->visualStyle) record.visualStyle = *project->visualStyle;
      record.productVersionText = project->productVersionText;
      record.productVersion = project->productVersion;
      record.fileVersionText = project->fileVersionText;
      record.fileVersion = project->fileVersion;
    }
  }

  const auto page = [&](UINT templateId, DLGPROC procedure) {
    PROPSHEETPAGEA sheetPage{
        .dwSize = sizeof sheetPage, .dwFlags = PSP_HASHELP, .hInstance = ModuleInstance()};
    sheetPage.pszTemplate = MAKEINTRESOURCEA(templateId);
    sheetPage.pfnDlgProc = procedure;
    // AttachRecord takes the address from here when the page receives WM_INITDIALOG.
    sheetPage.lParam = reinterpret_cast<LPARAM>(&record);
    return sheetPage;
  };
  const PROPSHEETPAGEA pages[] = {page(IDD_LAUNCHER_EXECUTABLE, KL_RunCreateLauncherDlg),
                                  page(IDD_LAUNCHER_OBJECTS, KL_SelectItemsDlgProc),
                                  page(IDD_LAUNCHER_TOOLBAR, KL_RunLaunchItemDlgProc)};
  PROPSHEETHEADERA sheet{.dwSize = sizeof sheet,
                         .dwFlags = PSH_WIZARD | PSH_HASHELP | PSH_PROPSHEETPAGE,
                         .hwndParent = environment->frameWindow,
                         .hInstance = ModuleInstance()};
  sheet.nPages = std::size(pages);
  sheet.ppsp = pages;
  vm_PropertySheet(&sheet);
  vm_RtReleaseUnused(environment->runtime);
}

INT_PTR CALLBACK KL_RunCreateLauncherDlg(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  // Must come before RunPage, which looks the record up and would otherwise skip the
  // initialisation of the page. The other two procedures follow the same order.
  if (message == WM_INITDIALOG) AttachRecord(page, lParam);
  return RunPage(page, message, [&](LauncherWizardRecord& record) -> INT_PTR {
    switch (message) {
      // Returning 0 from WM_INITDIALOG keeps the system from setting the default focus.
      case WM_INITDIALOG: InitExecutablePage(page, record); return 0;
      case WM_COMMAND: OnExecutableCommand(page, record, LOWORD(wParam), HIWORD(wParam)); return 1;
      case WM_NOTIFY: return OnExecutableNotice(page, *reinterpret_cast<const NMHDR*>(lParam));
      case WM_DESTROY:
        // Setting no icon returns the last one shown. ShowIcon frees only icons that are replaced,
        // so this one is freed here.
        IconHandle(
            reinterpret_cast<HICON>(SendDlgItemMessageA(page, IDC_LAUNCHER_ICON_PREVIEW, STM_SETICON, 0, 0)))
            .reset();
        return 1;
      default: return 0;
    }
  });
}

INT_PTR CALLBACK KL_SelectItemsDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) AttachRecord(page, lParam);
  return RunPage(page, message, [&](LauncherWizardRecord& record) -> INT_PTR {
    switch (message) {
      case WM_INITDIALOG: InitObjectsPage(page, record); return 0;
      case WM_NOTIFY: OnObjectsNotice(page, *reinterpret_cast<const NMHDR*>(lParam)); return 1;
      case WM_COMMAND:
        // The two boxes share one handler: "select all" checks every row and the other clears
        // them.
        if (LOWORD(wParam) == IDC_LAUNCHER_SELECT_ALL || LOWORD(wParam) == IDC_LAUNCHER_DESELECT_ALL)
          CheckEveryRow(page, LOWORD(wParam) == IDC_LAUNCHER_SELECT_ALL);
        return 1;
      case WM_DESTROY: DestroyObjectsPage(page); return 1;
      default: return 0;
    }
  });
}

INT_PTR CALLBACK KL_RunLaunchItemDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) AttachRecord(page, lParam);
  return RunPage(page, message, [&](LauncherWizardRecord& record) -> INT_PTR {
    switch (message) {
      case WM_INITDIALOG: InitToolbarPage(page, record); return 0;
      case WM_COMMAND: OnToolbarCommand(page, record, LOWORD(wParam), HIWORD(wParam)); return 1;
      case WM_PAINT: PaintPicture(page, record); return 1;
      case WM_NOTIFY: {
        const NMHDR& notice = *reinterpret_cast<const NMHDR*>(lParam);
        if (notice.code == PSN_SETACTIVE) {
          // PSN_SETACTIVE is the point where the checks of the previous page are final, so the
          // names are read now and not when the page is created.
          ShowToolbarItems(page, record);
          SetButtons(page, PSWIZB_BACK | PSWIZB_FINISH);
        }
        if (notice.code == PSN_HELP) sys_ShowHelpTopic(record.environment, kHelpLauncherToolbar);
        if (notice.code == PSN_WIZFINISH) FinishWizard(page, record);
        // Zero accepts the activation and also lets the wizard close after Finish, whatever the
        // generation returned.
        Answer(page, 0);
        return 1;
      }
      default: return 0;
    }
  });
}
