#pragma once

// String objects stand only at interfaces; behind them text is std::string.

#include <optional>
#include <string>

#include "base/interface_ptr.h"
#include "base/result.h"
#include "platform/vm_objects.h"

using StringPtr = UB_InterfacePtr<IUB_StringObject>;

/// For a terminated text, which needs no copy on the way; null gives the empty text.
inline StringPtr UB_MakeString(const char* text) {
  StringPtr string;
  Check(vm_StrObjCreate(text ? text : "", string.put()));
  return string;
}

inline StringPtr UB_MakeString(const std::string& text) { return UB_MakeString(text.c_str()); }

inline StringPtr UB_MakeString(std::string_view text) { return UB_MakeString(std::string(text)); }

/// Lasts as long as the object; empty for null.
inline std::string_view UB_StringText(IUB_StringObject* string) {
  const char* text = nullptr;
  return string && SUCCEEDED(string->GetText(&text)) && text ? text : "";
}

/// Nothing for an empty holder.
inline std::optional<std::string> OptionalText(const StringPtr& string) {
  if (!string) return std::nullopt;
  return std::string(UB_StringText(string.get()));
}

/// The text that a getter gives, as in `FetchText(target, &IUB_Target::GetLibraryList)`; empty for none.
template <class Pointer, class Owner>
std::string FetchText(const Pointer& object, HRESULT (WINAPI Owner::*getter)(IUB_StringObject**)) {
  return OptionalText(Fetch(object, getter)).value_or("");
}

inline HRESULT HandOutText(std::string_view text, IUB_StringObject** out) {
  return Guarded([&] { return UB_MakeString(text).HandOut(out); });
}
