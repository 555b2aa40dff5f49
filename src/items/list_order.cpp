#include "items/list_order.h"

#include <windows.h>

std::string ListOrderKey(std::string_view text) {
  const auto map = [text](std::string& key) {
    return LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, text.data(),
                        static_cast<int>(text.size()), key.data(), static_cast<int>(key.size()));
  };
  std::string key;
  key.resize(map(key));
  key.resize(map(key));
  return key;
}
