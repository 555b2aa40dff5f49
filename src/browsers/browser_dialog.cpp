/*
 * Runs the modeless class browser window, at most one for each environment. `KL_Browser` fills a
 * `BrowserRun` and passes it to the dialog, which owns it from then on; `OnInitDialog` builds the
 * controls, and `BrowseShowContent` decides what the tab area shows for the record's environment.
 * Choosing another target empties the record, loads it again and goes back through
 * `BrowseShowContent`. Closing has a fixed order: WM_CLOSE saves the options, WM_DESTROY takes the
 * parts down, and WM_NCDESTROY deletes the run.
 */
#include "browsers/browser_dialog.h"

#include "base/bitmap_drawing.h"
#include "base/counted_object.h"
#include "base/host_string.h"
#include "base/library_list.h"
#include "base/module.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "base/string_table.h"
#include "browsers/browse_pages.h"
#include "browsers/browser_options.h"
#include "browsers/multi_tree.h"
#include "browsers/object_lists.h"
#include "items/members/object_browser.h"
#include "platform/painter_windows.h"
#include "platform/system_services.h"
#include "platform/vm_dialogs.h"
#include "resources/browsers/browser_ids.h"
#include "resources/picture_ids.h"

namespace {

constexpr int kLeftImageSize = 16;
constexpr int kLeftImageCount = 46;
constexpr int kRightImageWidth = 26;
constexpr int kRightImageHeight = 15;
constexpr int kLegendIconWidth = 26;
constexpr int kLegendRowHeight = 16;
constexpr int kLegendLeft = 32;
constexpr int kGripSize = 16;
/// The system's picture of a size box, OBM_BTSIZE.
constexpr int kSizeBoxBitmap = 32761;
constexpr int kTabGap = 6;
constexpr SIZE kMinimumTrackSize{200, 200};
/// A Windows version whose low byte is this or more has the shell that draws the size grip.
constexpr BYTE kNewShellVersion = 4;
/// The object whose view stands in the tab area for a target that is made of files.
constexpr char kHostedChildObject[] = "w_testchild";

/// Hears the environment for the open browser: a change of workspace lists its targets again, and the
/// browser's own end parts them.
class CUB_BrowseEventSink final : public CountedObject<IUB_BrowserEvents> {
 public:
  // Keeps a reference to the container but only the handle of the dialog. The run is looked up
  // anew at each event, so an event that comes after the dialog's end finds nothing.
  CUB_BrowseEventSink(IUB_ServiceContainer* container, HWND dialog)
      : container_(container), dialog_(dialog) {}

  // The notifier's reference is what keeps the sink alive once `OnInitDialog` has dropped its own.
  void Advise() {
    if (const auto notifier = GetService<IUB_NotifyService>(container_.get())) notifier->Advise(this);
  }

  HRESULT WINAPI OnNotify(Event code, void*, void*) override {
    // Unadvising drops the notifier's reference, which may be the last: keep the sink until this returns.
    const UB_InterfacePtr<IUB_BrowserEvents> self(this);
    if (code == Event::WorkspaceChanged) {
      if (BrowserRun* run = BrowserRunOf(dialog_); run && run->picker)
        run->picker->Init(dialog_, GetDlgItem(dialog_, IDC_BROWSER_TARGET), TRUE);
    } else if (code == Event::ClassBrowserClosed) {
      // The notifier is reached through the container, so the container may be let go only after
      // this.
      if (const auto notifier = GetService<IUB_NotifyService>(container_.get())) notifier->Unadvise(this);
      container_.reset();
    }
    return S_OK;
  }

