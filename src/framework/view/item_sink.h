#pragma once

#include "base/counted_object.h"
#include "base/item_properties.h"
#include "platform/notifications.h"

class CUB_ItemSink;
using SinkPtr = UB_InterfacePtr<CUB_ItemSink>;

/// An item as one browser shows it: a node or a row. A listener can rebuild the browser inside almost any
/// call, so sinks are counted, and one that has lost its node or row does nothing.
class CUB_ItemSink : public CountedObject<IUB_ItemSink> {
 public:
  enum class Scroll { No, IntoView };

  IUB_Item* item() const { return item_.get(); }
  std::string url() const { return UrlOf(item()); }
  /// Null for the root.
  CUB_ItemSink* GetParentSink() const { return parent_.get(); }
  bool IsShown() const { return shown_; }

  /// False when there is nothing to select.
  virtual bool Select(Scroll scroll) = 0;
  /// Shows the children, unless they have been read before. True when this call has dealt with them.
  virtual bool Expand() = 0;
  virtual bool IsExpanded() const = 0;
  /// Sees to it that the children are visible.
  virtual void Open() { Expand(); }
  virtual void EditLabel() = 0;

  /// The browser calls this when the node or row is gone.
  virtual void Withdraw() { shown_ = false; }

  HRESULT WINAPI OnItemChanged() override { return S_OK; }

 protected:
  CUB_ItemSink(ItemPtr item, CUB_ItemSink* parent) : item_(std::move(item)), parent_(parent) {}

 private:
  friend class SinkIndex;  // Which gives a sink the item of a new listing.

  ItemPtr item_;
  SinkPtr parent_;
  bool shown_ = true;
};

/// The sink that a control carries as the data of a node or a row.
template <class Sink>
UB_InterfacePtr<Sink> SinkFromData(LPARAM data) {
  return reinterpret_cast<Sink*>(data);
}
