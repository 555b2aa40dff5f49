#include "base/location.h"

#include <algorithm>

#include "api/item.h"
#include "base/collection.h"
#include "base/host_string.h"

Location::Location(std::string_view service, std::string_view path) {
  Set(part::kService, service);
  if (!path.empty()) Set(part::kPath, path);
}

std::optional<Location> Location::TryParse(std::string_view url) {
  try {
    return Parse(url);
  } catch (const ResultError&) {
    return std::nullopt;
  }
}

Location Location::Parse(std::string_view url) {
  UB_InterfacePtr<IUB_PropertySet> parts;
  Check(vm_UrlParse(UB_MakeString(url).get(), parts.put()));
  UB_InterfacePtr<IEnumUnknown> names;
  Check(parts->EnumNames(names.put()));

  Location location;
  for (const StringPtr& name : Elements<IUB_StringObject>(names)) {
    UB_InterfacePtr<IUnknown> value;
    Check(parts->Get(name.get(), value.put()));
    location.Set(UB_StringText(name.get()), UB_StringText(Query<IUB_StringObject>(value).get()));
  }
  return location;
}

namespace {

template <class Parts>
auto LowerBound(Parts& parts, std::string_view name) {
  return std::ranges::lower_bound(parts, name, NoCaseLess(),
                                  [](const auto& part) -> std::string_view { return part.first; });
}

}  // namespace

std::vector<Location::Part>::const_iterator Location::Find(std::string_view name) const {
  const auto found = LowerBound(parts_, name);
  return found != parts_.end() && !NoCaseLess()(name, found->first) ? found : parts_.end();
}

std::string Location::Get(std::string_view name) const {
  const auto found = Find(name);
  return found == parts_.end() ? std::string() : found->second;
}

std::string Location::path() const { return Get(part::kPath); }

Location& Location::Set(std::string_view name, std::string_view value) {
  auto found = LowerBound(parts_, name);
  if (found != parts_.end() && !NoCaseLess()(name, found->first)) {
    found->second = value;
    return *this;
  }
  if (parts_.size() == parts_.capacity()) {
    const auto at = found - parts_.begin();
    parts_.reserve(parts_.size() + 1);
    found = parts_.begin() + at;
  }
  parts_.emplace(found, std::string(name), std::string(value));
  return *this;
}

Location& Location::Remove(std::string_view name) {
  if (const auto found = Find(name); found != parts_.end()) parts_.erase(found);
  return *this;
}

std::string Location::Url() const {
  UB_InterfacePtr<IUB_PropertySet> parts;
  Check(vm_PropertySetCreate(parts.put()));
  for (const auto& [name, value] : parts_)
    Check(parts->Set(UB_MakeString(name).get(), UB_MakeString(value).get()));

  StringPtr url;
  Check(vm_UrlCompose(parts.get(), url.put()));
  return std::string(UB_StringText(url.get()));
}
