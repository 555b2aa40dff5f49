/*
 * Runs a modal dialog that lists the objects a source-control operation may touch and returns the
 * ones the user left checked. OnInitDialog finds the provider session, and FillList turns the
 * selection into checked or unchecked rows by the operation's offer rules. Each row carries a raw
 * pointer to a record that the dialog owns, so later steps read item and status back from the list
 * box. Each handler that changes a check or the comment ends in UpdateOk, which decides whether OK
 * is enabled. OnOk gathers the choice, which the caller takes once DoModal has returned IDOK.
 */
#include "painter/commands/scc/command_dialog.h"

#include <memory>

#include "api/item_creators.h"
#include "base/controls.h"
#include "base/dialog_object.h"
#include "base/host_string.h"
#include "base/messages.h"
#include "base/scc_access.h"
#include "base/scope_guards.h"
#include "base/string_table.h"
#include "base/text.h"
#include "library/source_control_log.h"
#include "painter/commands/scc/object_listing.h"
#include "platform/vm_dialogs.h"
#include "resources/scc/command_ids.h"
#include "resources/shared_ids.h"
#include "scc/manager.h"
#include "scc/operations/name_array.h"
#include "scc/provider/provider.h"
#include "scc/provider/quirks.h"

namespace {

constexpr int kLogDetail = 3;

struct OperationRow {
  SccDialogOperation operation;
  UINT captionId;
  LONG commentCapability;  ///< 0 when the operation takes no comment.
};

// Each operation given to the dialog needs a row here, because RowOf dereferences what it finds
// without testing for the end.
constexpr OperationRow kOperations[] = {
    {SccDialogOperation::Get, IDS_SCC_CAPTION_GET, 0},
    {SccDialogOperation::Checkout, IDS_SCC_CAPTION_CHECK_OUT, kSccCapCheckoutComment},
    {SccDialogOperation::Checkin, IDS_SCC_CAPTION_CHECK_IN, kSccCapCheckinComment},
    {SccDialogOperation::Uncheckout, IDS_SCC_CAPTION_UNDO, 0},
    {SccDialogOperation::Add, IDS_SCC_CAPTION_ADD, kSccCapAddComment},
    {SccDialogOperation::Remove, IDS_SCC_CAPTION_REMOVE, kSccCapRemoveComment},
    {SccDialogOperation::History, IDS_SCC_CAPTION_HISTORY, 0},
    {SccDialogOperation::RefreshStatus, IDS_REFRESH_STATUS, 0},
};

const OperationRow& RowOf(SccDialogOperation operation) {
  return *std::ranges::find(kOperations, operation, &OperationRow::operation);
}

struct ListedItem {
  ItemPtr item;
  SccStatus status;
};

class SrcOptDlg final : public CLibDialogBase {
 public:
  // The settings are read once, here; without a manager the comment, log and Perforce fields keep
  // their defaults. The pane and the selection are held by reference and must outlive the dialog.
  SrcOptDlg(const CUB_View& pane, IUB_ServiceContainer* workspace, const std::vector<ItemPtr>& selection,
            SccDialogOperation operation)
      : CLibDialogBase(pane.painter().environment(), IDD_SCC_COMMAND),
        pane_(pane),
        workspace_(workspace),
        selection_(selection),
        operation_(operation),
        sourceControl_(SourceControlOf(workspace)),
        operations_(Scc_GetOperations(workspace)) {
    if (const auto settings = Scc_GetManager(workspace)) {
      checkinComments_ = FetchValue(settings, &ISccSettings::GetCheckinComments);
      logLevel_ = FetchValue(settings, &ISccSettings::GetLogLevel);
      isPerforce_ = EqualsNoCase(FetchText(settings, &ISccSettings::GetProvider), kPerforceProvider);
    }
    caseSensitive_ = FetchValue(sourceControl_, &ISccSourceControl::IsCaseSensitive);
    multiCheckout_ = FetchValue(sourceControl_, &ISccSourceControl::IsMultiCheckout);
  }

