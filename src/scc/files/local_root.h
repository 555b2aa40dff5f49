#pragma once

#include <optional>
#include <string>

/// `path` resolved against `base`, or against the current directory for an empty one. Nothing for a text
/// that is no path.
std::optional<std::string> AbsolutePath(const std::string& path, const std::string& base);

/// The local folder of a connection's project. Names that come out of the archive are other people's words,
/// and count only as far as they stay inside it.
class LocalRoot {
 public:
  explicit LocalRoot(std::string folder);

  const std::string& folder() const { return folder_; }
  /// False when the folder's full path could not be had; then nothing lies inside it.
  bool isResolved() const { return !path_.empty(); }

  /// The full path; nothing when it is neither the root nor below it.
  std::optional<std::string> Resolve(const std::string& name) const;
  bool Contains(const std::string& name) const { return Resolve(name).has_value(); }

  /// Climbs out of the root where it must. Throws for a text that is no path.
  std::string RelativeName(const std::string& path) const;

 private:
  std::string folder_;
  std::string path_;  ///< The full path of the folder.
};
