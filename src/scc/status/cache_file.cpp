/*
 * Turns table entries into the lines of the cache text and reads them back. AppendCacheLine adds
 * one line to a growing text, and ParseCacheFile splits a whole text and passes each piece to
 * ParseLine. Names are not escaped, so a caller asks IsCachedFileName before it appends.
 */
#include "scc/status/cache_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "base/file_kind.h"
#include "base/text.h"

namespace {

constexpr std::string_view kLineEnds = "\r\n";

// Only the first two commas divide a line: "a.c,3,1,b" gives the file "a.c", the status 3 and the
// version "1,b". An empty name or a status that is no number rejects the line.
std::optional<CacheLine> ParseLine(std::string_view line) {
  const std::size_t comma = line.find(',');
  if (comma == 0 || comma == kNotFound || line.find('\0') != kNotFound) return std::nullopt;
  const std::string_view values = line.substr(comma + 1);
  const std::size_t statusEnd = values.find(',');
  const auto status = ParseInt(values.substr(0, statusEnd));
  if (!status) return std::nullopt;
  return CacheLine{line.substr(0, comma), *status,
                   statusEnd == kNotFound ? "" : values.substr(statusEnd + 1)};
}

}  // namespace

// One pass over the bytes: those that it looks for lie below every trail byte of a double-byte code page, so
// that each one found starts a character.
bool IsCachedFileName(std::string_view file) {
  for (std::size_t i = 0; i < file.size(); ++i) {
    const char byte = file[i];
    if (byte == ',' || byte == '\r' || byte == '\n') return false;
    if (byte == kWorkspaceEnding.front() &&
        EqualsNoCase(file.substr(i, kWorkspaceEnding.size()), kWorkspaceEnding))
      return false;
  }
  return !file.empty();
}

void AppendCacheLine(std::string& text, const CacheLine& line) {
  const auto endsALine = [](char byte) { return byte == '\r' || byte == '\n'; };
  // `digits10` leaves out the leading digit and the sign: a 32-bit status needs 9 + 2 = 11
  // characters, as in -2147483648.
  std::array<char, std::numeric_limits<SccStatus>::digits10 + 2> status;
  char* const statusEnd = std::to_chars(status.data(), status.data() + status.size(), line.status).ptr;
  text.append(line.file).append(1, ',').append(status.data(), statusEnd);
  const std::string_view version(line.version.begin(), std::ranges::find_if(line.version, endsALine));
  if (!version.empty()) text.append(1, ',').append(version);
  text.append(kLineEnds);
}

std::vector<CacheLine> ParseCacheFile(std::string_view text) {
  std::vector<CacheLine> lines;
  // Between "\r" and "\n" this finds an empty piece, which ParseLine rejects for want of a comma.
  for (std::size_t end; (end = text.find_first_of(kLineEnds)) != kNotFound; text.remove_prefix(end + 1))
    if (const auto line = ParseLine(text.substr(0, end))) lines.push_back(*line);
  return lines;
}
