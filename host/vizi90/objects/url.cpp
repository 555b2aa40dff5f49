// A location is written service://host/path?name=value&name=value, with the names in lower case and in
// alphabetical order. A byte that would mean something here, or in the texts that embed locations, is %XX.

#include <algorithm>
#include <charconv>

#include "base/collection.h"
#include "base/host_string.h"
#include "base/text.h"

namespace host {
namespace {

constexpr std::string_view kAfterService = "://";
constexpr std::string_view kService = "service";
constexpr std::string_view kHost = "host";
constexpr std::string_view kPath = "path";

bool IsReserved(char byte) {
  constexpr std::string_view kReserved = "%/?&=[]{},\"";
  return static_cast<unsigned char>(byte) < ' ' || kReserved.find(byte) != kNotFound;
}

/// Double-byte characters are escaped whole, because a second byte may look like a reserved character.
void AppendEscaped(std::string& url, std::string_view text) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  while (!text.empty()) {
    const std::string_view character = text.substr(0, CharLength(text, 0));
    text.remove_prefix(character.size());
    if (character.size() == 1 && !IsReserved(character[0]))
      url += character[0];
    else
      for (const unsigned char byte : character) url.append({'%', kDigits[byte >> 4], kDigits[byte & 15]});
  }
}

/// A "%" that two hexadecimal digits do not follow stands for itself.
std::string Unescaped(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (const char *next = text.data(), *end = next + text.size(); next != end;) {
    unsigned char byte = 0;
    const bool isEscape = *next == '%' && end - next >= 3 &&
                          std::from_chars(next + 1, next + 3, byte, 16).ptr == next + 3 && byte;
    plain += isEscape ? static_cast<char>(byte) : *next;
    next += isEscape ? 3 : 1;
  }
  return plain;
}

/// What stands before the first separator and what follows it.
std::pair<std::string_view, std::string_view> Cut(std::string_view text, char separator) {
  const std::size_t at = text.find(separator);
  return {text.substr(0, at), at == kNotFound ? std::string_view() : text.substr(at + 1)};
}

UB_InterfacePtr<IUB_PropertySet> Parse(std::string_view url) {
  const std::size_t serviceLength = url.find(kAfterService);
  if (serviceLength == 0 || serviceLength == kNotFound) throw ResultError(MK_E_SYNTAX);
  const auto [address, query] = Cut(url.substr(serviceLength + kAfterService.size()), '?');
  const auto [hostName, path] = Cut(address, '/');

  UB_InterfacePtr<IUB_PropertySet> parts;
  Check(vm_PropertySetCreate(parts.put()));
  const auto set = [&](std::string_view name, std::string_view value) {
    Check(parts->Set(UB_MakeString(Unescaped(name)).get(), UB_MakeString(Unescaped(value)).get()));
  };
  for (const std::string_view field : Split(query, '&')) {
    const auto [name, value] = Cut(field, '=');
    set(name, value);
  }
  set(kService, url.substr(0, serviceLength));
  if (!hostName.empty()) set(kHost, hostName);
  if (!path.empty()) set(kPath, path);
  return parts;
}

std::string Compose(IUB_PropertySet& parts) {
  std::string service, hostName, path, query;
  UB_InterfacePtr<IEnumUnknown> names;
  Check(parts.EnumNames(names.put()));
  for (const StringPtr& key : Elements<IUB_StringObject>(names)) {
    UB_InterfacePtr<IUnknown> object;
    Check(parts.Get(key.get(), object.put()));
    const StringPtr value = Query<IUB_StringObject>(object);
    if (!value) throw ResultError(E_INVALIDARG);

    const std::string name = ToLower(UB_StringText(key.get()));
    std::string& field = name == kService ? service : name == kHost ? hostName : name == kPath ? path : query;
    if (&field == &query) {
      query += query.empty() ? '?' : '&';
      AppendEscaped(query, name);
      query += '=';
    }
    AppendEscaped(field, UB_StringText(value.get()));
  }
  if (service.empty()) throw ResultError(E_INVALIDARG);
  return service.append(kAfterService)
      .append(hostName)
      .append(path.empty() ? "" : "/")
      .append(path)
      .append(query);
}

}  // namespace
}  // namespace host

KW_SIBLING_EXPORT HRESULT WINAPI vm_UrlParse(IUB_StringObject* url, IUB_PropertySet** parts) {
  if (parts) *parts = nullptr;
  return Guarded([&] { return host::Parse(UB_StringText(url)).HandOut(parts); });
}

KW_SIBLING_EXPORT HRESULT WINAPI vm_UrlCompose(IUB_PropertySet* parts, IUB_StringObject** url) {
  if (url) *url = nullptr;
  return parts ? Guarded([&] { return vm_StrObjCreate(host::Compose(*parts).c_str(), url); }) : E_INVALIDARG;
}
