#pragma once

// The sources of the launcher application: its menu, its frame window and the application object, made
// from the texts of the string table. Every value that goes into a string literal is escaped.

#include <optional>
#include <string>
#include <vector>

#include "library/launcher/launcher_project.h"

/// An object that the user checked, with its toolbar button.
struct LaunchItem {
  std::string name;
  std::string library;
  std::string comment;
  std::optional<std::string> picture;
  std::optional<std::string> text;
  std::optional<std::string> microhelp;
  LaunchKind kind = LaunchKind::Other;
  bool hide = false;
};

struct LauncherSources {
  std::string menu;
  std::string frame;
  std::string application;
};

struct LauncherSettings {
  std::string title;
  std::string executableName;  ///< The file name, without its folder.
  bool hidesOpenForm = false;  ///< For the editions with forms.
};

/// `items` are the checked rows, in their order.
LauncherSources MakeLauncherSources(const std::vector<LaunchItem>& items, const LauncherSettings& settings);

/// Appends the texts of the string table from `first` to `last` as they stand.
void Launcher_AppendTexts(std::string& text, unsigned first, unsigned last);
