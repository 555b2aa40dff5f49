#include "host/vizi90/runtime/class_model.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/text.h"
#include "host/vizi90/runtime/source_outline.h"

namespace host {
namespace {

using Words = std::vector<std::string_view>;

constexpr std::pair<std::string_view, MemberAccess> kAccessWords[] = {
    {"public", MemberAccess::Public},
    {"private", MemberAccess::Private},
    {"protected", MemberAccess::Protected},
    {"global", MemberAccess::Public},
};

/// Words that narrow who may read or who may write a variable.
struct Restriction {
  std::string_view word;
  bool isWrite;
  MemberAccess access;
};
constexpr Restriction kRestrictionWords[] = {
    {"privateread", false, MemberAccess::Private},
    {"protectedread", false, MemberAccess::Protected},
    {"privatewrite", true, MemberAccess::Private},
    {"protectedwrite", true, MemberAccess::Protected},
};

bool IsAccessWord(std::string_view word) {
  return word == "shared" ||
         std::ranges::any_of(kAccessWords, [&](const auto& access) { return access.first == word; }) ||
         std::ranges::any_of(kRestrictionWords,
                             [&](const Restriction& restriction) { return restriction.word == word; });
}

/// Reads the access words at the front of a declaration into the variable.
void ReadAccess(std::string_view word, VariableModel& variable, std::optional<MemberAccess>& read,
                std::optional<MemberAccess>& write) {
  for (const auto& [access, code] : kAccessWords)
    if (access == word) variable.access = code;
  for (const Restriction& restriction : kRestrictionWords)
    if (restriction.word == word) (restriction.isWrite ? write : read) = restriction.access;
}

std::string_view WithoutComment(std::string_view line) {
  const std::size_t comment = FindText(line, "//");
  return Trim(comment == kNotFound ? line : line.substr(0, comment));
}

std::string_view FirstWord(std::string_view text) { return text.substr(0, text.find_first_of(" \t(;")); }

std::string_view AfterWord(std::string_view text, std::string_view word) {
  return Trim(text.substr(std::min(word.size(), text.size())));
}

/// The offset of the ")" that closes the "(" at `open`, with brackets nested; `kNotFound` without one.
std::size_t FindClosing(std::string_view text, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == '(' || text[i] == '[') ++depth;
    if ((text[i] == ')' || text[i] == ']') && --depth == 0) return text[i] == ')' ? i : kNotFound;
  }
  return kNotFound;
}

/// Split at the commas that stand outside brackets and parentheses.
Words SplitArguments(std::string_view text) {
  Words arguments;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && (text[i] == '(' || text[i] == '[')) ++depth;
    if (i < text.size() && (text[i] == ')' || text[i] == ']')) --depth;
    if (i == text.size() || (text[i] == ',' && depth == 0)) {
      if (const std::string_view argument = Trim(text.substr(start, i - start)); !argument.empty())
        arguments.push_back(argument);
      start = i + 1;
    }
  }
  return arguments;
}

std::optional<ArgumentModel> ReadArgument(std::string_view text) {
  if (text == "...") return ArgumentModel{.passing = ArgumentPassing::VariableList};
  ArgumentModel argument;
  for (const auto& [word, passing] :
       {std::pair{"ref", ArgumentPassing::Reference}, std::pair{"readonly", ArgumentPassing::ReadOnly}}) {
    if (FirstWord(text) == word) {
      argument.passing = passing;
      text = AfterWord(text, word);
    }
  }
  const std::size_t blank = text.find_first_of(" \t");
  if (blank == kNotFound) return std::nullopt;
  argument.type = std::string(text.substr(0, blank));
  std::string_view name = Trim(text.substr(blank));
  if (const std::size_t bracket = name.find('['); bracket != kNotFound) {
    argument.bounds = std::string(name.substr(bracket));
    name = Trim(name.substr(0, bracket));
  }
  argument.name = std::string(name);
  return argument.name.empty() ? std::nullopt : std::optional(argument);
}

std::vector<std::string> ReadThrows(std::string_view rest) {
  const Words words = Split(rest, ' ');
  const auto throws = std::ranges::find(words, "throws");
  if (throws == words.end()) return {};
  std::string list;
  for (auto word = throws + 1; word != words.end() && *word != "library" && *word != "alias"; ++word)
    list += *word;
  std::vector<std::string> names;
  for (const std::string_view name : Split(list, ',')) names.emplace_back(name);
  return names;
}

