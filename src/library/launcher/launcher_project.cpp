/*
 * Turns the launcher's settings into the tagged text lines of its project entry and back, and
 * holds the small text rules used around that. Reading cuts the text into complete lines, finds
 * the first tag that a line starts with and hands the line to the parser for that tag. Writing
 * prints the same tags, so an entry reads back only with the tags it was written with. The
 * remaining functions check or reshape one text each: a version number, an executable name, a
 * literal for generated source, the start of a pipeline's source. No state is kept between calls.
 */
#include "library/launcher/launcher_project.h"

#include <cstdlib>

#include "base/paths.h"
#include "base/string_table.h"
#include "resources/library/launcher_ids.h"

namespace {

struct KindName {
  std::string_view type;
  LaunchKind kind;
};

// Several type names may share a kind: "Window" and "Form" are both forms, "Recordpane" and
// "Report" both reports. The names differ from each other even without regard to case, so the
// order of the rows does not matter.
constexpr KindName kKindNames[] = {
    {"Window", LaunchKind::Form},
    {"Form", LaunchKind::Form},
    {"Query", LaunchKind::Query},
    {"Recordpane", LaunchKind::Report},
    {"Report", LaunchKind::Report},
    {"Pipeline", LaunchKind::Pipeline},
    {"Function", LaunchKind::Function},
    {"Structure", LaunchKind::Structure},
    {"User Object", LaunchKind::UserObject},
    {"Menu", LaunchKind::Menu},
};

/// The lines that end with CR, without it and the LF after it. What follows the last CR is no line.
std::vector<std::string_view> TerminatedLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0, end; (end = text.find('\r', start)) != std::string_view::npos;) {
    lines.push_back(text.substr(start, end - start));
    // The step of two passes the CR and the LF after it. When the CR is the last character the
    // step would leave the text, so it is clamped: in "a\r\nb\r" the second CR is at 4, 6 becomes
    // 5, and the next search finds nothing.
    start = std::min(end + 2, text.size());
  }
  return lines;
}

// The line must start with the tag. Empty fields are kept so that each value stays at its
// position: "a,,c" gives three fields, the second empty.
std::vector<std::string_view> FieldsAfter(std::string_view line, std::string_view tag) {
  return Split(line.substr(tag.size()), ',', EmptyFields::Keep);
}

// A value that is absent stays unset, while one that is there but empty is set to "". After the
// tag, "a.exe,,Orders" sets the executable, an empty icon and the title, and leaves the visual
// style unset.
void ReadExecutableLine(std::string_view line, const ProjectTags& tags, LauncherProject& project) {
  const auto fields = FieldsAfter(line, tags.exe);
  const auto field = [&](std::size_t i) { return std::string(fields[i]); };
  if (fields.size() > 0) project.executable = field(0);
  if (fields.size() > 1) project.icon = field(1);
  if (fields.size() > 2) project.title = field(2);
  if (fields.size() > 3) project.visualStyle = std::atoi(field(3).c_str());
}

void ReadObjectLine(std::string_view line, const ProjectTags& tags, LauncherProject& project) {
  const auto fields = FieldsAfter(line, tags.obj);
  if (fields.size() < 5) return;
  // An empty letter field becomes '\0', which equals no result of LaunchLetter, so such an object
  // matches no row later. The sixth field may be missing and then counts as 0, not hidden.
  project.objects.push_back({
      .name = std::string(fields[0]),
      .letter = fields[1].empty() ? '\0' : fields[1].front(),
      .text = std::string(fields[2]),
      .microhelp = std::string(fields[3]),
      .picture = std::string(fields[4]),
      .hide = fields.size() > 5 ? std::atoi(std::string(fields[5]).c_str()) : 0,
  });
}

}  // namespace

// The comparison ignores case, so "form" is a Form. A type outside the table gives Other, for
// which LaunchLetter answers '?'.
LaunchKind LaunchKindOf(std::string_view type) {
  const auto* found =
      std::ranges::find_if(kKindNames, [&](const KindName& row) { return EqualsNoCase(row.type, type); });
  return found == std::end(kKindNames) ? LaunchKind::Other : found->kind;
}

char LaunchLetter(LaunchKind kind) {
  switch (kind) {
    case LaunchKind::Form: return 'f';
    case LaunchKind::Report: return 'r';
    case LaunchKind::Pipeline: return 'p';
    default: return '?';
  }
}

ProjectTags LoadProjectTags() {
  // The values fill ProjectTags by position, so this order must follow the order of its members.
  return {LoadText(IDS_TAG_EXE), LoadText(IDS_TAG_KWD), LoadText(IDS_TAG_SMS), LoadText(IDS_TAG_OBJ),
          LoadText(IDS_TAG_CMP), LoadText(IDS_TAG_MAC), LoadText(IDS_TAG_PVS), LoadText(IDS_TAG_PVN),
          LoadText(IDS_TAG_FVS), LoadText(IDS_TAG_FVN)};
}

