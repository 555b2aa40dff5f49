#include "base/item_properties.h"

#include "base/host_string.h"
#include "base/string_table.h"

std::optional<std::string> PropertyReader::Text(std::string_view name) const {
  if (own_) return own_->PropertyText(name);
  const auto properties = Query<IUB_Properties>(object_);
  StringPtr value;
  if (!properties || FAILED(properties->GetProperty(UB_MakeString(name).get(), value.put())))
    return std::nullopt;
  return OptionalText(value);
}

std::optional<std::string_view> PropertyReader::TextIn(std::span<char> text, std::string_view name) const {
  if (own_) return own_->WritePropertyText(name, text);
  return CopiedProperty(text, Text(name));
}

std::optional<int> PropertyReader::Number(std::string_view name) const {
  if (own_) return own_->PropertyNumber(name);
  const auto properties = Query<IUB_Properties>(object_);
  int value = 0;
  if (!properties || FAILED(properties->GetIntProperty(UB_MakeString(name).get(), &value)))
    return std::nullopt;
  return value;
}

std::optional<std::string> UB_GetProperty(IUnknown* object, std::string_view name) {
  return PropertyReader(object).Text(name);
}

std::optional<std::string_view> UB_GetPropertyIn(std::span<char> text, IUnknown* object,
                                                 std::string_view name) {
  return PropertyReader(object).TextIn(text, name);
}

std::optional<int> UB_GetIntProperty(IUnknown* object, std::string_view name) {
  return PropertyReader(object).Number(name);
}

HRESULT UB_SetProperty(IUnknown* object, std::string_view name, std::string_view value) {
  const auto properties = Query<IUB_Properties>(object);
  return properties ? properties->SetProperty(UB_MakeString(name).get(), UB_MakeString(value).get())
                    : E_NOINTERFACE;
}

HRESULT UB_SetIntProperty(IUnknown* object, std::string_view name, int value) {
  const auto properties = Query<IUB_Properties>(object);
  return properties ? properties->SetIntProperty(UB_MakeString(name).get(), value) : E_NOINTERFACE;
}

std::string LabelOf(IUB_Item* item) { return UB_GetProperty(item, property::kLabel).value_or(""); }

std::string TypeOf(IUB_Item* item) { return UB_GetProperty(item, property::kType).value_or(""); }

std::string UrlOf(IUB_Item* item) { return UB_GetProperty(item, property::kUrl).value_or(""); }

Location LocationOf(IUB_Item* item) {
  if (const auto located = Query<LocatedItem>(item)) return located->location();
  return Location::TryParse(UrlOf(item)).value_or(Location());
}

bool IsOfType(IUB_Item* item, UINT typeId) { return IsOfType(item, LoadText(typeId)); }

bool IsOfType(IUB_Item* item, std::string_view type) { return EqualsNoCase(TypeOf(item), type); }

std::vector<ItemPtr> ChildrenOf(IUB_Item* item) {
  return Elements<IUB_Item>(Fetch(item, &IUB_Item::GetChildren));
}
