#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

/// The dialect of "platform/vm_regex.h". Matching takes time in proportion to pattern times text.
class Regex {
 public:
  /// Nothing for a malformed expression.
  static std::optional<Regex> Compile(std::string_view expression);

  bool Matches(std::string_view text) const;

 private:
  /// One byte, or the two of a double-byte character.
  using Character = unsigned;

  struct Atom {
    std::vector<std::pair<Character, Character>> ranges;
    bool isNegated = false;
    bool isOptional = false;
    bool repeats = false;

    bool Accepts(Character character) const;
  };

  static Character TakeCharacter(std::string_view& text);
  static std::optional<Atom> TakeAtom(std::string_view& expression);
  static std::optional<Atom> TakeSet(std::string_view& expression);
  static std::string PlainEnding(const std::vector<Atom>& atoms);

  std::vector<Atom> atoms_;
  std::string ending_;  ///< What every match ends with; it turns most names of a listing away at once.
  bool startsAtStart_ = false;
  bool endsAtEnd_ = false;
};

}  // namespace host
