#include "items/list_order.h"

#include <windows.h>

std::string ListOrderKey(std::string_view text) {
  const auto map = [text](char* key, std::size_t size) {
    return LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, text.data(),
                        static_cast<int>(text.size()), key, static_cast<int>(size));
  };
  // Most keys fit here, which spares asking for the size first.
  char shortKey[256];
  if (const int size = map(shortKey, sizeof shortKey); size > 0) return std::string(shortKey, size);
  std::string key;
  key.resize(map(nullptr, 0));
  key.resize(map(key.data(), key.size()));
  return key;
}
