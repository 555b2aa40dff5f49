/*
 * Decides whether a text may name an object. Both checks run the same test and differ only in the
 * alphabet they pass to it, while the exported entry point also writes the trimmed name back into
 * the caller's buffer. A name must pass the length limit, then a test of its characters, and last
 * a comparison with the compiler's reserved words and the data type names.
 */
#include "library/object_names.h"

#include <algorithm>
#include <array>

#include "base/result.h"
#include "base/scope_guards.h"
#include "base/string_table.h"
#include "platform/compiler.h"
#include "resources/library/library_ids.h"

namespace {

enum class NameAlphabet { CodePage, Ascii };

// Expects one whole character, which may be longer than a byte. A first character of one byte must
// be a letter or an underscore, so "d_1" can pass and "1_d" cannot.
bool IsNameCharacter(std::string_view character, bool isFirst, bool allowsAt, NameAlphabet alphabet) {
  const bool isAscii = static_cast<unsigned char>(character[0]) < 0x80;
  if (character.size() > 1) return alphabet == NameAlphabet::CodePage;
  if (isFirst) return character == "_" || IsCharAlphaA(character[0]);
  if (character == "@") return allowsAt;
  if (character.find_first_of("#$%-_") == 0) return true;
  return IsCharAlphaNumericA(character[0]) && (isAscii || alphabet == NameAlphabet::CodePage);
}

// The ids from the first to the last data type must stay consecutive, since the texts are loaded
// by counting up from the first.
constexpr UINT kDataTypeCount = IDS_DATA_TYPE_ANY - IDS_DATA_TYPE_BLOB + 1;

/// Room for a longer text than any name may be, so that a cut one never matches.
using DataTypeName = std::array<char, kMaxObjectNameLength + 2>;

/// Read once from the module's texts, which never change, and held without blocks of the heap: every name
/// that is checked is compared with all of them.
const std::array<DataTypeName, kDataTypeCount>& DataTypeNames() {
  static const auto names = [] {
    std::array<DataTypeName, kDataTypeCount> loaded{};
    for (UINT i = 0; i < kDataTypeCount; ++i) CopyText(loaded[i], LoadText(IDS_DATA_TYPE_BLOB + i));
    return loaded;
  }();
  return names;
}

bool IsDataTypeName(std::string_view name) {
  return std::ranges::any_of(DataTypeNames(),
                             [&](const DataTypeName& type) { return EqualsNoCase(name, type.data()); });
}

bool IsValidName(const IUB_Environment& environment, std::string_view name, bool allowsAt,
                 NameAlphabet alphabet) {
  const std::string trimmed(TrimBlanks(name));
  if (trimmed.empty() || name.size() > kMaxObjectNameLength) return false;
  // Steps by whole characters, so that the second byte of a double-byte one is not judged on its
  // own.
  for (std::size_t at = 0; at < trimmed.size(); at += CharLength(trimmed, at))
    if (!IsNameCharacter(trimmed.substr(at, CharLength(trimmed, at)), at == 0, allowsAt, alphabet))
      return false;
  return !cmp_IsReservedWord(environment.compiler, trimmed.c_str()) && !IsDataTypeName(trimmed);
}

}  // namespace

bool IsValidObjectName(const IUB_Environment& environment, std::string_view name, bool allowsAt) {
  return IsValidName(environment, name, allowsAt, NameAlphabet::CodePage);
}

bool Lib_ValidateNameAscii(const IUB_Environment& environment, std::string_view name, bool allowsAt) {
  return IsValidName(environment, name, allowsAt, NameAlphabet::Ascii);
}

BOOL WINAPI KL_ValidateObjectName(IUB_Environment* environment, char* name, BOOL allowsAt) {
  return Guarded(FALSE, [&] {
    const WaitCursor wait;
    const std::string given(TextOf(name));
    if (given.empty() || given.size() > kMaxObjectNameLength) return false;
    // Trimming only shortens, so the result fits in the old text's size plus its terminator. The
    // check below still gets the untrimmed copy.
    CopyText({name, given.size() + 1}, TrimBlanks(given));
    return IsValidObjectName(*environment, given, allowsAt);
  });
}
