#pragma once

// What the painter's listings say about one entry of a library.

#include <optional>
#include <string>

#include "api/object_kinds.h"
#include "api/painter_state.h"
#include "platform/vm_library.h"

inline constexpr char kNoStatusLetter = 'x';

struct EntryLine {
  char letter;       ///< The first of the extension, in lower case; 0 when there is none.
  std::string name;  ///< A kind that has nothing but a source goes by its type code.
  char statusLetter;
  std::uint32_t size;
  std::string dateAndTime;
  std::string comment;

  /// As in "ww_main.win (x) (120) 01/31/2003 14:05:00 A comment".
  std::string Text() const;
};

EntryLine MakeEntryLine(const PainterStateBlock& state, const EntryInfo& entry);

/// The name, with the kind's letter, the size and the date as the block's listing flags say.
std::string DirectoryLineText(const PainterStateBlock& state, const LibDirRecord& entry);

/// Nothing for a source or a companion, and for a kind whose Include option is off.
std::optional<EntryKind> ListedKindOf(const PainterStateBlock& state, const EntryLine& line);

/// The regular expression for a filter with the wildcards "*" and "?".
std::string PatternOfNameFilter(std::string_view filter);