std::string WriteLauncherProject(const LauncherProject& project, const ProjectTags& tags) {
  std::string text =
      Format("%s%s,%s,%s,%d\r\n", tags.exe, project.executable.value_or(""), project.icon.value_or(""),
             project.title.value_or(""), project.visualStyle.value_or(0));
  // The pairs hold references into both arguments and copy nothing. All four lines are written
  // even when a value is unset, so an unset version reads back as an empty one.
  const std::pair<const std::string&, const std::optional<std::string>&> versions[] = {
      {tags.pvs, project.productVersionText},
      {tags.pvn, project.productVersion},
      {tags.fvs, project.fileVersionText},
      {tags.fvn, project.fileVersion}};
  for (const auto& [tag, value] : versions) text += Format("%s%s\r\n", tag, value.value_or(""));
  for (const LaunchObject& object : project.objects)
    text += Format("%s%s,%c,%s,%s,%s,%d\r\n", tags.obj, object.name, object.letter, object.text,
                   object.microhelp, object.picture, object.hide);
  return text;
}

LauncherProject ReadLauncherProject(std::string_view text, const ProjectTags& tags) {
  LauncherProject project;
  // The array holds addresses, so the chain below tells which tag matched by comparing pointers,
  // not texts. Where one tag begins another, the earlier one in this order takes the line.
  const std::string* const order[] = {&tags.exe, &tags.kwd, &tags.sms, &tags.obj, &tags.cmp,
                                      &tags.mac, &tags.pvs, &tags.pvn, &tags.fvs, &tags.fvn};
  for (const std::string_view line : TerminatedLines(text)) {
    const auto* tag =
        std::ranges::find_if(order, [&](const std::string* each) { return line.starts_with(*each); });
    // Lines with an unknown tag are dropped here. The kwd, sms, cmp and mac tags are recognised
    // but have no branch below, so their lines leave no trace in the project.
    if (tag == std::end(order)) continue;
    const std::string rest(line.substr((*tag)->size()));
    if (*tag == &tags.exe)
      ReadExecutableLine(line, tags, project);
    else if (*tag == &tags.obj)
      ReadObjectLine(line, tags, project);
    else if (*tag == &tags.pvs)
      project.productVersionText = rest;
    else if (*tag == &tags.pvn)
      project.productVersion = rest;
    else if (*tag == &tags.fvs)
      project.fileVersionText = rest;
    else if (*tag == &tags.fvn)
      project.fileVersion = rest;
  }
  return project;
}

bool Lib_HasWildcard(std::string_view text) { return FindAnyChar(text, "*?") != kNotFound; }

std::string CanonicalVersion(std::string_view text) {
  // Numbers that are not given stay 0, and those after the fourth are ignored. Each is cut to 16
  // bits, so "65537,2" becomes "1,2,0,0".
  std::uint16_t numbers[4] = {};
  const auto tokens = Split(text, ',');
  for (std::size_t i = 0; i < tokens.size() && i < 4; ++i)
    numbers[i] = static_cast<std::uint16_t>(std::atoi(std::string(tokens[i]).c_str()));
  return Format("%d,%d,%d,%d", numbers[0], numbers[1], numbers[2], numbers[3]);
}

std::optional<std::string> ExecutablePath(std::string_view name, std::string_view extension) {
  if (Lib_HasWildcard(name) || Trim(name).empty()) return std::nullopt;
  std::string file(name);
  const std::string ending = "." + std::string(extension);
  // The name must be longer than the ending to count as having it. With "exe", "app.EXE" stays as
  // it is, "app.txt" becomes "app.txt.exe", and ".exe" alone becomes ".exe.exe".
  if (!(file.size() > ending.size() && EndsWithNoCase(file, ending))) file += ending;
  if (FindAnyChar(file, "<>|\"") != kNotFound) return std::nullopt;

  char full[MAX_PATH];
  char* namePart = nullptr;
  const DWORD length = GetFullPathNameA(file.c_str(), MAX_PATH, full, &namePart);
  // The length excludes the terminator on success but is the needed buffer size when the path does
  // not fit, hence the test against MAX_PATH before the buffer is read. A path without a file part
  // is refused too.
  if (length == 0 || length >= MAX_PATH || !namePart || !*namePart) return std::nullopt;
  return std::string(full, length);
}

std::string Launcher_EscapeText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size();) {
    // The text is walked by whole characters, because the second byte of a double-byte character
    // can have the value of '~' and must not be escaped. The text a"b becomes a~"b.
    const std::size_t length = CharLength(text, i);
    if (length == 1 && (text[i] == '"' || text[i] == '\'' || text[i] == '~')) escaped += '~';
    escaped.append(text.substr(i, length));
    i += length;
  }
  return escaped;
}

// The match is literal, with no tolerance for blanks or another order.
// "PIPELINE(source_connect=A,destination_connect=B,rest" gives A and B; without the comma after B
// the result is none, since the name could be cut off.
std::optional<PipelineProfiles> ParsePipelineProfiles(std::string_view source) {
  constexpr std::string_view kSource = "PIPELINE(source_connect=";
  constexpr std::string_view kDestination = "destination_connect=";
  constexpr std::size_t kLongestName = 255;
  if (!source.starts_with(kSource)) return std::nullopt;
  source.remove_prefix(kSource.size());
  const std::size_t comma = FindChar(source, ',');
  if (comma == kNotFound || comma > kLongestName) return std::nullopt;
  PipelineProfiles profiles{.source = std::string(source.substr(0, comma))};

  source.remove_prefix(comma + 1);
  if (!source.starts_with(kDestination)) return std::nullopt;
  source.remove_prefix(kDestination.size());
  const std::size_t end = FindChar(source, ',');
  if (end == kNotFound || end > kLongestName) return std::nullopt;
  profiles.destination = std::string(source.substr(0, end));
  return profiles;
}
