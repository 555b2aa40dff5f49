/*
 * Turns the program's arguments into the frame's options: at most one workspace, and an edition
 * given by names that are looked up in a table and combined as bits. A failure gives no options
 * and puts a message for the user in `problem`, which is otherwise left untouched.
 */
#include "host/frame/command_line.h"

#include "base/text.h"
#include "platform/environment.h"

namespace host {
namespace {

/// The environment's own workspace edition, which has source control.
constexpr std::uint32_t kEditionWithSourceControl = 0x01;

struct EditionName {
  const char* name;
  std::uint32_t bits;
};

/// Each edition that the painter tells apart, and what may be named beside one.
constexpr EditionName kEditions[] = {
    {"workspace", kEditionWithSourceControl},
    {"workspace-without-source-control", kEditionWorkspaceWithoutSourceControl},
    {"reports", kEditionReports},
    {"forms", kEditionForms},
    {"recordpanes", kEditionRecordpanes},
    {"restricted", kEditionRestricted},
    {"form-design", kEditionFormDesign},
};

std::optional<std::uint32_t> EditionOf(std::string_view names) {
  std::uint32_t bits = 0;
  // Empty fields are kept so that a stray "+" is refused: "forms+" yields "forms" and "", and the
  // latter matches no row.
  for (const std::string_view name : Split(names, '+', EmptyFields::Keep)) {
    const auto* row =
        std::ranges::find_if(kEditions, [&](const EditionName& e) { return EqualsNoCase(e.name, name); });
    if (row == std::end(kEditions)) return std::nullopt;
    bits |= row->bits;
  }
  return bits;
}

std::string KnownEditions() {
  std::string names;
  for (const EditionName& edition : kEditions)
    names += (names.empty() ? "" : ", ") + std::string(edition.name);
  return names;
}

}  // namespace

std::optional<FrameOptions> ReadCommandLine(std::span<char* const> arguments, std::string& problem) {
  FrameOptions options{kEditionWithSourceControl, {}};
  // The first argument is skipped, as it is the program's own name.
  for (std::size_t at = 1; at < arguments.size(); ++at) {
    const std::string_view argument = arguments[at];
    if (argument != "--edition") {
      if (!options.workspace.empty()) {
        problem = "Only one workspace can be opened.";
        return std::nullopt;
      }
      options.workspace = argument;
      continue;
    }
    // Steps onto the value, so that the loop does not take it for a workspace. An "--edition" at
    // the very end has no value and fails like an unknown name.
    const auto edition = at + 1 < arguments.size() ? EditionOf(arguments[++at]) : std::nullopt;
    if (!edition) {
      problem = "The edition is one of " + KnownEditions() + ", or several joined by \"+\".";
      return std::nullopt;
    }
    // Replaces the default or an earlier "--edition" instead of adding to it; only names joined by
    // "+" are combined.
    options.edition = *edition;
  }
  return options;
}

}  // namespace host
