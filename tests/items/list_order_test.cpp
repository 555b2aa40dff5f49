#include "items/list_order.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

std::string SystemKey(const std::string& text) {
  std::string key(4 * text.size() + 16, '\0');
  key.resize(std::max(LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, text.data(),
                                   static_cast<int>(text.size()), key.data(), static_cast<int>(key.size())),
                      0));
  return key;
}

// Names of letters, digits and "_" take their keys from a table of the locale's weights; the others, and
// every name where the locale joins characters, from the system. Either way the key is the system's.
void ExpectTheSystemsKeys() {
  const std::string texts[] = {
      "w_main", "W_MAIN",  "object_0000abcd", "a",   "_", "9lives", "Zz_9", "w_main2", "w_main_", "a-b", "ab",
      "a b",    "caf\xE9", "w_\x93\xFA",      "x.y", "",  "ch",     "aa",   "lj"};
  for (const std::string& text : texts) EXPECT_EQ(ListOrderKey(text), SystemKey(text)) << text;

  std::string keys;
  AppendListOrderKey(keys, "w_a");
  AppendListOrderKey(keys, "w-a");
  EXPECT_EQ(keys, SystemKey("w_a") + SystemKey("w-a"));
}

TEST(ListOrder, KeysAreTheSystemsKeys) { ExpectTheSystemsKeys(); }
TEST(DoubleByteListOrder, KeysAreTheSystemsKeys) { ExpectTheSystemsKeys(); }

}  // namespace
