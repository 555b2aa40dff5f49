#pragma once

// Finds the lines of an entry's source that hold a text, and names the place of each: the control, event,
// function or variable block that it belongs to. Plain functions over text.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/object_kinds.h"
#include "painter/search/search_pattern.h"
#include "platform/vm_runtime.h"

/// What part of an object a match lies in. The values are stored with the results.
enum class SectionClass : std::uint32_t {
  None = 0,
  Properties = 1,
  Scripts = 2,
  Variables = 3,
  Functions = 4,
  Text = 5
};

struct SearchScope {
  bool properties = true;
  bool scripts = true;
  bool variables = true;
};

struct FoundLine {
  std::string_view text;  ///< As it stands in the source, which it points into.
  std::uint32_t number;   ///< From the script's header; 0 where lines are not numbered.
};

/// One place of a match. A section search gives one for each matching line; a text search one for all.
struct FoundLocation {
  std::string name;  ///< Of the control, the function, or the entry itself.
  std::string event;
  std::string function;
  std::string prototype;  ///< As in "f_x ( integer a )".
  SectionClass sectionClass = SectionClass::None;
  SectionKind sectionKind{};
  std::uint32_t lineNumber = 0;  ///< Of the first match.
  std::vector<FoundLine> lines;
};

struct SourceSectionText {
  SectionKind kind;
  std::string_view text;  ///< Starting with its header line.
  /// The same text as `SearchPattern::Prepared` gives it, when the caller prepared the whole source at once;
  /// empty to have the scan prepare the section.
  std::string_view prepared = {};
  /// No line of the section holds the text before this offset, as a search of the whole source showed.
  std::size_t firstCandidate = 0;
};

/// Searches the sections that the scope takes in, and puts the places found in `found`, whose room is used
/// again from one entry to the next. `entryName` has no type code.
void Search_ScanSource(const SearchPattern& pattern, const SearchScope& scope, std::string_view entryName,
                       EntryKind entryKind, std::span<const SourceSectionText> sections,
                       std::vector<FoundLocation>& found);

/// Searches an entry that has no sections as lines of text; the same into `found`.
void Search_ScanText(const SearchPattern& pattern, std::string_view entryName, std::string_view text,
                     std::vector<FoundLocation>& found);

/// "f_x ( integer a )" for the header rest "f_x(integer a)"; empty without a name.
std::string NormalisedPrototype(std::string_view nameAndArguments);
