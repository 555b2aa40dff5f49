/*
 * Converts a row of panes to one line of text and back. The reading helpers share one string_view
 * as a cursor and cut off what they have read, so they must be called in the order of the text.
 * ParseLayout drives them pane by pane and gives up on the first piece that does not fit.
 */
#include "host/kwdev90/layout/layout_text.h"

#include "base/text.h"

namespace host {
namespace {

constexpr std::string_view kStart = "KWTV{0 ";
constexpr std::string_view kStateStart = "{1 ";
constexpr std::string_view kEnd = "}";

bool Skip(std::string_view& text, std::string_view symbol) {
  if (!text.starts_with(symbol)) return false;
  text.remove_prefix(symbol.size());
  return true;
}

/// What stands before the symbol, which is taken too.
std::optional<std::string_view> TakeUpTo(std::string_view& text, std::string_view symbol) {
  const std::size_t length = text.find(symbol);
  if (length == kNotFound) return std::nullopt;
  const std::string_view taken = text.substr(0, length);
  text.remove_prefix(length + symbol.size());
  return taken;
}

// Reads up to the first single "}" and turns each doubled one back into one. From "a}}b}36 " it
// takes "a", finds a second brace, goes on with "b" and returns "a}b", leaving "36 ".
std::optional<std::string> TakeState(std::string_view& text) {
  std::string state;
  while (const auto piece = TakeUpTo(text, kEnd)) {
    state += *piece;
    if (!Skip(text, kEnd)) return state;
    state += kEnd;
  }
  return std::nullopt;
}

std::optional<PaneLayout> TakePane(std::string_view& text) {
  const auto viewClass = TakeUpTo(text, kStateStart);
  const auto state = TakeState(text);
  const int share = ParseInt(TakeUpTo(text, " ").value_or("")).value_or(0);
  if (!viewClass || !state || share <= 0) return std::nullopt;
  return PaneLayout{std::string(*viewClass), *state, share};
}

}  // namespace

std::optional<std::vector<PaneLayout>> ParseLayout(std::string_view text) {
  if (!Skip(text, kStart)) return std::nullopt;
  std::vector<PaneLayout> panes;
  // The body runs before the test, so a layout without panes fails in TakePane. Text behind the
  // closing brace fails there too, because only an exact "}" ends the loop.
  do {
    const auto pane = TakePane(text);
    if (!pane) return std::nullopt;
    panes.push_back(*pane);
  } while (text != kEnd);
  return panes;
}

std::string LayoutText(const std::vector<PaneLayout>& panes) {
  std::string text(kStart);
  for (const PaneLayout& pane : panes) {
    text.append(pane.viewClass).append(kStateStart);
    for (const char byte : pane.state) text.append(byte == kEnd.front() ? 2 : 1, byte);
    text.append(kEnd).append(std::to_string(pane.share)).append(" ");
  }
  return text.append(kEnd);
}

}  // namespace host
