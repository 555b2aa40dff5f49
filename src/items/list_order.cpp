#include "items/list_order.h"

#include <windows.h>

void AppendListOrderKey(std::string& keys, std::string_view text) {
  const std::size_t start = keys.size();
  const auto map = [&](std::size_t room) {
    keys.resize(start + room);
    return LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, text.data(),
                        static_cast<int>(text.size()), room ? keys.data() + start : nullptr,
                        static_cast<int>(room));
  };
  // Most keys fit in this room, which spares asking for the size first.
  int size = map(4 * text.size() + 16);
  if (size == 0) size = map(std::max(map(0), 0));
  keys.resize(start + std::max(size, 0));
}

std::string ListOrderKey(std::string_view text) {
  std::string key;
  AppendListOrderKey(key, text);
  return key;
}
