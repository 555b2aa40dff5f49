#include "base/location.h"

#include <cstdint>
#include <cstring>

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

using Length = std::uint32_t;

/// The field that starts at `at`, which then stands after it.
std::string_view ReadField(std::string_view text, std::size_t& at) {
  Length length = 0;
  std::memcpy(&length, text.data() + at, sizeof length);
  at += sizeof length;
  const std::string_view field = text.substr(at, length);
  at += length;
  return field;
}

void AppendField(std::string& text, std::string_view field) {
  const auto length = static_cast<Length>(field.size());
  text.append(reinterpret_cast<const char*>(&length), sizeof length).append(field);
}

}  // namespace

template <class Visit>
void Location::ForEachPart(Visit visit) const {
  for (std::size_t at = 0; at < parts_.size();) {
    const std::size_t start = at;
    const std::string_view name = ReadField(parts_, at);
    const std::string_view value = ReadField(parts_, at);
    if (!visit(Slot{start, at, name, value})) return;
  }
}

Location::Slot Location::Find(std::string_view name) const {
  Slot found{parts_.size(), parts_.size()};
  ForEachPart([&](const Slot& part) {
    const int order = CompareNoCase(part.name, name);
    if (order < 0) return true;
    found = order == 0 ? part : Slot{part.start, part.start};
    return false;
  });
  return found;
}

bool Location::Has(std::string_view name) const { return Find(name).value.has_value(); }

std::string Location::Get(std::string_view name) const { return std::string(View(name)); }

std::string_view Location::View(std::string_view name) const { return Find(name).value.value_or(""); }

std::string Location::path() const { return Get(part::kPath); }

Location& Location::Set(std::string_view name, std::string_view value) {
  *this = With(name, value);
  return *this;
}

Location Location::With(std::string_view name, std::string_view value) const {
  const Slot found = Find(name);
  // A part that is there keeps the spelling of its name.
  const std::string_view kept = found.value ? found.name : name;
  std::string parts;
  parts.reserve(parts_.size() - (found.end - found.start) + 2 * sizeof(Length) + kept.size() + value.size());
  parts.append(parts_, 0, found.start);
  AppendField(parts, kept);
  AppendField(parts, value);
  parts.append(parts_, found.end);
  Location location;
  location.parts_ = std::move(parts);
  return location;
}

Location& Location::Remove(std::string_view name) {
  if (const Slot found = Find(name); found.value) parts_.erase(found.start, found.end - found.start);
  return *this;
}

std::string Location::Url() const {
  UB_InterfacePtr<IUB_PropertySet> parts;
  Check(vm_PropertySetCreate(parts.put()));
  ForEachPart([&](const Slot& part) {
    Check(parts->Set(UB_MakeString(part.name).get(), UB_MakeString(*part.value).get()));
    return true;
  });

  StringPtr url;
  Check(vm_UrlCompose(parts.get(), url.put()));
  return std::string(UB_StringText(url.get()));
}
