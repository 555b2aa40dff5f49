/*
 * Builds the labels of members and turns a label back into the text that a drag pastes into a
 * script. The two directions depend on each other: PasteText finds the name by the blanks and
 * brackets that VariableText, FieldText and MemberFunctionText put in, so a change of a label's
 * form must be made on both sides. Scans that go forward through a text step by whole characters,
 * since one may take several bytes. Nothing is kept between calls.
 */
#include "items/members/member_texts.h"

#include "base/text.h"

namespace {

enum class PasteRule { Variable, Call, Other };

PasteRule RuleOf(std::string_view category) {
  if (category.empty()) return PasteRule::Other;
  switch (ToLower(category.substr(0, 1))[0]) {
    case kCategoryProperties:
    case kCategoryInstanceVariables:
    case kCategorySharedVariables:
    case kCategoryGlobalVariables: return PasteRule::Variable;
    case kCategoryFunctions:
    case kCategoryEvents:
    case kCategoryExternalFunctions: return PasteRule::Call;
    default: return PasteRule::Other;
  }
}

/// The name and the argument list, without what follows the list: a return type or a throws clause, whose
/// words may also stand in the names of the function and its arguments.
std::string_view CallPart(std::string_view label) {
  const std::size_t open = FindChar(label, '(');
  if (open == kNotFound) return label;
  int depth = 0;
  // Counts nested brackets to find the one that closes the list: "of_x ( ) returns (none)" is cut
  // to "of_x ( )", although another pair follows. A list that never closes gives back the whole
  // label.
  for (std::size_t i = open; i < label.size(); i += CharLength(label, i)) {
    if (label[i] == '(') ++depth;
    if (label[i] == ')' && --depth == 0) return label.substr(0, i + 1);
  }
  return label;
}

}  // namespace

std::string MemberFunctionText(std::string prototype, bool isFunction, std::string_view throws) {
  // The search includes the blanks on both sides, so a function named "of_returns" is not taken
  // for one with a return type. The throws clause must be added after this, to stand last.
  if (isFunction && FindText(prototype, " returns ") == kNotFound) prototype += " returns (none)";
  if (!throws.empty()) prototype.append(" throws ").append(throws);
  return prototype;
}

std::string VariableText(std::string_view type, std::string_view name, bool isArray) {
  return std::string(type) + " " + std::string(name) + (isArray ? "[]" : "");
}

std::string FieldText(std::string_view name, std::string_view type) {
  return std::string(name) + " (" + std::string(type) + ")";
}

std::string PasteText(std::string_view label, std::string_view category, std::string_view structure) {
  switch (RuleOf(category)) {
    case PasteRule::Variable: {
      // The name follows the last blank, so "integer ii_list[]" pastes as "ii_list[]", brackets
      // included.
      const std::size_t blank = FindLastChar(label, ' ');
      return std::string(blank == kNotFound ? label : label.substr(blank + 1));
    }
    case PasteRule::Call: return CommentOutArguments(CallPart(label));
    case PasteRule::Other: break;
  }
  if (!EqualsNoCase(category.substr(0, 1), std::string_view("d", 1))) return std::string(label);
  const std::size_t open = FindLastChar(label, '(');
  // Drops the bracket and the blank before it: in "qty (long)" the bracket is at 4, and the first
  // 3 characters give "qty". A bracket at 0 is handled apart because 0 - 1 would wrap around and
  // keep the whole label.
  const std::string_view field = open == kNotFound ? label : label.substr(0, open == 0 ? 0 : open - 1);
  return "/* " + std::string(structure) + " */." + std::string(field);
}

std::string CommentOutArguments(std::string_view prototype) {
  enum State { BeforeList, ListOpen, InArgument, ListClosed } state = BeforeList;
  std::string text;
  int depth = 0;  // Of the brackets of array bounds, whose commas separate no arguments.
  for (std::size_t i = 0; i < prototype.size(); i += CharLength(prototype, i)) {
    const std::string_view character = prototype.substr(i, CharLength(prototype, i));
    // A character of several bytes counts as '\0', so none of its bytes can pass for a bracket,
    // comma or blank.
    const char c = character.size() == 1 ? character[0] : '\0';
    if (c == '[') ++depth;
    if (c == ']' && depth > 0) --depth;
    // An empty list is copied as it stands, for there is no argument to enclose. The test needs "(
    // )" to end the text, which CallPart sees to by cutting there.
    if (c == '(' && prototype.substr(i) == "( )") return text.append(prototype.substr(i));
    if (c == '(') {
      text += '(';
      state = ListOpen;
    } else if (c == ')') {
      text += state == InArgument ? "*/)" : ")";
      if (state == InArgument) state = ListClosed;
    } else if (c == ',' && depth == 0) {
      text += "*/,";
      state = ListOpen;
    } else if (c == ' ') {
      if (state != BeforeList) text += ' ';
    } else if (state == ListOpen) {
      text.append("/*").append(character);
      state = InArgument;
    } else {
      text += character;
    }
  }
  return text;
}

std::vector<std::string> EngineNames(std::string_view answer) {
  std::vector<std::string> names;
  std::size_t start = 0;
  // Runs one step past the end, which acts as a last separator and yields a name that no tab or
  // line end follows. In "a\tb\n" the step at 4 finds start at 4 too and adds nothing.
  for (std::size_t i = 0; i <= answer.size(); i += i < answer.size() ? CharLength(answer, i) : 1) {
    if (i < answer.size() && answer[i] != '\t' && answer[i] != '\n') continue;
    if (i > start) names.emplace_back(answer.substr(start, i - start));
    start = i + 1;
  }
  return names;
}
