#pragma once

#include "api/events.h"
#include "api/painter.h"
#include "base/controls.h"
#include "base/window_object.h"
#include "framework/options/shown_children.h"
#include "framework/view/history.h"
#include "framework/view/item_menu_commands.h"
#include "framework/view/sink_index.h"
#include "framework/view/state_images.h"
#include "platform/workspace.h"

/// What a browser's listeners get with its events: the browser first, then the item or nothing.
HRESULT UB_CreateEventContext(REFIID iid, IUnknown* first, IUnknown* second, void** context);

/// What the tree and the list have in common. A browser is a window of its own around one control, and
/// that window holds a reference to it. Listeners hear its events synchronously and may rebuild or destroy
/// it meanwhile: whatever is used after an event is held across it.
class CUB_BrowserView : public CountedObject<IUB_Browser, IUB_Properties, IUB_BrowserEvents>,
                        public CWndObject {
 public:
  /// The body of the creation functions.
  template <class Browser, class... Arguments>
  static HRESULT CreateBrowser(IUB_ServiceContainer* services, REFIID iid, HWND parent, void** browser,
                               Arguments... arguments) {
    if (browser) *browser = nullptr;
    if (!services || !browser) return E_INVALIDARG;
    return Guarded([&] { *browser = Make<Browser>(services, arguments...)->Start(iid, parent).Detach(); });
  }

  HRESULT WINAPI SetRoot(IUB_Item* item) final;
  HRESULT WINAPI GetRoot(IUB_Item** item) final;
  HRESULT WINAPI GetParentItem(IUB_Item* item, IUB_Item** parent) final;
  HRESULT WINAPI IsExpanded(IUB_Item* item, BOOL* expanded) final;
  HRESULT WINAPI HasVisibleChildren(IUB_Item* item, BOOL* hasChildren) final;
  HRESULT WINAPI RemoveItem(IUB_Item* item) final;
  HRESULT WINAPI Back() final { return Revisit(history_.GetPrevious()); }
  HRESULT WINAPI Forward() final { return Revisit(history_.GetNext()); }
  HRESULT WINAPI Up() override { return E_NOTIMPL; }
  HRESULT WINAPI GetBackItem(BOOL* has, IUB_Item** item) final;
  HRESULT WINAPI GetForwardItem(BOOL* has, IUB_Item** item) final;
  HRESULT WINAPI CanGoUp(BOOL*) override { return E_NOTIMPL; }
  HRESULT WINAPI Resize(int left, int top, int right, int bottom) final;
  HRESULT WINAPI Close() final;
  HRESULT WINAPI Refresh() final;
  HRESULT WINAPI GetSelectedItems(IEnumUnknown** items) final;
  HRESULT WINAPI NavigateTo(IUB_StringObject* url, BOOL expand) final;
  HRESULT WINAPI NavigateToObject(IUB_StringObject* url, BOOL objectIsPath) final;
  HRESULT WINAPI SelectAll() override { return E_NOTIMPL; }
  HRESULT WINAPI HitTest(int x, int y, UINT* flags, IUB_Item** item) final;
  HRESULT WINAPI SetBrowseOptions(IUB_StringObject* options) final;
  HRESULT WINAPI SetDragging(BOOL dragging) final;
  HRESULT WINAPI GetDragging(BOOL* dragging) final { return HandOutValue(dragging_, dragging); }
  HRESULT WINAPI NavigateToItem(IUB_Item* item) final;
  HRESULT WINAPI SetFocus() final;
  HRESULT WINAPI EditItemLabel(IUB_Item* item) final;
  HRESULT WINAPI GetWindow(HWND* window) final { return HandOutValue(hwnd(), window); }
  HRESULT WINAPI GetItemPropertyText(IUB_Item* item, const char* name, char* text) final;
  HRESULT WINAPI GetControlWindow(HWND* control) final { return HandOutValue(control_, control); }
  HRESULT WINAPI NewFolder(IUB_Item* item, BOOL isList, const char* directory) final;
  HRESULT WINAPI SetFileFilter(const char* filter) final;
  HRESULT WINAPI ContainsItem(IUB_Item* item, BOOL* contains) final;
  HRESULT WINAPI SetTargetEnvironment(IUB_Environment* environment) final;
  HRESULT WINAPI GetTargetEnvironment(IUB_Environment** environment) final;

  HRESULT WINAPI GetProperty(IUB_StringObject* name, IUB_StringObject** value) final;
  HRESULT WINAPI SetProperty(IUB_StringObject*, IUB_StringObject*) override { return E_FAIL; }
  HRESULT WINAPI GetIntProperty(IUB_StringObject*, int*) override { return E_FAIL; }
  HRESULT WINAPI SetIntProperty(IUB_StringObject* name, int value) override;

  HRESULT WINAPI OnNotify(Event code, void* a, void* b) final;

  // For the sinks.

  IUB_ServiceContainer* services() const { return services_.get(); }
  const BrowseOptionTables& options() const { return options_; }
  SinkIndex& sinks() { return sinks_; }

  /// Null once the browser is closed.
  HWND control() const { return control_; }
  /// Sends the message to the control; 0 once the browser is closed.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return control_ ? SendMessageA(control_, message, wParam, lParam) : 0;
  }
  LRESULT Send(UINT message, WPARAM wParam, const void* pointer) const {
    return Send(message, wParam, reinterpret_cast<LPARAM>(pointer));
  }

  /// What is to be shown under the item. Also has source control bring its statuses up to date.
  ShownChildren ReadChildren(IUB_Item* item);
  /// The item's label; for a target of the workspace, the name that the workspace shows.
  std::string DisplayLabel(IUB_Item* item) const {
    return DisplayLabel(PropertyReader(item), workspace().get());
  }
  /// The same for a workspace that the caller has asked for already, or none.
  static std::string DisplayLabel(const PropertyReader& item, IUB_Workspace* workspace);
  /// The same for the label of an item that has one.
  static std::string DisplayLabel(const std::string& label, IUB_Workspace* workspace);
  /// The state bits that show the item's state image.
  UINT StateImageBits(IUB_Item* item) { return StateImageBits(PropertyReader(item)); }
  UINT StateImageBits(const PropertyReader& item);
  /// True for a workspace and its targets, whose children are shown in the order that they come in.
  bool KeepsChildOrder(IUB_Item* item) const;

 protected:
  /// What sets the two kinds of control apart.
  struct Traits {
    const char* browserType;
    const char* controlClass;
    DWORD controlStyle;
    UINT setImageList;
    WPARAM itemImages;
    WPARAM stateImages;
    bool skipsFirstStateImage;
    bool filtersFiles;
    UINT menuId;
    Event setRootRequested;
  };

  struct RootMode {
    bool record = true;  ///< In the history.
    bool expand = true;
    bool notify = true;
  };

  struct Hit {
    SinkPtr sink;
    UINT flags;
    bool onItem;  ///< On the label or an image, not just in the line.
  };

  CUB_BrowserView(IUB_ServiceContainer* services, const Traits& traits);

  /// Runs the body of an operation during which a listener may give up the last reference.
  template <class Body>
  HRESULT Run(Body&& body) {
    const UB_InterfacePtr<CUB_BrowserView> self(this);
    return Guarded(body);
  }

  virtual void OnControlCreated() = 0;
  /// The browser is empty when this is called.
  virtual void ShowNewRoot(const ItemPtr& item, RootMode mode) = 0;
  virtual bool RemoveItemNode(CUB_ItemSink& sink) = 0;
  virtual void ClearAll() = 0;
  /// Lists everything anew, and keeps what was open and selected.
  virtual void Rebuild() = 0;
  /// In the order in which they are shown.
  virtual std::vector<ItemPtr> CollectSelectedItems() const = 0;
  /// `point` is in the control's coordinates.
  virtual Hit HitTestPoint(POINT point) const = 0;
  virtual LRESULT OnControlNotify(const NMHDR& header) = 0;

  virtual std::optional<std::string> TextProperty(std::string_view name) const;
  virtual void OnEvent(Event code, void* a, void* b);
  virtual void OnCommand(UINT command);
  virtual void Detach();

  /// What the menu calls an item of the history.
  virtual std::optional<std::string> HistoryName(IUB_Item* item) const;
  virtual void PrepareNavigationMenu(CUB_PopupMenu& menu);
  virtual bool OffersCategories(IUB_Item*) const { return true; }
  /// A drag over the browser has ended, so what it selected meanwhile may be told.
  virtual void OnDraggingEnded() {}

  IUB_Item* rootItem() const { return root_ ? root_->item() : nullptr; }
  /// Empty for the root and for an item that is not shown.
  ItemPtr ParentItemOf(IUB_Item* item) const;
  UB_InterfacePtr<PainterService> painter() const;
  UB_InterfacePtr<IUB_Workspace> workspace() const;

  /// Does nothing for the location that is the root already, unless it is the library list.
  HRESULT ShowRoot(ItemPtr item, RootMode mode);
  /// Shows the item as the root in any case.
  HRESULT ReplaceRoot(ItemPtr item, RootMode mode);
  bool Navigate(const std::string& url, bool expand);
  void UsePainterFont();

  /// False when the event was not sent.
  bool FireEvent(Event code, IUB_Item* item = nullptr);
  /// Fires at the painter's listeners, also while notifications are off.
  bool FireAtListeners(Event code, void* a, void* b = nullptr);

  /// Empty unless the cursor is on an item.
  SinkPtr SinkUnderCursor() const;
  void OnClick(Event code, const SinkPtr& sink);
  /// A restricted library and its entries cannot be opened.
  bool IsRestricted(IUB_Item* item) const;
  /// Selects what is under the cursor and shows the menu. False when there is nothing to do.
  bool OnRightClick(CUB_ItemSink::Scroll scroll);

  /// False to refuse the edit.
  bool OnBeginLabelEdit(const SinkPtr& sink);
  /// `newName` is null when the edit was cancelled.
  void OnEndLabelEdit(const char* newName);
  virtual bool ConfirmRename(const std::string& /*path*/, const std::string& /*newPath*/) { return true; }

  SinkPtr root_;
  bool notificationsEnabled_ = true;
  bool displaysContextMenu_ = false;
  BOOL dragging_ = FALSE;

 private:
  UB_InterfacePtr<IUnknown> Start(REFIID iid, HWND parent);
  /// The window around the control; its size comes with `Resize`.
  bool CreateParentWindow(HWND parent);
  bool CreateControl(HWND parent);
  void Advise();

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) final;
  void OnAttach() final { AddRef(); }
  void OnFinalMessage() final { Release(); }

  HRESULT Revisit(ItemPtr item);
  HRESULT HandOutNeighbour(const ItemPtr& neighbour, BOOL* has, IUB_Item** item) const;
  bool IsWorkspaceView() const;
  SinkPtr OpenFoldersTo(const std::string& url);
  SinkPtr OpenWorkspaceTo(const Location& location, bool objectIsPath);
  SinkPtr FindObject(const Location& location) const;
  void SyncCurrentTarget(IUB_Item* item);

  void OnWorkspaceFileChanged(IUB_Workspace* changed);
  bool IsRootedAtTarget() const;
  void RefreshAllViews();

  void ShowContextMenu(IUB_Item* item);
  void PrepareHistoryEntry(CUB_PopupMenu& menu, UINT command, const ItemPtr& item, UINT prefixId,
                           UINT plainId);
  void BuildActionMenu(CUB_PopupMenu& menu, IUB_Item* item);

  static inline WindowClass parentClass_{"_UBBrowserViewParentClass_", CS_HREDRAW | CS_VREDRAW};

  const Traits& traits_;
  WindowClass::Use classUse_{parentClass_};
  UB_InterfacePtr<IUB_ServiceContainer> services_;
  UB_InterfacePtr<IUB_Notifier> notifier_;
  UB_InterfacePtr<IUB_NotifyService> notifyService_;
  UB_InterfacePtr<IUB_ProviderManager> providerManager_;
  IUB_Environment* targetEnvironment_ = nullptr;

  HWND control_ = nullptr;  ///< Null once the browser is closed.
  ImageListHandle stateImages_;
  SinkIndex sinks_;
  CUB_History history_;
  BrowseOptionTables options_;
  std::optional<std::string> fileFilter_;
  ItemMenuCommands itemMenu_;

  ItemPtr editedItem_;
  bool labelEditAllowed_ = false;
  bool workspaceIsChanging_ = false;
};