  // Moves the result out, so it is meant for a single call after DoModal has ended with IDOK.
  SccDialogChoice TakeChoice() { return std::move(choice_); }

 private:
  INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_INITDIALOG: return OnInitDialog();
      case WM_COMMAND: OnCommand(HIWORD(wParam), LOWORD(wParam)); return TRUE;
      case WM_DRAWITEM: return SendMessageA(list_, WM_DRAWITEM, wParam, lParam);
      // Zero ranks the two items as equal, so the dialog imposes no order of its own on the list.
      case WM_COMPAREITEM: return 0;
      case WM_SIZE: LayOut(); return TRUE;
      case WM_GETMINMAXINFO: return KeepMinimumSize(*reinterpret_cast<MINMAXINFO*>(lParam));
    }
    return FALSE;
  }

  BOOL OnInitDialog() {
    PlaceWindow();
    const WaitCursor wait;
    ShowStatus(&environment(), IDS_SCC_BUILDING_LIST);
    list_ = GetDlgItem(hwnd(), IDC_SCC_FILES);
    // Taken before HideComment, which lowers the bottom edge; the result is the smallest size the
    // user can drag to.
    GetWindowRect(hwnd(), &initialSize_);
    const SccStateBlock* block = FetchValue(sourceControl_, &ISccSourceControl::GetStateBlock);
    // Without a session the list stays empty, and UpdateOk then leaves OK disabled.
    if (block && block->session) {
      SetWindowTextA(hwnd(), LoadText(RowOf(operation_).captionId).c_str());
      const auto manager = CSccManager::Of(sourceControl_.get());
      const auto provider = manager ? manager->provider() : nullptr;
      const LONG capability = RowOf(operation_).commentCapability;
      // A capability of 0 ends the test at once, so the provider is asked only about operations
      // that can take a comment.
      commentShown_ = capability && provider && provider->Has(static_cast<SccCapability>(capability));
      FillList();
      SccCommand command{};
      EnableControl(hwnd(), IDC_SCC_ADVANCED,
                    ToSccCommand(operation_, &command) && Scc_HasAdvancedOptions(block->session, command));
    } else {
      EnableControl(hwnd(), IDC_SCC_ADVANCED, false);
    }
    LabelSelectAll();
    if (!commentShown_) HideComment();
    UpdateOk();
    ShowWindow(GetDlgItem(hwnd(), IDC_SCC_SORT_CHECKED), SW_HIDE);
    // Comes after commentShown_ is settled, because the layout reserves room at the bottom only
    // for a visible comment.
    LayOut();
    ResetStatus(&environment());
    return TRUE;
  }

  void FillList() {
    ObjectListing listing(pane_, workspace_.get(), operation_);
    for (const ItemPtr& item : selection_) listing.AddSelected(item.get());
    // What an addition or a removal left half done differs from its object list.
    if (operation_ == SccDialogOperation::Add || operation_ == SccDialogOperation::Remove)
      listing.MarkListedEntries();
    // Asked after all items are added and marked, since the loop below pairs statuses[i] with
    // found[i].
    std::vector<SccStatus> statuses = listing.QueryStatuses(operations_.get());
    const OfferContext base{.isPerforce = isPerforce_, .multiCheckout = multiCheckout_};
    const auto& found = listing.objects();
    for (std::size_t i = 0; i < found.size(); ++i) {
      OfferContext context = base;
      context.isEntry = found[i].isEntry;
      context.fromObjectList = found[i].fromObjectList;
      context.listed = found[i].listed;
      context.listKnown = found[i].listKnown;
      // A status refresh is offered without regard to the present status, so its rules and rows
      // get 0.
      const SccStatus status = operation_ == SccDialogOperation::RefreshStatus ? 0 : statuses[i];
      const Offer offer = OfferFor(operation_, status, context);
      if (offer != Offer::No) AddItem(found[i].text, found[i].item, offer == Offer::Checked, status);
    }
  }

  void AddItem(const std::string& key, const ItemPtr& item, bool checked, SccStatus status) {
    std::string shown = key;
    if (caseSensitive_ && sourceControl_) {
      char real[MAX_PATH + 1] = "";
      // The key stays as the shown text when the lookup fails or hands back an empty name.
      if (SUCCEEDED(sourceControl_->GetCaseSensitiveFileName(key.c_str(), real)) && *real) shown = real;
    }
    const LRESULT index = SendPointer(list_, LB_ADDSTRING, 0, shown.c_str());
    // A negative index is the list box's error answer; leaving here keeps items_ free of records
    // that have no row.
    if (index < 0) return;
    // Each record has its own allocation, so the pointer stored in the row stays valid when the
    // vector grows.
    items_.push_back(std::make_unique<ListedItem>(ListedItem{item, status}));
    SendMessageA(list_, LB_SETITEMDATA, index, reinterpret_cast<LPARAM>(items_.back().get()));
    SendMessageA(list_, CLM_SETCHECK, index, checked);
    if (logLevel_ > kLogDetail) WriteLog(LogLevel::Trace, PaneAction::Skip, "AddItem: " + key);
    if (!checked) allSelected_ = false;
  }

  // Gives null where the list box reports an error, as for a caret index that names no row.
  ListedItem* ItemAt(int index) const {
    const LRESULT data = SendMessageA(list_, LB_GETITEMDATA, index, 0);
    return data == LB_ERR ? nullptr : reinterpret_cast<ListedItem*>(data);
  }

  int Count() const { return static_cast<int>(SendMessageA(list_, LB_GETCOUNT, 0, 0)); }

  bool IsOverwriteOfMine(const ListedItem* item) const {
    // An invalid status is ruled out before its bits are read, as it carries no flags to trust.
    return operation_ == SccDialogOperation::Get && item && item->status != kSccInvalid &&
           (item->status & kSccOutByUser);
  }

  /// Asks once whether the user's own check-outs may be overwritten.
  bool MayOverwrite() {
    if (askPending_) {
      askPending_ = false;
      // Any answer but Yes is a refusal, and No is the default button. The answer then holds for
      // every later row while the dialog is open.
      overwriteAllowed_ =
          ShowMessage(&environment(), hwnd(), LoadText(IDS_SCC_CAPTION_GET),
                      MB_YESNO | MB_ICONSTOP | MB_DEFBUTTON2, IDS_SCC_OVERWRITE_MINE) == IDYES;
    }
    return overwriteAllowed_;
  }

  void SelectAll(bool state) {
    for (int i = 0; i < Count(); ++i) {
      // A refused row keeps the check it had. With three files, one of them checked out by the
      // user, answering No checks the other two, and the button still changes to its deselect
      // text.
      if (state && IsOverwriteOfMine(ItemAt(i)) && !MayOverwrite()) continue;
      SendMessageA(list_, CLM_SETCHECK, i, state);
    }
    allSelected_ = state;
    LabelSelectAll();
    UpdateOk();
  }

  void OnToggle() {
    const int index = static_cast<int>(SendMessageA(list_, LB_GETCARETINDEX, 0, 0));
    // The row's check has already changed when this runs, so a refusal has to take it back.
    // Unchecking a row asks nothing.
    if (SendMessageA(list_, CLM_GETCHECK, index, 0) && IsOverwriteOfMine(ItemAt(index)) && !MayOverwrite())
      SendMessageA(list_, CLM_SETCHECK, index, FALSE);
    UpdateOk();
  }

  /// OK waits for a file to be checked, and for a comment where the settings ask for one at check-in.
  void UpdateOk() const {
    bool anyChecked = false;
    for (int i = 0; i < Count() && !anyChecked; ++i)
      anyChecked = SendMessageA(list_, CLM_GETCHECK, i, 0) != 0;
    // The requirement lapses when the comment box is hidden; otherwise a provider without check-in
    // comments would leave OK disabled for good.
    const bool needsComment = commentShown_ && checkinComments_ && operation_ == SccDialogOperation::Checkin;
    EnableControl(hwnd(), IDOK,
                  anyChecked && !(needsComment && ControlText(hwnd(), IDC_SCC_COMMENT).empty()));
  }

  void LabelSelectAll() {
    // The label names what the next press will do, not the present state.
    SetControlText(hwnd(), IDC_SCC_SELECT_ALL,
                   LoadText(allSelected_ ? IDS_SCC_DESELECT_ALL : IDS_SCC_SELECT_ALL));
  }

  void OnCommand(UINT code, UINT id) {
    switch (id) {
      case IDOK: OnOk(); break;
      case IDCANCEL: EndDialog(hwnd(), IDCANCEL); break;
      case IDC_SCC_SELECT_ALL: SelectAll(!allSelected_); break;
      case IDC_SCC_ADVANCED: OnAdvanced(); break;
      case IDC_SCC_FILES:
        if (code == LBN_SELCHANGE) OnToggle();
        break;
      case IDC_SCC_COMMENT:
        if (code == EN_CHANGE) UpdateOk();
        break;
    }
  }

  void OnOk() {
    // Declining the warning returns without EndDialog, so the dialog stays open with its checks
    // intact.
    if (operation_ == SccDialogOperation::Remove &&
        ShowMessage(&environment(), hwnd(), LoadText(IDS_SCC_CAPTION_REMOVE),
                    MB_YESNO | MB_ICONSTOP | MB_DEFBUTTON2, IDS_SCC_REMOVE_WARNING) != IDYES)
      return;
    choice_.chosen.clear();
    if (commentShown_) {
      const std::string comment = ControlText(hwnd(), IDC_SCC_COMMENT);
      // An empty box leaves the comment unset, so the caller can tell no comment from a given one.
      if (!comment.empty()) choice_.comment = comment;
    }
    for (int i = 0; i < Count(); ++i)
      if (SendMessageA(list_, CLM_GETCHECK, i, 0))
        if (const ListedItem* listed = ItemAt(i); listed && listed->item)
          choice_.chosen.push_back(listed->item);
    EndDialog(hwnd(), IDOK);
  }

  void OnAdvanced() {
    const SccStateBlock* block = FetchValue(sourceControl_, &ISccSourceControl::GetStateBlock);
    SccCommand command{};
    if (!block || !block->session || !ToSccCommand(operation_, &command)) return;
    // The provider works on a copy that starts from the options chosen earlier; these are replaced
    // only when the call reports success.
    void* options = choice_.options;
    if (Scc_ShowAdvancedOptions(block->session, command, &options)) choice_.options = options;
  }

  void HideComment() {
    const HWND label = GetDlgItem(hwnd(), IDC_SCC_COMMENT_LABEL);
    ShowWindow(GetDlgItem(hwnd(), IDC_SCC_COMMENT), SW_HIDE);
    ShowWindow(label, SW_HIDE);
    RECT window{}, labelBounds{};
    GetWindowRect(hwnd(), &window);
    GetWindowRect(label, &labelBounds);
    // Lowered before the window shrinks, because resizing can ask for the minimum size. With the
    // window's top at 100 and the label's at 400, the bottom becomes 398 and the height 298.
    initialSize_.bottom = labelBounds.top - 2;
    MoveWindow(hwnd(), window.left, window.top, window.right - window.left, labelBounds.top - 2 - window.top,
               TRUE);
  }

  BOOL KeepMinimumSize(MINMAXINFO& limits) const {
    limits.ptMinTrackSize = {initialSize_.right - initialSize_.left, initialSize_.bottom - initialSize_.top};
    return FALSE;
  }

  RECT ClientBounds(int id) const {
    const HWND control = GetDlgItem(hwnd(), id);
    RECT bounds{};
    GetWindowRect(control, &bounds);
    // A RECT is passed as two points, which turns both corners from screen into client
    // coordinates.
    MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
  }

  void Place(int id, int x, int y, int width, int height) const {
    // Redrawing is held back for each control; LayOut invalidates the whole window once at the
    // end.
    SetWindowPos(GetDlgItem(hwnd(), id), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOREDRAW);
  }

  /// The buttons keep to the right edge; the list takes what is left, and the comment the bottom.
  void LayOut() {
    // WM_SIZE can arrive before WM_INITDIALOG has set list_, when there is nothing to arrange yet.
    if (!list_) return;
    RECT client{};
    GetClientRect(hwnd(), &client);
    const RECT ok = ClientBounds(IDOK);
    const RECT listBounds = ClientBounds(IDC_SCC_FILES);
    const int margin = listBounds.left;
    const int buttonWidth = ok.right - ok.left;
    // With a client width of 400, a margin of 10 and buttons 80 wide, x is 310 and the list gets
    // 290, which leaves a gap of 10 between them.
    const int x = client.right - margin - buttonWidth;
    for (const int id : {IDOK, IDCANCEL, IDC_SCC_SELECT_ALL, IDC_SCC_ADVANCED}) {
      const RECT button = ClientBounds(id);
      Place(id, x, button.top, buttonWidth, ok.bottom - ok.top);
    }
    const int width = x - margin - margin;
    // Worked upwards from the bottom edge: with a client height of 300, a margin of 10, an edit 40
    // high and a label 12 high, the edit starts at 250, the label at 235, and the list ends at
    // 225.
    int bottom = client.bottom - margin;
    if (commentShown_) {
      const RECT edit = ClientBounds(IDC_SCC_COMMENT);
      const RECT label = ClientBounds(IDC_SCC_COMMENT_LABEL);
      const int editTop = bottom - (edit.bottom - edit.top);
      Place(IDC_SCC_COMMENT, edit.left, editTop, width, edit.bottom - edit.top);
      const int labelTop = editTop - 3 - (label.bottom - label.top);
      Place(IDC_SCC_COMMENT_LABEL, label.left, labelTop, label.right - label.left, label.bottom - label.top);
      bottom = labelTop - margin;
    }
    Place(IDC_SCC_FILES, listBounds.left, listBounds.top, width,
          std::max(0, static_cast<int>(bottom - listBounds.top)));
    InvalidateRect(hwnd(), nullptr, TRUE);
  }

  const CUB_View& pane_;
  UB_InterfacePtr<IUB_ServiceContainer> workspace_;
  const std::vector<ItemPtr>& selection_;
  const SccDialogOperation operation_;
  UB_InterfacePtr<ISccSourceControl> sourceControl_;
  UB_InterfacePtr<ISccOperations> operations_;
  bool checkinComments_ = false;
  int logLevel_ = 0;
  bool isPerforce_ = false;
  bool caseSensitive_ = false;
  bool multiCheckout_ = false;
  bool commentShown_ = false;
  // Falls to false with the first row added unchecked; after that only SelectAll changes it, not
  // the toggling of single rows.
  bool allSelected_ = true;
  bool overwriteAllowed_ = true;
  bool askPending_ = true;
  HWND list_ = nullptr;
  RECT initialSize_{};
  // Owns the records that the rows point to, so it must not be cleared while the list still shows
  // them.
  std::vector<std::unique_ptr<ListedItem>> items_;
  SccDialogChoice choice_;
};

}  // namespace

std::optional<SccDialogChoice> Scc_RunCommandDialog(const CUB_View& pane, IUB_ServiceContainer* workspace,
                                                    const std::vector<ItemPtr>& selection,
                                                    SccDialogOperation operation) {
  // Tested before the dialog is built, since its constructor already queries the source control.
  if (!SourceControlOf(workspace)) return std::nullopt;
  SrcOptDlg dialog(pane, workspace, selection, operation);
  // Any result but IDOK drops the whole choice, including options already set through the Advanced
  // button.
  if (dialog.DoModal() != IDOK) return std::nullopt;
  return dialog.TakeChoice();
}
