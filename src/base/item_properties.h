#pragma once

// Reading items, actions and browsers through their interfaces. The object may be null throughout.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "api/item.h"
#include "base/collection.h"
#include "base/location.h"

using ItemPtr = UB_InterfacePtr<IUB_Item>;
using ItemCollection = Collection<IUB_Item>;

/// What the module's own items also answer, which spares `LocationOf` composing a text only to parse it, and
/// a reader of their properties the string objects of `IUB_Properties`.
struct LocatedItem : IUnknown {
  static constexpr GUID kIid = MakeGuid("7B1E0B31-52C4-4D6E-9A30-4B574C494239");

  virtual const Location& location() const = 0;
  /// What `IUB_Properties` gives: nothing for a property that the item does not have or could not give.
  virtual std::optional<std::string> PropertyText(std::string_view name) = 0;
  /// The same into `text`, cut to fit, which spares a block for a long text; gives what `text` holds.
  virtual std::optional<std::string_view> WritePropertyText(std::string_view name, std::span<char> text) = 0;
  virtual std::optional<int> PropertyNumber(std::string_view name) = 0;
};

/// Reads several properties of one object, which is asked once whether it is one of the module's own.
class PropertyReader {
 public:
  explicit PropertyReader(IUnknown* object) : object_(object), own_(Query<LocatedItem>(object)) {}

  /// Nothing when the object does not have the property.
  std::optional<std::string> Text(std::string_view name) const;
  /// The same into `text`, cut to fit; gives what `text` holds.
  std::optional<std::string_view> TextIn(std::span<char> text, std::string_view name) const;
  std::optional<int> Number(std::string_view name) const;

 private:
  IUnknown* object_;
  UB_InterfacePtr<LocatedItem> own_;
};

/// Nothing when the object does not have the property.
std::optional<std::string> UB_GetProperty(IUnknown* object, std::string_view name);
/// The same into `text`, cut to fit; gives what `text` holds.
std::optional<std::string_view> UB_GetPropertyIn(std::span<char> text, IUnknown* object,
                                                 std::string_view name);
std::optional<int> UB_GetIntProperty(IUnknown* object, std::string_view name);

HRESULT UB_SetProperty(IUnknown* object, std::string_view name, std::string_view value);
HRESULT UB_SetIntProperty(IUnknown* object, std::string_view name, int value);

/// Copies a property's text into `field` as `CopiedText` does; nothing for none.
inline std::optional<std::string_view> CopiedProperty(std::span<char> field,
                                                      const std::optional<std::string>& text) {
  return text ? std::optional(CopiedText(field, *text)) : std::nullopt;
}

/// Empty when the item does not have it.
std::string LabelOf(IUB_Item* item);
std::string TypeOf(IUB_Item* item);
std::string UrlOf(IUB_Item* item);
/// Without parts when the item has no usable location.
Location LocationOf(IUB_Item* item);

/// True when the item's "Type" is the text of the string id.
bool IsOfType(IUB_Item* item, UINT typeId);
/// The same for the text of a type, which a test of many items reads from the string table once.
bool IsOfType(IUB_Item* item, std::string_view type);

/// None when the item cannot list them.
std::vector<ItemPtr> ChildrenOf(IUB_Item* item);
