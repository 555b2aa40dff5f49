#include "items/list_order.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr DWORD kKeyFlags = LCMAP_SORTKEY | NORM_IGNORECASE;

/// Appends the system's key of the text to `keys`.
void AppendSystemKey(std::string& keys, std::string_view text) {
  const std::size_t start = keys.size();
  const auto map = [&](std::size_t room) {
    keys.resize(start + room);
    return LCMapStringA(LOCALE_USER_DEFAULT, kKeyFlags, text.data(), static_cast<int>(text.size()),
                        room ? keys.data() + start : nullptr, static_cast<int>(room));
  };
  // Most keys fit in this room, which spares asking for the size first.
  int size = map(4 * text.size() + 16);
  if (size == 0) size = map(std::max(map(0), 0));
  keys.resize(start + std::max(size, 0));
}

/// The keys of the characters that names are mostly made of, where the user's locale makes the key of a text
/// of them by joining the weights of its characters and one ending: there a key is written from this table,
/// byte for byte as the system writes it, without asking the system for it. A locale that joins two of these
/// characters into one (as some join "ch" or "aa") or weighs them otherwise is asked for every key. The table
/// is learnt once for the process.
class CharacterKeys {
 public:
  static const CharacterKeys& OfUserLocale() {
    static const CharacterKeys keys;
    return keys;
  }

  /// False, with `keys` as they were, where the text is empty or holds a character of another kind.
  bool Append(std::string& keys, std::string_view text) const {
    return isUsable_ && !text.empty() && Join(keys, text);
  }

 private:
  /// So long a weight or an ending may be; the system's take a few bytes.
  static constexpr std::size_t kLongestPart = 16;
  static constexpr std::string_view kCharacters =
      "0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

  struct Part {
    std::array<char, kLongestPart> bytes{};
    std::size_t length = 0;

    /// Gives where the next part goes.
    char* WriteAt(char* at) const {
      for (std::size_t index = 0; index < length; ++index) *at++ = bytes[index];
      return at;
    }
    bool Take(std::string_view from) {
      if (from.empty() || from.size() > kLongestPart) return false;
      length = from.copy(bytes.data(), from.size());
      return true;
    }
  };

  CharacterKeys() { isUsable_ = Learn(); }

  /// False, with `keys` as they were, where a character has no weight here. The key is measured first and
  /// written in place, a few bytes a character, which spares a call to copy each weight.
  bool Join(std::string& keys, std::string_view text) const {
    std::size_t length = ending_.length;
    for (const char character : text) {
      const auto code = static_cast<unsigned char>(character);
      if (code >= weights_.size() || !weights_[code].length) return false;
      length += weights_[code].length;
    }
    const std::size_t start = keys.size();
    keys.resize(start + length);
    char* next = keys.data() + start;
    for (const char character : text) next = weights_[static_cast<unsigned char>(character)].WriteAt(next);
    ending_.WriteAt(next);
    return true;
  }

  static std::string SystemKey(std::string_view text) {
    std::string key;
    AppendSystemKey(key, text);
    return key;
  }

  /// Reads the ending that the keys of the single characters share and the weight before it in each, and
  /// holds them to the key of every pair.
  bool Learn() {
    std::string ending = SystemKey(kCharacters.substr(0, 1));
    for (const char character : kCharacters) {
      const std::string key = SystemKey({&character, 1});
      std::size_t shared = 0;
      while (shared < key.size() && shared < ending.size() &&
             key[key.size() - 1 - shared] == ending[ending.size() - 1 - shared])
        ++shared;
      ending.erase(0, ending.size() - shared);
    }
    if (!ending_.Take(ending)) return false;
    for (const char character : kCharacters) {
      const std::string key = SystemKey({&character, 1});
      if (!weights_[static_cast<unsigned char>(character)].Take(
              std::string_view(key).substr(0, key.size() - ending.size())))
        return false;
    }
    std::string joined;
    for (const char first : kCharacters) {
      for (const char second : kCharacters) {
        const char pair[] = {first, second};
        joined.clear();
        if (!Join(joined, {pair, 2}) || joined != SystemKey({pair, 2})) return false;
      }
    }
    return true;
  }

  /// By the characters' codes, which are all ASCII.
  static constexpr std::size_t kAsciiCodes = 128;
  std::array<Part, kAsciiCodes> weights_{};
  Part ending_;
  bool isUsable_ = false;
};

}  // namespace

void AppendListOrderKey(std::string& keys, std::string_view text) {
  if (!CharacterKeys::OfUserLocale().Append(keys, text)) AppendSystemKey(keys, text);
}

std::string ListOrderKey(std::string_view text) {
  std::string key;
  AppendListOrderKey(key, text);
  return key;
}
