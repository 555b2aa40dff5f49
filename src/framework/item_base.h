#pragma once

#include <memory>
#include <optional>
#include <string>

#include "api/item.h"
#include "base/counted_object.h"
#include "base/item_properties.h"

using ActionCollection = Collection<IUB_Action>;

inline constexpr int kNoImage = -1;

/// Marks the type of a category that leads upwards.
inline constexpr char kUpwardMark = '^';

/// The root of the item classes. It keeps the interfaces' side of the bargain, so that a derived class
/// works with plain values and reports a failure by throwing. An item never holds its parent: the parent
/// is found again by location.
class CUB_Item : public CountedObject<IUB_Item, IUB_Properties, LocatedItem> {
 public:
  HRESULT WINAPI GetChildren(IEnumUnknown** children) final;
  HRESULT WINAPI GetActions(IEnumUnknown** actions) final;
  HRESULT WINAPI HasChildren(BOOL* hasChildren) final;

  HRESULT WINAPI GetProperty(IUB_StringObject* name, IUB_StringObject** value) final;
  HRESULT WINAPI SetProperty(IUB_StringObject*, IUB_StringObject*) final { return E_NOTIMPL; }
  HRESULT WINAPI GetIntProperty(IUB_StringObject* name, int* value) final;
  HRESULT WINAPI SetIntProperty(IUB_StringObject*, int) final { return E_NOTIMPL; }

  const Location& location() const final;
  std::optional<std::string> PropertyText(std::string_view name) final;
  std::optional<std::string_view> WritePropertyText(std::string_view name, std::span<char> text) final;
  std::optional<int> PropertyNumber(std::string_view name) final;

 protected:
  /// Indexes into the shared image list, and for `state` into the browser's state images.
  struct Images {
    int normal = kNoImage;
    int selected = kNoImage;
    int expanded = kNoImage;
    int state = kNoImage;
  };

  CUB_Item(IUB_ServiceContainer* services, Location location);
  /// An item that is the object `object` in the place that `place` holds, and has the object for its label.
  /// Its location is composed when it is first asked for: the many items of a listing share their place,
  /// and most of them are shown without being asked for it.
  CUB_Item(IUB_ServiceContainer* services, std::shared_ptr<const Location> place, std::string object);

  /// These two fail unless they are overridden.
  virtual void AddChildren(ItemCollection& children);
  virtual void AddActions(ActionCollection& actions);
  virtual bool MayHaveChildren() { return hasChildren_; }

  /// Nothing for a property that the item does not have.
  virtual std::optional<std::string> TextProperty(std::string_view name);
  /// Writes a property that the item can write without a text of its own; nothing for the others, which
  /// `TextProperty` gives.
  virtual std::optional<std::string_view> WriteTextProperty(std::string_view, std::span<char>) { return {}; }
  virtual std::optional<int> IntProperty(std::string_view name);
  /// The text that this class's `TextProperty` gives from what the item keeps: its type, label, size,
  /// attributes and version. Null for another property, or one that the item does not have.
  const std::string* KeptText(std::string_view name) const;

  /// The category that leads to the item at `parentLocation`.
  ItemPtr GetParentsItem() const;
  virtual Location parentLocation() const;

  /// Makes the text of the id the item's "Type" and the "type" of its location.
  void SetTypeLabel(UINT typeId);
  /// The same with the text loaded already, as the items of one listing share it.
  void SetTypeLabel(std::string_view type);
  /// Gives the item its "Type" and leaves its location alone.
  void SetTypeText(std::string_view type) { type_ = type; }

  IUB_ServiceContainer* services() const { return services_.get(); }
  std::string path() const { return location().path(); }
  /// The location of a child that differs from this item in its path alone.
  Location LocationWithPath(std::string_view path) const;
  void SetLocation(Location location);
  const std::string& type() const { return type_; }

  std::string label_ = " ";
  std::string version_ = " ";
  std::optional<std::string> size_;
  std::optional<std::string> attributes_;
  Images images_;
  bool hasChildren_ = false;

 private:
  UB_InterfacePtr<IUB_ServiceContainer> services_;
  mutable Location location_;
  /// Until the location is first asked for, what it is composed from with the label as its object.
  mutable std::shared_ptr<const Location> place_;
  std::string url_;  ///< Composed when it is first asked for.
  std::string type_ = " ";
};

/// An item that a browser gives a node or a row.
using CUB_BasicItem = CUB_Item;

/// A category: it groups children, which a browser shows in its stead. A category whose type holds a "^"
/// leads upwards, and its first child is the parent.
class CUB_ParentsItem : public CUB_Item {
 protected:
  using CUB_Item::CUB_Item;

  std::optional<int> IntProperty(std::string_view name) override;
};

/// The location of what contains the item at `location`.
Location ParentLocation(Location location);
