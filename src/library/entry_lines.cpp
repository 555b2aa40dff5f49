/*
 * Turns library entries into the texts and kinds that the listings use. MakeEntryLine settles an
 * entry's name, letter and date once, and Text and ListedKindOf work from that line;
 * DirectoryLineText builds its text straight from a directory record.
 */
#include "library/entry_lines.h"

#include "base/date_text.h"
#include "base/kinds.h"
#include "base/paths.h"
#include "base/text.h"
#include "library/include_options.h"

namespace {

/// The extensions that begin with these belong to sources, companions and generated entries.
constexpr std::string_view kUnlistedLetters = "bgps";

// Going through c_str() gives the terminating 0 for a name without an extension.
char LetterOf(std::string_view name) { return ToLower(ExtensionOf(name)).c_str()[0]; }

// "w_main.win" becomes "ww_main.win"; a name without an extension stays as it is.
std::string WithLetter(std::string_view name) { return ToLower(ExtensionOf(name).substr(0, 1)).append(name); }

std::string DateAndTime(const PainterStateBlock& state, const VmDateTime& value) {
  return MaskedDateText(value, state.dateMask) + " " + MaskedDateText(value, state.timeMask);
}

}  // namespace

std::string EntryLine::Text() const {
  return Format("%s (%c) (%u) %s %s", WithLetter(name), statusLetter, size, dateAndTime, comment);
}

EntryLine MakeEntryLine(const PainterStateBlock& state, const EntryInfo& entry) {
  const KindInfo* kind = KindOfSourceName(entry.name);
  const std::string name = kind && !kind->isCompiled ? WithExtension(entry.name, kind->typeCode) : entry.name;
  VmDateTime time = LocalDateTime(entry.time);
  // An entry with a zero or negative time is shown with the current date and time.
  if (entry.time < 1) vm_GetCurrentDateTime(&time);
  return {LetterOf(name),           name,
          entry.statusLetter,       entry.size,
          DateAndTime(state, time), std::string(TextOf(entry.comment))};
}

std::string DirectoryLineText(const PainterStateBlock& state, const LibDirRecord& entry) {
  std::string line = state.listKindLetters ? WithLetter(entry.name) : entry.name;
  if (state.listSizes) line += Format(" (%u)", entry.size);
  if (state.listDates) line += " " + DateAndTime(state, LocalDateTime(entry.time));
  return line;
}

std::optional<EntryKind> ListedKindOf(const PainterStateBlock& state, const EntryLine& line) {
  // A known object kind is settled by its Include option alone; the letters matter only for the
  // names that no kind claims. There "b", "g", "p", "s" and a missing extension are left out, and
  // the rest is listed as Other.
  if (const KindInfo* kind = KindOfObjectName(line.name))
    return IsIncluded(state, kind->entryKind) ? std::optional(kind->entryKind) : std::nullopt;
  if (!line.letter || kUnlistedLetters.find(line.letter) != kNotFound) return std::nullopt;
  return EntryKind::Other;
}

std::string PatternOfNameFilter(std::string_view filter) {
  std::string pattern = "^";
  // Moves by whole characters, so one of several bytes is copied in one piece. The filter "w_*"
  // becomes "^w_.*$", and an empty filter becomes "^$".
  for (std::size_t at = 0; at < filter.size(); at += CharLength(filter, at)) {
    const std::string_view character = filter.substr(at, CharLength(filter, at));
    pattern += character == "*" ? ".*" : character == "?" ? "." : character;
  }
  return pattern + "$";
}