std::optional<VariableModel> ReadVariable(std::string_view line) {
  line = WithoutComment(line.substr(0, line.find('=')));
  Words words = Split(line, ' ');
  std::erase(words, std::string_view());
  VariableModel variable;
  std::optional<MemberAccess> read, write;
  while (!words.empty() &&
         (IsAccessWord(words.front()) || words.front() == "constant" || words.front() == "obsolete")) {
    variable.isObsolete = variable.isObsolete || words.front() == "obsolete";
    ReadAccess(words.front(), variable, read, write);
    words.erase(words.begin());
  }
  if (words.size() < 2 || EndsWithChar(line, ':') || words[0] == "end" || words[0] == "event" ||
      words[0] == "function" || words[0] == "subroutine")
    return std::nullopt;
  std::string name(words[1]);
  const std::size_t bracket = name.find('[');
  variable.name = name.substr(0, bracket);
  variable.type = std::string(words[0]);
  variable.isArray = bracket != std::string::npos;
  variable.readAccess = read.value_or(variable.access);
  variable.writeAccess = write.value_or(variable.access);
  return variable.name.empty() ? std::nullopt : std::optional(variable);
}

void AddUnique(std::vector<VariableModel>& variables, VariableModel variable) {
  const auto same = std::ranges::find_if(
      variables, [&](const VariableModel& other) { return EqualsNoCase(other.name, variable.name); });
  if (same == variables.end())
    variables.push_back(std::move(variable));
  else
    *same = std::move(variable);
}

/// The lines after the header up to the block's end.
std::vector<std::string_view> BodyLines(std::string_view section) {
  std::vector<std::string_view> lines;
  for (const std::string_view line : Split(section, '\n')) lines.push_back(Trim(line));
  if (!lines.empty()) lines.erase(lines.begin());
  while (!lines.empty() && (lines.back().empty() || StartsWithNoCase(lines.back(), "end "))) lines.pop_back();
  return lines;
}

std::string_view HeaderOf(std::string_view section) {
  return WithoutComment(section.substr(0, section.find_first_of(";\r\n")));
}

ClassModel ReadType(std::string_view section) {
  const Words words = Split(HeaderOf(section), ' ');
  ClassModel type;
  const auto from = std::ranges::find(words, "from");
  const auto within = std::ranges::find(words, "within");
  if (from != words.begin() && from != words.end()) type.name = std::string(*(from - 1));
  if (from != words.end() && from + 1 != words.end()) type.ancestor = std::string(*(from + 1));
  if (within != words.end() && within + 1 != words.end()) type.parent = std::string(*(within + 1));
  std::string body;
  for (const std::string_view line : BodyLines(section)) body.append(line).append("\n");
  ReadDeclarations(body, type);
  return type;
}

std::vector<VariableModel>* VariablesOf(ObjectModel& object, std::string_view header) {
  if (StartsWithNoCase(header, "shared")) return &object.sharedVariables;
  if (StartsWithNoCase(header, "global")) return &object.globalVariables;
  return &object.instanceVariables;
}

bool IsNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

/// The number of the script's first "return", when it returns a number.
std::uint32_t ReturnedNumber(std::string_view script) {
  constexpr std::string_view kReturn = "return";
  for (std::size_t at = 0; at + kReturn.size() <= script.size(); ++at) {
    if (!EqualsNoCase(script.substr(at, kReturn.size()), kReturn) || (at > 0 && IsNamePart(script[at - 1])))
      continue;
    std::string_view rest = script.substr(at + kReturn.size());
    if (!rest.empty() && IsNamePart(rest.front())) continue;
    rest = Trim(rest);
    std::uint32_t number = 0;
    std::from_chars(rest.data(), rest.data() + rest.size(), number);
    return number;
  }
  return 0;
}

void AddScript(ClassModel& owner, std::string_view section) {
  const std::string_view header = HeaderOf(section);
  const std::string name(FirstWord(AfterWord(header, FirstWord(header))));
  const bool isDeclared = std::ranges::any_of(
      owner.events, [&](const FunctionModel& event) { return EqualsNoCase(event.name, name); });
  if (!name.empty() && !isDeclared) owner.events.push_back({.name = name, .isEvent = true});
}

}  // namespace

