#include "scc/targets/target_file.h"

#include <algorithm>

#include "base/files.h"
#include "base/paths.h"
#include "base/text.h"
#include "scc/files/local_root.h"

namespace {

constexpr std::size_t kLongestValue = MAX_PATH - 1;
constexpr std::size_t kEscapedNetworkPrefix = 4;

/// How many backslashes a run of them stands for.
using EscapeRule = std::size_t (*)(std::size_t run, bool startsPath);

std::size_t InApplicationLibrary(std::size_t run, bool) { return (run + 1) / 2; }

std::size_t InLibraryList(std::size_t run, bool startsPath) {
  return startsPath && run == kEscapedNetworkPrefix ? 2 : 1;
}

std::size_t InProject(std::size_t run, bool startsPath) {
  return run > 1 && run % 2 == 1 ? 2 : InLibraryList(run, startsPath);
}

std::string Unescape(std::string_view value, EscapeRule rule) {
  std::string text;
  for (std::size_t start; (start = FindChar(value, '\\')) != kNotFound;) {
    const std::size_t end = std::min(value.find_first_not_of('\\', start), value.size());
    text += value.substr(0, start);
    const bool startsPath = text.empty() || text.ends_with(';') || text.ends_with('&');
    text.append(rule(end - start, startsPath), '\\');
    value.remove_prefix(end);
  }
  return text.append(value);
}

/// Of two quotes in a row the first is text, and the second is a quote like any other.
std::vector<std::string> ProjectsIn(std::string_view block) {
  std::vector<std::string> projects;
  std::optional<std::size_t> start;
  for (std::size_t at = block.find('"'); at != kNotFound; at = block.find('"', at + 1)) {
    if (block.substr(at + 1).starts_with('"')) continue;
    if (start) projects.push_back(Unescape(block.substr(*start, at - *start), InProject));
    start = start ? std::nullopt : std::optional(at + 1);
  }
  return projects;
}

/// Walks the text from keyword to keyword, in any case and wherever they stand.
class KeywordScanner {
 public:
  explicit KeywordScanner(std::string_view text) : text_(text), lowerCase_(ToLower(text)) {}

  /// Moves behind the next occurrence and gives what lay before it; stays when there is none.
  std::optional<std::string_view> ReadPast(std::string_view keyword) {
    const std::size_t found = FindText(lowerCase_, keyword, position_);
    if (found == kNotFound) return std::nullopt;
    const std::size_t start = std::exchange(position_, found + keyword.size());
    return text_.substr(start, found - start);
  }

  std::optional<std::string_view> QuotedValue(std::string_view key) {
    if (!ReadPast(key)) return std::nullopt;
    if (rest().starts_with('"')) ++position_;
    return ReadPast("\"");
  }

  std::string_view rest() const { return text_.substr(position_); }

 private:
  std::string_view text_;
  std::string lowerCase_;
  std::size_t position_ = 0;
};

std::optional<std::string> LibraryListOf(std::string_view text) {
  std::string line(text.substr(0, text.find_first_of("\r\n")));
  if (line.starts_with('"')) {
    line.erase(0, 1);
    // Without its closing quote the line has lost its end, and the last name may be half of one.
    if (line.find('"') == kNotFound) return std::nullopt;
  }
  // A quote is never part of a path: the list ends at its closing one.
  if (const std::size_t quote = line.find('"'); quote != kNotFound)
    line.replace(quote, kNotFound, line.substr(quote + 1).starts_with(';') ? ";" : "");
  return Unescape(line, InLibraryList);
}

/// A list cut off after its keyword is as damaged as no list at all.
bool NamesALibrary(std::string_view list) {
  return std::ranges::any_of(Split(list, ';'),
                             [](std::string_view name) { return !TrimBlanks(name).empty(); });
}

bool IsUsable(const std::string& value) { return !value.empty() && value.size() <= kLongestValue; }

}  // namespace

std::optional<TargetFile> ParseTargetFile(std::string_view text, WithProjects withProjects) {
  KeywordScanner scanner(text.substr(0, text.find('\0')));
  TargetFile target;
  if (withProjects == WithProjects::Yes && scanner.ReadPast("@begin projects")) {
    const auto block = scanner.ReadPast("@end");
    if (!block) return std::nullopt;
    target.projects = ProjectsIn(*block);
  }

  target.application = scanner.QuotedValue("appname ").value_or("");
  target.applicationLibrary = Unescape(scanner.QuotedValue("applib ").value_or(""), InApplicationLibrary);
  const auto libraries = scanner.ReadPast("liblist ") ? LibraryListOf(scanner.rest()) : std::nullopt;
  if (!IsUsable(target.application) || !IsUsable(target.applicationLibrary) || !libraries ||
      !NamesALibrary(*libraries))
    return std::nullopt;
  target.libraryList = *libraries;
  return target;
}

HRESULT Scc_ReadTargetFile(const std::string& path, WithProjects withProjects, TargetFile& target) {
  target = {};
  if (!KernelHandle(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)))
    return kTargetFileNotOpened;
  auto parsed = ParseTargetFile(ReadWholeFile(path).value_or(""), withProjects);
  if (!parsed) return kTargetFileUnreadable;
  target = std::move(*parsed);
  return S_OK;
}

std::vector<std::string> Scc_SplitLibraryList(const std::string& path, TargetFile& target) {
  const std::string folder(FolderOf(path));
  std::vector<std::string> libraries;
  for (const std::string_view library : Split(target.libraryList, ';'))
    if (const auto full = AbsolutePath(std::string(library), folder)) libraries.push_back(ToLower(*full));
  if (std::string& library = target.applicationLibrary; !library.empty())
    library = AbsolutePath(library, folder).value_or(library);
  return libraries;
}
