#include "base/location.h"

#include <cstdint>
#include <cstring>
#include <functional>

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
  const auto isInParts = [&](std::string_view text) {
    return !text.empty() && std::less_equal<>()(parts_.data(), text.data()) &&
           std::less<>()(text.data(), parts_.data() + parts_.size());
  };
  // A text of the location itself would move under the change.
  if (isInParts(name) || isInParts(value)) return *this = With(name, value);

  const Slot found = Find(name);
  const auto length = static_cast<Length>(value.size());
  if (found.value) {
    // The part keeps the spelling of its name: only its value changes, in place.
    const std::size_t valueStart = found.end - found.value->size();
    parts_.replace(valueStart, found.value->size(), value);
    std::memcpy(parts_.data() + valueStart - sizeof length, &length, sizeof length);
    return *this;
  }
  const auto nameLength = static_cast<Length>(name.size());
  parts_.insert(found.start, 2 * sizeof(Length) + name.size() + value.size(), '\0');
  char* field = parts_.data() + found.start;
  std::memcpy(field, &nameLength, sizeof nameLength);
  std::memcpy(field += sizeof nameLength, name.data(), name.size());
  std::memcpy(field += name.size(), &length, sizeof length);
  std::memcpy(field + sizeof length, value.data(), value.size());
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

std::string Location::Url() const { return Composer().Url(*this); }

Location::Composer::Composer() = default;

Location::Composer::~Composer() = default;

std::string Location::Composer::Url(const Location& location) {
  return std::string(UB_StringText(UrlObject(location).get()));
}

StringPtr Location::Composer::UrlObject(const Location& location) {
  try {
    if (!parts_) Check(vm_PropertySetCreate(parts_.put()));
    Update(location);
  } catch (...) {
    // What the set holds is not known now: the next location starts from a new one.
    parts_.reset();
    composed_ = {};
    throw;
  }
  StringPtr url;
  Check(vm_UrlCompose(parts_.get(), url.put()));
  return url;
}

void Location::Composer::Update(const Location& location) {
  /// The parts of a location in the order of their names, one at a time.
  struct Reader {
    std::string_view text;
    std::size_t at = 0;
    std::string_view name;
    std::string_view value;

    bool Next() {
      if (at >= text.size()) return false;
      name = ReadField(text, at);
      value = ReadField(text, at);
      return true;
    }
  };
  const auto set = [&](const Reader& part) {
    Check(parts_->Set(UB_MakeString(part.name).get(), UB_MakeString(part.value).get()));
  };
  const auto remove = [&](const Reader& part) { Check(parts_->Remove(UB_MakeString(part.name).get())); };

  Reader before{composed_.parts_};
  Reader after{location.parts_};
  bool hasBefore = before.Next();
  bool hasAfter = after.Next();
  while (hasBefore || hasAfter) {
    const int order = !hasBefore ? 1 : !hasAfter ? -1 : CompareNoCase(before.name, after.name);
    if (order < 0) {
      remove(before);
    } else if (order > 0) {
      set(after);
    } else if (before.name != after.name) {
      // The set keeps the spelling of a name that it holds.
      remove(before);
      set(after);
    } else if (before.value != after.value) {
      set(after);
    }
    if (order <= 0) hasBefore = before.Next();
    if (order >= 0) hasAfter = after.Next();
  }
  composed_.parts_ = location.parts_;
}