 private:
  UB_InterfacePtr<IUB_ServiceContainer> container_;
  HWND dialog_;
};

HWND Control(const BrowserRun& run, int id) { return GetDlgItem(run.record.dialog, id); }

// Gives `kNoClass` when there is no current application, when it has no name or when the
// environment has no run time. `KL_Browser` therefore tests for the application first, to tell
// "none" from "not resolved".
TypeId ApplicationTypeOf(const IUB_Environment& environment) {
  const ApplicationRecord* application = environment.currentApplication;
  if (!application || !application->name || !environment.runtime) return kNoClass;
  return FindClassType(environment.runtime, application->library, application->name, kObjectKindApplication);
}

/// Makes the record show the objects of that environment.
void BrowseLoadLibraryList(IUB_Environment* environment, BrowserRecord& record) {
  record.environment = environment;
  record.pool = environment->pool;
  // Classes chosen in another environment mean nothing here. `shownObject` is not touched, so a
  // class that `KL_Browser` was asked to show survives the loading of the default target.
  record.outermostClass = kNoClass;
  record.currentClass = kNoClass;
  record.libraries = ApplicationLibraries(*environment);
  record.applicationType = ApplicationTypeOf(*environment);
}

/// Empties the record for another target; the lists and the hierarchy built for the last one go with it.
void BrowseResetRecord(BrowserRun& run) {
  const HWND dialog = run.record.dialog;
  // Overwritten in place, because `state.record` and the creation parameter of the multi tree hold
  // this record's address. The dialog's handle is the one value carried over.
  run.record = BrowserRecord{};
  run.record.dialog = dialog;
  run.record.pool = run.owner->pool;
  // Otherwise a page would count the last target's hierarchy as its own and not build it again.
  run.state.isHierarchyBuilt = {};
}

/// The chosen target's environment becomes the record's.
void TakeSelectedTarget(BrowserRun& run) {
  if (!run.picker) return;
  UB_InterfacePtr<IUB_WorkspaceTarget> target;
  // With nothing selected the record stays as it is.
  if (run.picker->GetSelectedTarget(target.put()) != S_OK || !target) return;
  IUB_Environment* environment = UB_QueryHostObject(target.get());
  // Recorded even if the target has no environment; in that case the rest of the record is left
  // alone.
  run.record.currentTarget = target;
  if (environment) BrowseLoadLibraryList(environment, run.record);
}

// Tab n of the control is row n of `BrowseTabs()`, counted from 0. An image index of -1 means no
// picture.
void InsertTabs(const BrowserRun& run) {
  int index = 0;
  for (const BrowseTab& tab : BrowseTabs()) {
    std::string text = LoadText(tab.text);
    TCITEMA item{.mask = TCIF_TEXT | TCIF_IMAGE, .pszText = text.data(), .iImage = -1};
    TabCtrl_InsertItem(run.state.tabs, index++, &item);
  }
}

// Each bitmap is a strip that is cut into pictures of the given width, and the strips follow one
// another in the list. If the first is 260 pixels wide at a width of 26, it fills 0 to 9 and the
// second starts at 10. The caller owns the list.
HIMAGELIST MakeImageList(int width, int height, std::initializer_list<UINT> bitmaps) {
  const HIMAGELIST images = ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, 1, 1);
  for (const UINT id : bitmaps)
    if (const HBITMAP bitmap = LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(id))) {
      // Pixels of the background colour become transparent. The list keeps a copy, so the bitmap
      // can be deleted at once.
      ImageList_AddMasked(images, bitmap, kBitmapBackground);
      DeleteObject(bitmap);
    }
  return images;
}

