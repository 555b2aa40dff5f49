#pragma once

#include "base/host_string.h"
#include "platform/settings_key.h"

using KeyPtr = UB_InterfacePtr<IUB_SettingsKey>;

/// Nothing for an absent value or an empty holder.
inline std::optional<std::string> ReadKeyText(const KeyPtr& key, std::string_view name) {
  StringPtr value;
  if (!key || FAILED(key->GetValue(UB_MakeString(name).get(), value.put()))) return std::nullopt;
  return OptionalText(value);
}

inline bool WriteKeyText(const KeyPtr& key, std::string_view name, std::string_view text) {
  return SUCCEEDED(key->SetValue(UB_MakeString(name).get(), UB_MakeString(text).get()));
}
