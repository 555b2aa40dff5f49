/*
 * Turns the text of a key store into a tree and back, and keeps each key's values findable by name
 * and by position. `ParseKey` descends through the sub-keys with one shared `Scanner`, and any
 * error in the text makes the whole parse fail. A value is reached in two steps, from its name to
 * a serial and from the serial to its place, so `Set` and `Remove` have to keep both containers in
 * step.
 */
#include "host/vizi90/keys/key_tree.h"

#include <algorithm>

namespace host {
namespace {

constexpr std::string_view kBegin = "@begin";
constexpr std::string_view kEnd = "@end";
// Bounds the recursion of `ParseKey`: 64 sub-keys may be nested below the root, and a 65th makes
// the text invalid.
constexpr std::size_t kMaxDepth = 64;

bool IsWordCharacter(char byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         byte == '_' || byte == '-';
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  // Steps by whole characters, because the second byte of a double-byte character can equal a
  // backslash and must not be escaped.
  for (std::size_t i = 0; i < text.size(); i += CharLength(text, i)) {
    switch (text[i]) {
      case '"': quoted += "\"\""; break;
      case '\\': quoted += "\\\\"; break;
      case '\r': quoted += "\\r"; break;
      case '\n': quoted += "\\n"; break;
      default: quoted += text.substr(i, CharLength(text, i));
    }
  }
  return quoted + '"';
}

std::string NameText(const std::string& name) {
  // Words stand bare; an empty name or one with a blank is quoted. "@" is no word character, so a
  // name "@end" is quoted too and cannot be read as the keyword.
  return !name.empty() && std::ranges::all_of(name, IsWordCharacter) ? name : Quoted(name);
}

class Scanner {
 public:
  explicit Scanner(std::string_view text) : rest_(text) {}

  bool AtEnd() {
    SkipSpace();
    return rest_.empty();
  }

  bool Accept(std::string_view symbol) {
    SkipSpace();
    return Consume(symbol);
  }

  /// A word or a quoted text.
  std::optional<std::string> Token() {
    if (Accept("\"")) return RestOfQuoted();
    const std::size_t length = std::ranges::find_if_not(rest_, IsWordCharacter) - rest_.begin();
    return length ? std::optional<std::string>(Take(length)) : std::nullopt;
  }

 private:
  // `find_first_not_of` gives `npos` when only blanks are left; `min` turns that into all of them.
  void SkipSpace() { Take(std::min(rest_.find_first_not_of(" \t\r\n"), rest_.size())); }

  std::string_view Take(std::size_t length) {
    const std::string_view taken = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return taken;
  }

  bool Consume(std::string_view symbol) { return rest_.starts_with(symbol) && !Take(symbol.size()).empty(); }

  std::optional<std::string> RestOfQuoted() {
    for (std::string text; !rest_.empty();) {
      // Tested before the single quote, which would otherwise end the text at the first half of a
      // pair: a""b inside quotes means a"b.
      if (Consume("\"\""))
        text += '"';
      else if (Consume("\""))
        return text;
      else if (Consume("\\\\"))
        text += '\\';
      else if (Consume("\\r"))
        text += '\r';
      else if (Consume("\\n"))
        text += '\n';
      else
        text += Take(CharLength(rest_, 0));
    }
    return std::nullopt;
  }

  // Only a view, so the parsed text has to outlive the scanner.
  std::string_view rest_;
};

bool ParseKey(Scanner& scanner, KeyTree& key, std::size_t depth) {
  while (!scanner.AtEnd()) {
    // An end mark at depth 0 closes nothing and is an error, as is input that stops inside a
    // sub-key, where the return after the loop gives false.
    if (scanner.Accept(kEnd)) return depth > 0 && scanner.Accept(";");
    const bool isSubKey = scanner.Accept(kBegin);
    const auto name = scanner.Token();
    if (!name) return false;
    if (isSubKey) {
      // A sub-key that appears twice is merged into one, and of two values with the same name the
      // later text wins.
      const auto& subKey = key.subKeys.try_emplace(*name, std::make_shared<KeyTree>()).first->second;
      if (depth == kMaxDepth || !ParseKey(scanner, *subKey, depth + 1)) return false;
    } else {
      const auto text = scanner.Token();
      if (!text || !scanner.Accept(";")) return false;
      key.Set(*name, *text);
    }
  }
  return depth == 0;
}

}  // namespace

std::shared_ptr<KeyTree> KeyTree::Parse(std::string_view text) {
  Scanner scanner(text);
  auto root = std::make_shared<KeyTree>();
  return ParseKey(scanner, *root, 0) ? root : nullptr;
}

std::string KeyTree::Text() const {
  std::string text;
  AppendText(text, 0);
  return text;
}

void KeyTree::AppendText(std::string& text, std::size_t depth) const {
  const auto appendLine = [&](const std::string& line) {
    text.append(depth, ' ').append(line).append("\r\n");
  };
  for (const auto& [name, subKey] : subKeys) {
    appendLine(std::string(kBegin) + ' ' + NameText(name));
    subKey->AppendText(text, depth + 1);
    appendLine(std::string(kEnd) + ';');
  }
  for (const auto& [serial, value] : values_)
    appendLine(NameText(value->name) + ' ' + Quoted(value->text) + ';');
}

KeyTree::Values::const_iterator KeyTree::Locate(std::string_view name) const {
  const auto serial = serials_.find(name);
  if (serial == serials_.end()) return values_.end();
  // Serials are only ever appended in rising order, so a binary search finds the place. Places
  // move and serials do not: after serial 1 of 0, 1, 2 is removed, serial 2 is found at place 1.
  return std::ranges::lower_bound(values_, serial->second, {}, &Values::value_type::first);
}

const KeyTree::Value* KeyTree::Find(std::string_view name) const {
  // For an absent name the difference is the size, for which `At` gives null.
  return At(Locate(name) - values_.begin());
}

const KeyTree::Value* KeyTree::At(std::size_t index) const {
  return index < values_.size() ? values_[index].second.get() : nullptr;
}

void KeyTree::Set(std::string_view name, std::string_view text) {
  if (const auto found = Locate(name); found != values_.end()) {
    // The value keeps its place and the spelling its name was first given.
    found->second->text = text;
    return;
  }
  values_.emplace_back(nextSerial_, std::make_unique<Value>(std::string(name), std::string(text)));
  serials_.emplace(name, nextSerial_++);
}

bool KeyTree::Remove(std::string_view name) {
  const auto found = Locate(name);
  if (found == values_.end()) return false;
  // First, while `found` still holds the name. A serial left behind would lead `Locate` to the
  // next value or past the end.
  serials_.erase(found->second->name);
  values_.erase(found);
  return true;
}

}  // namespace host