void SetupPanes(BrowserRun& run, const BrowseOptions& options) {
  const HWND left = BrowseLeftPane(run);
  const HWND right = BrowseRightPane(run);
  // A tree view does not destroy its normal image list, so the handles are kept in the state for
  // `OnDestroy`.
  run.state.leftImages = MakeImageList(kLeftImageSize, kLeftImageSize, {IDB_MEMBER_OBJECTS});
  TreeView_SetImageList(left, run.state.leftImages, TVSIL_NORMAL);
  TreeView_SetIndent(left, kLeftImageSize);
  // The categories have to come first, because a category's number is also the index of its
  // picture.
  run.state.rightImages =
      MakeImageList(kRightImageWidth, kRightImageHeight, {IDB_BROWSER_CATEGORIES, IDB_BROWSER_MEMBERS});
  TreeView_SetImageList(right, run.state.rightImages, TVSIL_NORMAL);
  if (const HFONT font = sys_GetDialogFont(run.owner))
    for (const HWND pane : {left, right})
      SendMessageA(pane, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // The check marks of the right pane's menu are where these two settings live while the browser
  // is open: `Layout` and `OnClose` read them back from there.
  SendMessageA(right, PNM_CHECKMENUITEM, ID_BROWSER_SHOW_INHERITED,
               options.showInherited ? MF_CHECKED : MF_UNCHECKED);
  SendMessageA(right, PNM_CHECKMENUITEM, ID_BROWSER_SHOW_LEGEND,
               options.showLegend ? MF_CHECKED : MF_UNCHECKED);
}

void Place(const BrowserRun& run, const BrowseOptions& options) {
  const RECT place = BrowsePlacement(options);
  MoveWindow(run.record.dialog, place.left, place.top, place.right - place.left, place.bottom - place.top,
             TRUE);
}

// Selecting a tab by TabCtrl_SetCurSel sends no notification, so the code that does so calls this
// to have the page filled.
void SendTabChange(const BrowserRun& run) {
  NMHDR header{run.state.tabs, IDC_BROWSER_TABS, static_cast<UINT>(TCN_SELCHANGE)};
  // The sender is blanked, which leaves `BrowseOnNotify` only the notification code to go by.
  header.hwndFrom = nullptr;
  header.idFrom = 0;
  SendMessageA(run.record.dialog, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
}

/// Puts the hosted child over the tab control, where the tabs would be.
void PlaceHostedChild(const BrowserRun& run) {
  if (!run.state.hostedChild) return;
  RECT place{};
  GetWindowRect(run.state.tabs, &place);
  // Converts two points, the upper left and the lower right corner, from screen to dialog
  // coordinates.
  MapWindowPoints(nullptr, run.record.dialog, reinterpret_cast<POINT*>(&place), 2);
  MoveWindow(run.state.hostedChild, place.left, place.top, place.right - place.left, place.bottom - place.top,
             TRUE);
}

void DestroyHostedChild(BrowserRun& run) {
  // The handle is cleared before the window goes, so a `Layout` during the destruction does not
  // move a dying child. A second call does nothing.
  if (const HWND child = std::exchange(run.state.hostedChild, nullptr)) DestroyWindow(child);
}

/// A target made of files has no objects for the tabs: the painter shows the view of its test object in
/// their place. Without a launcher, or when it cannot make the view, the tab area stays empty.
void ShowHostedChild(BrowserRun& run, IUB_ServiceContainer* services) {
  // The keyboard goes on from the target box rather than from a pane that is no longer there.
  const HWND focus = GetFocus();
  if (focus == run.state.tabs || IsChild(run.state.multiTree, focus))
    SendMessageA(run.record.dialog, WM_NEXTDLGCTL,
                 reinterpret_cast<WPARAM>(GetDlgItem(run.record.dialog, IDC_BROWSER_TARGET)), TRUE);
  for (const HWND window : {run.state.tabs, run.state.multiTree}) ShowWindow(window, SW_HIDE);
  // A child that is already there is kept, so going from one target made of files to another does
  // not build the view again.
  if (!run.state.hostedChild)
    if (const auto launcher = GetService<IUB_PainterLauncher>(services)) {
      StringPtr object;
      if (FAILED(vm_StrObjCreate(kHostedChildObject, object.put()))) object.reset();
      HWND child = nullptr;
      // Success alone is not enough: a handle that is no window would otherwise be moved and
      // destroyed later.
      if (SUCCEEDED(launcher->CreateChildView(object.get(), run.record.dialog, &child)) && IsWindow(child))
        run.state.hostedChild = child;
    }
  PlaceHostedChild(run);
}

/// Shows the panes for the record's environment, or tells by disabling them that it has no objects.
void BrowseShowContent(BrowserRun& run) {
  const HWND tabs = run.state.tabs;
  const HWND multiTree = run.state.multiTree;
  IUB_Environment* environment = run.record.environment;
  IUB_ServiceContainer* services = environment ? environment->services : nullptr;
  const auto source = GetService<IUB_ObjectSource>(services);
  // Asked before `IUB_Target`, so a source that offers both interfaces gets the hosted child.
  if (source && Query<IUB_TargetLibraryList>(source)) {
    ShowHostedChild(run, services);
    return;
  }
  // The view belongs to the target that was shown before.
  DestroyHostedChild(run);
  // No usable target: the panes stay visible but disabled, and neither a tab change nor a uses
  // pane is set up.
  if (!source || !Query<IUB_Target>(source)) {
    BringWindowToTop(multiTree);
    for (const HWND window : {tabs, multiTree}) {
      ShowWindow(window, SW_SHOW);
      EnableWindow(window, FALSE);
    }
    return;
  }
  // Multi tree and tab control are overlapping siblings; the tree has to be on top to be seen
  // within the tab's display area.
  BringWindowToTop(multiTree);
  for (const HWND window : {tabs, multiTree}) {
    ShowWindow(window, SW_SHOW);
    EnableWindow(window, TRUE);
  }
  const UINT paste = BrowseCanPaste(run) ? MF_ENABLED : MF_GRAYED;
  for (const HWND pane : {BrowseLeftPane(run), BrowseRightPane(run)})
    SendMessageA(pane, PNM_ENABLEMENUITEM, ID_BROWSER_PASTE, paste);
  // Opens on the tab that fits the requested object, or on the first tab when none was requested.
  TabCtrl_SetCurSel(tabs, run.record.shownObject ? BrowseTabForObject(run.record) : 0);
  if (LOBYTE(LOWORD(GetVersion())) < kNewShellVersion)
    ShowWindow(Control(run, IDC_BROWSER_SIZE_GRIP), SW_HIDE);
  // Made before the tab change is sent, so the page that it fills can already use it. It replaces
  // the one of the previous content.
  run.uses = std::make_unique<UsesPaneState>(BrowseLeftPane(run), run.record.pool, environment,
                                             environment->currentApplication);
  SendTabChange(run);
}

BOOL OnInitDialog(HWND dialog, BrowserRun& run) {
  // The run is tied to the dialog before anything else, since the steps below send messages whose
  // handlers look it up through `BrowserRunOf`.
  run.record.dialog = dialog;
  vm_DlgSetData(dialog, &run);
  run.state.record = &run.record;
  run.state.tabs = GetDlgItem(dialog, IDC_BROWSER_TABS);
  if (run.workspace) {
    const auto container = Fetch(run.workspace, &IUB_Workspace::GetContainer);
    if (MakeTargetPicker(container.get(), run.picker.put()) == S_OK && run.picker)
      run.picker->Init(dialog, GetDlgItem(dialog, IDC_BROWSER_TARGET), TRUE);
    const auto sink = Make<CUB_BrowseEventSink>(container.get(), dialog);
    sink->Advise();
    // Without a default target the record keeps the environment that `KL_Browser` gave it.
    if (Fetch(run.workspace, &IUB_Workspace::GetDefaultTarget)) TakeSelectedTarget(run);
  } else {
    // With no workspace there is nothing to choose from, and `KL_Browser` has already loaded the
    // library list.
    ShowWindow(GetDlgItem(dialog, IDC_BROWSER_TARGET), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, IDC_BROWSER_TARGET_LABEL), SW_HIDE);
  }
  SetBrowserLeftFocus(true);
  InsertTabs(run);
  MultiTree_RegisterClasses(ModuleInstance());
  // Has to exist before `SetupPanes`, which asks it for its two panes. `Layout` gives it its size.
  run.state.multiTree = CreateWindowExA(0, kMultiTreeClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                        0, 0, dialog, nullptr, ModuleInstance(), &run.record);
  const BrowseOptions options = BrowseReadOptions(run.owner);
  SetupPanes(run, options);
  // Sizing the dialog leads to `Layout`, which reads the legend's check mark, so `SetupPanes` has
  // to come first.
  Place(run, options);
  BrowseShowContent(run);
  return TRUE;
}

void Layout(const BrowserRun& run) {
  const HWND dialog = run.record.dialog;
  RECT client{};
  GetClientRect(dialog, &client);
  // Drawing is off while the controls move one by one; at the end it is turned on again and
  // everything is painted once.
  SendMessageA(dialog, WM_SETREDRAW, FALSE, 0);
  const HWND legend = Control(run, IDC_BROWSER_LEGEND);
  const HWND icon = Control(run, IDC_BROWSER_LEGEND_ICON);
  const HWND grip = Control(run, IDC_BROWSER_SIZE_GRIP);
  int tabsBottom = client.bottom;
  const bool showsLegend =
      SendMessageA(BrowseRightPane(run), PNM_GETMENUSTATE, ID_BROWSER_SHOW_LEGEND, MF_CHECKED) != 0;
  for (const HWND window : {legend, icon, grip}) ShowWindow(window, showsLegend ? SW_SHOW : SW_HIDE);
  if (showsLegend) {
    RECT text{};
    GetWindowRect(legend, &text);
    const int height = text.bottom - text.top;
    // The legend's row is as high as its text, but at least as high as the icon. With a client
    // area of 400 by 300 and text 13 high, the row starts at 284 and the tabs end at 278.
    const int y = client.bottom - std::max(height, kLegendRowHeight);
    MoveWindow(icon, 0, y, kLegendIconWidth, kLegendRowHeight, FALSE);
    // The 48 is the 32 pixels to the left of the text plus the 16 of the grip, so the text ends
    // where the grip begins.
    MoveWindow(legend, kLegendLeft, y, client.right - 48, height, FALSE);
    SetWindowPos(grip, nullptr, client.right - kGripSize, client.bottom - kGripSize, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
    tabsBottom = y - kTabGap;
  }
  int top = 0;
  if (run.workspace) {
    RECT tabs{};
    GetWindowRect(run.state.tabs, &tabs);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&tabs), 2);
    // With a workspace the tabs keep their present top, which leaves room for the target box above
    // them. Without one they start at 0 and take over the space of the hidden box.
    top = tabs.top;
  }
  SetWindowPos(run.state.tabs, nullptr, 0, top, client.right, std::max(tabsBottom - top, 0),
               SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  RECT display{};
  GetClientRect(run.state.tabs, &display);
  // Turns the control's area into the part inside its tabs and borders. The result is relative to
  // the tab control, which starts at x = 0, so only `top` has to be added.
  TabCtrl_AdjustRect(run.state.tabs, FALSE, &display);
  OffsetRect(&display, 0, top);
  MoveWindow(run.state.multiTree, display.left, display.top, display.right - display.left,
             display.bottom - display.top, FALSE);
  // The call above sends WM_SIZE only when the size has changed; this one makes the tree arrange
  // its panes in any case.
  SendMessageA(run.state.multiTree, WM_SIZE, 0, 0);
  // Comes after the tab control was moved, because the child takes its place from it. That works
  // with hidden tabs too, since a hidden window still has a position.
  PlaceHostedChild(run);
  SendMessageA(dialog, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(dialog, nullptr, TRUE);
}

BOOL OnDrawItem(BrowserRun& run, const DRAWITEMSTRUCT& draw) {
  switch (draw.CtlID) {
    case IDC_BROWSER_SIZE_GRIP: {
      const HBITMAP grip = LoadBitmapA(nullptr, MAKEINTRESOURCEA(kSizeBoxBitmap));
      const HDC memory = CreateCompatibleDC(draw.hDC);
      const HGDIOBJ previous = SelectObject(memory, grip);
      BITMAP size{};
      GetObjectA(grip, sizeof size, &size);
      BitBlt(draw.hDC, draw.rcItem.left, draw.rcItem.top, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
      SelectObject(memory, previous);
      DeleteDC(memory);
      DeleteObject(grip);
      return TRUE;
    }
    case IDC_BROWSER_LEGEND_ICON: {
      const HWND right = BrowseRightPane(run);
      const HTREEITEM selected = TreeView_GetSelection(right);
      // Cleared before the selection is checked, so that the last picture disappears when nothing
      // is selected.
      FillRect(draw.hDC, &draw.rcItem, GetSysColorBrush(COLOR_BTNFACE));
      if (!selected) return FALSE;
      // A category is shown with picture 0 and not with its own; a member is shown with the
      // picture it has in the tree.
      const int image = BrowseIsCategoryItem(right, selected) ? 0 : BrowseGetItemImage(right, selected);
      ImageList_Draw(run.state.rightImages, image, draw.hDC, 0, 0, ILD_TRANSPARENT);
      return TRUE;
    }
    case IDC_BROWSER_TARGET:
      if (run.picker) run.picker->DrawItem(&draw);
      return FALSE;
    default: return FALSE;
  }
}

void OnTargetChange(BrowserRun& run) {
  // The uses pane was made with the old record's pool and environment, so it has to go before they
  // are replaced.
  run.uses.reset();
  BrowseResetRecord(run);
  TakeSelectedTarget(run);
  BrowseShowContent(run);
}

// Handles the WM_USER that `KL_Browser` sends to an open browser. Null means that no object was
// asked for, and the page stays as it is. The pointer is good only during the call, so the value
// is copied.
void OnShowObject(BrowserRun& run, const TypeId* shown) {
  if (!shown) return;
  run.record.shownObject = *shown;
  TabCtrl_SetCurSel(run.state.tabs, BrowseTabForObject(run.record));
  SendTabChange(run);
}

// Runs only at WM_CLOSE, while the panes still exist to be asked. A window destroyed in another
// way saves no options.
void OnClose(BrowserRun& run) {
  BrowseOptions options{};
  const HWND right = BrowseRightPane(run);
  options.showInherited = SendMessageA(right, PNM_GETMENUSTATE, ID_BROWSER_SHOW_INHERITED, MF_CHECKED) != 0;
  options.showLegend = SendMessageA(right, PNM_GETMENUSTATE, ID_BROWSER_SHOW_LEGEND, MF_CHECKED) != 0;
  BrowseSaveOptions(run.owner, run.record.dialog, options);
}

void OnDestroy(BrowserRun& run) {
  run.uses.reset();
  run.picker.reset();
  run.workspace.reset();
  DestroyHostedChild(run);
  BrowseReleaseOleView(run);
  // The trees go before the image lists that they draw with. The window class can be unregistered
  // only when none of its windows is left.
  DestroyWindow(run.state.multiTree);
  run.state.multiTree = nullptr;
  MultiTree_UnregisterClass(ModuleInstance());
  for (HIMAGELIST* images : {&run.state.leftImages, &run.state.rightImages})
    ImageList_Destroy(std::exchange(*images, nullptr));
  run.record.dialog = nullptr;
  // Cleared before the broadcast, so whoever hears of the closing no longer finds a browser, and
  // the next `KL_Browser` opens a new one.
  run.owner->classBrowser = nullptr;
  Broadcast(BrowseEnvironment(run).services, Event::ClassBrowserClosed);
}

INT_PTR OnMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return OnInitDialog(dialog, *reinterpret_cast<BrowserRun*>(lParam));
  BrowserRun* run = BrowserRunOf(dialog);
  // Messages that arrive before WM_INITDIALOG, or after the run is deleted, find no run.
  if (!run) return FALSE;
  switch (message) {
    case WM_SIZE: Layout(*run); return TRUE;
    case WM_GETMINMAXINFO:
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {kMinimumTrackSize.cx, kMinimumTrackSize.cy};
      return TRUE;
    case WM_DRAWITEM: return OnDrawItem(*run, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_MEASUREITEM:
      if (wParam == IDC_BROWSER_TARGET && run->picker)
        run->picker->MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_BROWSER_TARGET && HIWORD(wParam) == CBN_SELENDOK)
        OnTargetChange(*run);
      else if (HIWORD(wParam) == 0 && lParam == 0)
        BrowseOnCommand(*run, LOWORD(wParam));
      return FALSE;
    case WM_NOTIFY: BrowseOnNotify(*run, *reinterpret_cast<const NMHDR*>(lParam)); return FALSE;
    case WM_KILLFOCUS: BrowseOnPaneFocusLost(*run, reinterpret_cast<HWND>(wParam)); return FALSE;
    case WM_USER: OnShowObject(*run, reinterpret_cast<const TypeId*>(lParam)); return FALSE;
    case WM_CLOSE:
      OnClose(*run);
      // `KL_BrowseDlgProc` leaves WM_CLOSE out, because the window no longer exists by the time it
      // would call the hook. The hook is therefore called here, ahead of the destruction.
      vm_DlgMessageHook(dialog, message);
      DestroyWindow(dialog);
      return FALSE;
    case WM_DESTROY: OnDestroy(*run); return FALSE;
    case WM_NCDESTROY:
      // The dialog's data is emptied before the delete, so a later lookup gives null instead of a
      // dangling pointer.
      vm_DlgSetData(dialog, nullptr);
      delete run;
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

// Gives null for a window that is already destroyed and for a dialog that has no run yet.
BrowserRun* BrowserRunOf(HWND dialog) {
  return IsWindow(dialog) ? static_cast<BrowserRun*>(vm_DlgGetData(dialog)) : nullptr;
}

// The multi tree numbers its panes 1 for left and 2 for right. Once it is destroyed and its handle
// cleared, the answer is null.
HWND BrowseLeftPane(const BrowserRun& run) {
  return reinterpret_cast<HWND>(SendMessageA(run.state.multiTree, MTM_GETPANE, 1, 0));
}

HWND BrowseRightPane(const BrowserRun& run) {
  return reinterpret_cast<HWND>(SendMessageA(run.state.multiTree, MTM_GETPANE, 2, 0));
}

// The handle may outlive its window, hence the IsWindow test; the window itself then decides
// whether it can take a paste.
bool BrowseCanPaste(const BrowserRun& run) {
  const HWND target = BrowseEnvironment(run).pasteTarget;
  return target && IsWindow(target) && SendMessageA(target, kCanPasteMessage, 0, 0) != 0;
}

// True means that a browser is open, either a new one or the existing one brought to the front.
// `shown` may be null and then selects nothing.
BOOL WINAPI KL_Browser(IUB_Environment* environment, const TypeId* shown) {
  if (!environment) return FALSE;
  return Guarded(FALSE, [&]() -> BOOL {
    // Refuses to open when the default target names an application whose class cannot be found. A
    // target with no application at all passes.
    if (const auto workspace = GetService<IUB_Workspace>(environment->services))
      if (const auto target = Fetch(workspace, &IUB_Workspace::GetDefaultTarget))
        if (IUB_Environment* targetEnvironment = UB_QueryHostObject(target.get());
            targetEnvironment && targetEnvironment->currentApplication &&
            !IsClass(ApplicationTypeOf(*targetEnvironment))) {
          sys_MessageBoxRes(targetEnvironment, nullptr, nullptr, MB_ICONHAND, ModuleInstance(),
                            IDS_APPLICATION_UNRESOLVED);
          return FALSE;
        }
    if (const HWND open = environment->classBrowser; open && IsWindow(open)) {
      BringWindowToTop(open);
      // Sent and not posted: `shown` points to the caller's value and has to be read before this
      // returns.
      SendMessageA(open, WM_USER, 0, reinterpret_cast<LPARAM>(shown));
      return TRUE;
    }

    auto run = std::make_unique<BrowserRun>();
    run->owner = environment;
    run->record.environment = environment;
    run->record.pool = environment->pool;
    run->record.isStarted = 1;
    run->workspace = GetService<IUB_Workspace>(environment->services);
    // With a workspace, `OnInitDialog` loads the record from the selected target instead.
    if (!run->workspace) BrowseLoadLibraryList(environment, run->record);
    if (shown) run->record.shownObject = *shown;
    const WaitCursor wait;
    const HWND dialog =
        CreateDialogParamA(ModuleInstance(), MAKEINTRESOURCEA(IDD_CLASS_BROWSER), environment->frameWindow,
                           KL_BrowseDlgProc, reinterpret_cast<LPARAM>(run.get()));
    if (!dialog) return FALSE;
    run.release();  // The window owns it now, and ends it at WM_NCDESTROY.
    environment->classBrowser = dialog;
    return TRUE;
  });
}

// The hook follows the handling of a message, except for WM_CLOSE, where `OnMessage` calls it
// itself. A WM_GETMINMAXINFO that comes before WM_INITDIALOG finds no run, and the hook is skipped
// for it.
INT_PTR CALLBACK KL_BrowseDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const INT_PTR result = Guarded(INT_PTR{FALSE}, [&] { return OnMessage(dialog, message, wParam, lParam); });
  if (message != WM_CLOSE && (message != WM_GETMINMAXINFO || BrowserRunOf(dialog)))
    vm_DlgMessageHook(dialog, message);
  return result;
}