std::optional<FunctionModel> ReadPrototype(std::string_view text) {
  text = WithoutComment(text);
  FunctionModel function;
  for (const auto& [word, access] : kAccessWords) {
    if (FirstWord(text) == word) {
      function.access = access;
      text = AfterWord(text, word);
    }
  }
  const std::string_view kind = FirstWord(text);
  text = AfterWord(text, kind);
  function.isEvent = kind == "event";
  if (kind == "function" || (function.isEvent && FirstWord(text) == "type")) {
    if (function.isEvent) text = AfterWord(text, "type");
    function.returnType = std::string(FirstWord(text));
    text = AfterWord(text, function.returnType);
  } else if (kind != "subroutine" && !function.isEvent) {
    return std::nullopt;
  }

  const std::size_t open = text.find('(');
  const std::size_t close = open == kNotFound ? kNotFound : FindClosing(text, open);
  function.name = std::string(Trim(text.substr(0, open)));
  if (function.name.empty() || close == kNotFound || function.name.find(' ') != std::string::npos)
    return std::nullopt;
  for (const std::string_view argument : SplitArguments(text.substr(open + 1, close - open - 1))) {
    auto read = ReadArgument(argument);
    if (!read) return std::nullopt;
    function.arguments.push_back(std::move(*read));
  }
  function.throws = ReadThrows(text.substr(close + 1));
  return function;
}

void ReadDeclarations(std::string_view body, ClassModel& into) {
  for (std::string_view line : Split(body, '\n')) {
    line = WithoutComment(line);
    std::string_view declaration = line;
    while (IsAccessWord(FirstWord(declaration))) declaration = AfterWord(declaration, FirstWord(declaration));
    if (const std::string_view word = FirstWord(declaration);
        word == "event" || word == "function" || word == "subroutine") {
      if (auto function = ReadPrototype(line))
        (function->isEvent ? into.events : into.functions).push_back(std::move(*function));
    } else if (auto variable = ReadVariable(line)) {
      AddUnique(into.properties, std::move(*variable));
    }
  }
}

std::optional<ObjectModel> ReadObjectModel(std::string_view source) {
  const SourceOutline outline = ReadOutline(source);
  if (outline.error || !outline.globalType()) return std::nullopt;

  ObjectModel object;
  ClassModel* owner = nullptr;
  bool hasGlobal = false;
  for (const SourceSection& section : outline.sections) {
    switch (section.kind) {
      case SectionKind::Type: {
        ClassModel type = ReadType(section.text);
        const bool isGlobal = StartsWithNoCase(section.text, "global ") && !hasGlobal;
        hasGlobal = hasGlobal || isGlobal;
        object.classes.insert(isGlobal ? object.classes.begin() : object.classes.end(), std::move(type));
        owner = isGlobal ? &object.classes.front() : &object.classes.back();
        break;
      }
      case SectionKind::Variables:
        for (const std::string_view line : BodyLines(section.text))
          if (auto variable = ReadVariable(line))
            AddUnique(*VariablesOf(object, HeaderOf(section.text)), std::move(*variable));
        break;
      case SectionKind::ExternalFunctions:
        for (const std::string_view line : BodyLines(section.text))
          if (auto function = ReadPrototype(line)) {
            function->isExternal = true;
            object.externalFunctions.push_back(std::move(*function));
          }
        break;
      case SectionKind::Function:
      case SectionKind::Subroutine:
        if (auto function = ReadPrototype(HeaderOf(section.text)); function && owner) {
          function->script.returnedNumber = ReturnedNumber(section.text);
          owner->functions.push_back(std::move(*function));
        }
        break;
      case SectionKind::Event:
        if (owner) AddScript(*owner, section.text);
        break;
      default: break;
    }
  }
  if (!hasGlobal) return std::nullopt;
  // A control is also a property of the type that holds it, named as its own type.
  for (const ClassModel& type : object.classes)
    for (ClassModel& holder : object.classes)
      if (!type.parent.empty() && EqualsNoCase(holder.name, type.parent))
        holder.properties.push_back({type.name, type.name});
  return object;
}

std::string Signature(const FunctionModel& function) {
  const auto code = [](std::string_view type) {
    static constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
        {"integer", "I"}, {"long", "L"}, {"string", "S"}, {"boolean", "B"},  {"decimal", "D"},
        {"double", "F"},  {"real", "R"}, {"date", "T"},   {"datetime", "Y"}, {"char", "C"},
    };
    for (const auto& [name, letter] : kCodes)
      if (EqualsNoCase(type, name)) return std::string(letter);
    return "O" + std::string(type) + ";";
  };
  std::string signature = function.returnType.empty() ? "Q" : code(function.returnType);
  for (const ArgumentModel& argument : function.arguments) {
    if (argument.passing == ArgumentPassing::VariableList) {
      signature += "V";
      continue;
    }
    if (argument.passing == ArgumentPassing::Reference) signature += "R";
    if (!argument.bounds.empty()) signature += "[";
    signature += code(argument.type);
  }
  return signature;
}

}  // namespace host
