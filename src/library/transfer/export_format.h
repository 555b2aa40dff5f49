#pragma once

// The export file: a header line, a comment line, an entry's source and its binary companion in hexadecimal.

#include <optional>
#include <string>
#include <string_view>

struct BinaryCompanion {
  std::string name;  ///< As in "w_main.bin". The parser leaves it empty.
  std::string data;  ///< Comes back from the parser padded with zeros to whole data lines.
};

struct ExportedEntry {
  std::string name;  ///< As in "w_main.srw"; empty for a file without a header.
  std::optional<std::string> comment;
  std::string source;
  std::optional<BinaryCompanion> binary;
};

std::string FormatExportFile(const ExportedEntry& entry);
/// The same into `file`, whose room is used again for one entry after another.
void FormatExportFile(const ExportedEntry& entry, std::string& file);

enum class HeaderRule {
  Required,  ///< The file must begin with it.
  Optional,  ///< It may be missing, or follow a few lines of something else, which are dropped.
};

/// Nothing for a missing header that is required, and for a damaged binary section. Lines end at LF, with or
/// without CR.
std::optional<ExportedEntry> ParseExportFile(std::string_view bytes, HeaderRule rule);
/// The same, with the source made of the file's own bytes.
std::optional<ExportedEntry> ParseExportFile(std::string&& bytes, HeaderRule rule);

std::string Lib_EscapeComment(std::string_view comment);
std::string Lib_UnescapeComment(std::string_view escaped);
