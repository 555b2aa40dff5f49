#pragma once

// The launcher's project entry ("default.srj"), its version numbers and executable name, as plain
// functions over text. The entry's values are stored unquoted, as the environment has always read them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The kinds of object that the launcher tells apart, by an item's "Type".
enum class LaunchKind : std::uint16_t {
  Form = 1,
  Query = 2,  ///< Never offered and never generated.
  Report = 3,
  Pipeline = 4,
  Function = 0x4061,
  Structure = 0x4062,
  UserObject = 0x406B,
  Menu = 0x4098,
  Other = 0x406C,
};

LaunchKind LaunchKindOf(std::string_view type);
/// "f", "r" or "p"; "?" for the kinds that the project entry cannot name.
char LaunchLetter(LaunchKind kind);

/// One "OBJ:" line: an object of the executable with its toolbar button.
struct LaunchObject {
  std::string name;
  char letter = '?';
  std::string text;
  std::string microhelp;
  std::string picture;
  int hide = 0;
};

struct LauncherProject {
  std::optional<std::string> executable;  ///< Full path.
  std::optional<std::string> icon;
  std::optional<std::string> title;
  std::optional<int> visualStyle;
  std::optional<std::string> productVersionText;
  std::optional<std::string> productVersion;
  std::optional<std::string> fileVersionText;
  std::optional<std::string> fileVersion;
  std::vector<LaunchObject> objects;
};

/// The tags of the entry's lines, in the order in which a line is tried.
struct ProjectTags {
  std::string exe, kwd, sms, obj, cmp, mac, pvs, pvn, fvs, fvn;
};
ProjectTags LoadProjectTags();

/// Every line ends with CR LF. A missing value of the "EXE:" line is written empty.
std::string WriteLauncherProject(const LauncherProject& project, const ProjectTags& tags);
/// A line counts only when it ends with CR; the "EXE:" fields stop at the first one that is missing, and an
/// "OBJ:" line with fewer than five fields is ignored.
LauncherProject ReadLauncherProject(std::string_view text, const ProjectTags& tags);

bool Lib_HasWildcard(std::string_view text);

/// The canonical form of a version number: four 16-bit numbers, "1,0,0,1".
std::string CanonicalVersion(std::string_view text);
inline bool IsCanonicalVersion(std::string_view text) { return CanonicalVersion(text) == text; }

/// The name with ".exe" unless it ends so already, as a full path; none when it holds a wildcard, does not
/// parse as a path or does not fit one.
std::optional<std::string> ExecutablePath(std::string_view name, std::string_view extension);

/// A text for a string literal of the generated source: "~" before every quote, apostrophe and "~".
std::string Launcher_EscapeText(std::string_view text);

struct PipelineProfiles {
  std::string source;
  std::string destination;
};
/// The connection profiles that a pipeline's source names at its start; none unless both are there whole.
std::optional<PipelineProfiles> ParsePipelineProfiles(std::string_view source);
