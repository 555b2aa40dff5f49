#include "host/vizi90/text/regex.h"

#include <algorithm>
#include <climits>

#include "base/result.h"
#include "base/text.h"
#include "platform/vm_regex.h"

namespace host {
namespace {

bool Consume(std::string_view& text, char symbol) {
  if (!text.starts_with(symbol)) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

Regex::Character Regex::TakeCharacter(std::string_view& text) {
  const std::size_t length = CharLength(text, 0);
  Character character = 0;
  for (const unsigned char byte : text.substr(0, length)) character = character << 8 | byte;
  text.remove_prefix(length);
  return character;
}

std::optional<Regex::Atom> Regex::TakeSet(std::string_view& expression) {
  Atom set{.isNegated = Consume(expression, '^')};
  do {
    if (expression.empty()) return std::nullopt;
    const Character first = TakeCharacter(expression);
    const bool isRange = expression.size() > 1 && expression[1] != ']' && Consume(expression, '-');
    set.ranges.emplace_back(first, isRange ? TakeCharacter(expression) : first);
  } while (!Consume(expression, ']'));
  return set;
}

std::optional<Regex::Atom> Regex::TakeAtom(std::string_view& expression) {
  if (Consume(expression, '.')) return Atom{.isNegated = true};
  if (Consume(expression, '[')) return TakeSet(expression);
  const bool isEscaped = Consume(expression, '\\');
  if (expression.empty() || (!isEscaped && expression.find_first_of("*+?") == 0)) return std::nullopt;
  const Character character = TakeCharacter(expression);
  return Atom{{{character, character}}};
}

std::string Regex::PlainEnding(const std::vector<Atom>& atoms) {
  std::string ending;
  for (const Atom& atom : atoms) {
    const bool isPlain = !atom.isNegated && !atom.isOptional && !atom.repeats && atom.ranges.size() == 1 &&
                         atom.ranges[0].first == atom.ranges[0].second && atom.ranges[0].first <= UCHAR_MAX;
    ending = isPlain ? ending + static_cast<char>(atom.ranges[0].first) : "";
  }
  return ending;
}

std::optional<Regex> Regex::Compile(std::string_view expression) {
  const std::string folded = ToLower(expression);
  std::string_view rest = folded;
  Regex regex;
  regex.startsAtStart_ = Consume(rest, '^');
  while (!rest.empty() && rest != "$") {
    auto atom = TakeAtom(rest);
    if (!atom) return std::nullopt;
    if (Consume(rest, '*'))
      atom->isOptional = atom->repeats = true;
    else if (Consume(rest, '+'))
      atom->repeats = true;
    else if (Consume(rest, '?'))
      atom->isOptional = true;
    regex.atoms_.push_back(std::move(*atom));
  }
  regex.endsAtEnd_ = !rest.empty();
  if (regex.endsAtEnd_) regex.ending_ = PlainEnding(regex.atoms_);
  return regex;
}

bool Regex::Atom::Accepts(Character character) const {
  for (const auto& [first, last] : ranges)
    if (character >= first && character <= last) return !isNegated;
  return isNegated;
}

bool Regex::Matches(std::string_view text) const {
  if (!EndsWithNoCase(text, ending_)) return false;
  const std::string folded = ToLower(text);
  std::string_view rest = folded;

  // reached[n]: the first n atoms can match the text up to here.
  std::string reached(atoms_.size() + 1, false);
  for (reached[0] = true;; reached[0] = !startsAtStart_) {
    for (std::size_t i = 0; i < atoms_.size(); ++i) reached[i + 1] |= reached[i] && atoms_[i].isOptional;
    if (rest.empty() || (reached.back() && !endsAtEnd_)) return reached.back();

    const Character character = TakeCharacter(rest);
    for (std::size_t i = atoms_.size(); i-- > 0;)
      reached[i + 1] = (reached[i] || (reached[i + 1] && atoms_[i].repeats)) && atoms_[i].Accepts(character);
  }
}

}  // namespace host

// The compiled form is the expression itself, once it is known to be sound.

KW_SIBLING_EXPORT int WINAPI vm_RegexCompile(char* compiled, const char* expression, int length) {
  return Guarded(-1, [&] {
    const std::string_view text(expression, length);
    return host::Regex::Compile(text) && CopyText({compiled, text.size() + 1}, text) ? 0 : -1;
  });
}

KW_SIBLING_EXPORT BOOL WINAPI vm_RegexMatch(const char* text, const char* compiled) {
  return Guarded(FALSE, [&] {
    const auto regex = host::Regex::Compile(TextOf(compiled));
    return regex && regex->Matches(TextOf(text));
  });
}
