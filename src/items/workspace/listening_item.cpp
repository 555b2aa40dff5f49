/*
 * Connects a workspace or target item to the environment's notifier. Events arrive at a small
 * sink, which passes them on while the item lives, and the item sends its own questions to the
 * browsers through the same notifier. Subscribing happens in the constructor; it ends when the
 * browser that shows the item closes, or in the destructor.
 */
#include "items/workspace/listening_item.h"

#include "api/browser.h"
#include "base/services.h"
#include "framework/item_kinds.h"

/// The notifier holds this in the item's stead, which would otherwise never end.
class ListeningItem::Sink final : public CountedObject<IUB_BrowserEvents> {
 public:
  explicit Sink(ListeningItem* item) : item_(item) {}

  // From here on events are still answered with S_OK but reach nobody.
  void Disconnect() { item_ = nullptr; }

  HRESULT WINAPI OnNotify(Event event, void* a, void* b) override {
    // Holds a counted reference for the length of the call, because a handler may make the browser
    // release the item.
    if (const UB_InterfacePtr<ListeningItem> item = item_) Guarded([&] { item->OnNotify(event, a, b); });
    return S_OK;
  }

 private:
  ListeningItem* item_;
};

ListeningItem::ListeningItem(IUB_ServiceContainer* services, Location location, UINT typeId,
                             ItemPlacement placement)
    : DiskFileItem(services, std::move(location), typeId), placement_(placement), sink_(Make<Sink>(this)) {
  // A detached item never gets a notifier, so `Fire` does nothing and `FindRoot` comes back empty.
  if (!isDetached()) notifier_ = GetService<IUB_NotifyService>(services);
  if (notifier_) notifier_->Advise(sink_.get());
}

ListeningItem::~ListeningItem() {
  // Comes before unsubscribing, so that an event arriving meanwhile can't take a reference to an
  // item that is already being destroyed.
  sink_->Disconnect();
  StopListening();
}

HRESULT ListeningItem::QueryInterface(REFIID iid, void** object) {
  // The events interface is the sink's, so whoever asks for it here counts references on the sink
  // and doesn't keep the item alive.
  return iid == IUB_BrowserEvents::kIid ? sink_->QueryInterface(iid, object)
                                        : DiskFileItem::QueryInterface(iid, object);
}

void ListeningItem::Fire(Event event, void* a, void* b) const {
  // The local copy keeps the notifier alive if a handler makes this item stop listening during the
  // call.
  if (const auto notifier = notifier_) notifier->Fire(nullptr, event, a, b);
}

ItemPtr ListeningItem::FindRoot() {
  IUB_Item* root = nullptr;
  // The query carries the address of `root`, which stays null when no browser answers.
  RootQuery query{this, &root};
  BOOL answered = FALSE;
  Fire(Event::FindRootOfItem, &query, &answered);
  return root;
}

bool ListeningItem::IsShownInWorkspace() { return UB_IsWorkspaceItem(FindRoot().get()); }

void ListeningItem::OnNotify(Event event, void* a, void* b) {
  if (event != Event::BrowserClosing) return OnEvent(event, b);
  auto* browser = static_cast<IUB_Browser*>(a);
  BOOL isShown = FALSE;
  // The closing of some other browser leaves the subscription in place.
  if (browser && SUCCEEDED(browser->ContainsItem(this, &isShown)) && isShown) StopListening();
}

void ListeningItem::StopListening() {
  // Empties the member first, so the destructor's call finds nothing to do after a browser has
  // closed.
  if (const auto notifier = std::exchange(notifier_, {})) notifier->Unadvise(sink_.get());
}
