#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/text.h"

namespace host {

struct Revision {
  std::string author;
  std::string comment;
  std::string bytes;

  bool operator==(const Revision&) const = default;
};

struct ArchivedFile {
  /// "1.1" for the first revision.
  std::string version() const { return "1." + std::to_string(revisions.size()); }

  std::string name;                 ///< Relative to a user's local root.
  std::vector<Revision> revisions;  ///< Oldest first; never empty.
  NoCaseSet holders;                ///< The users who have it checked out.
  NoCaseMap<std::size_t> fetched;   ///< For each user, how many revisions there were when they last got it.
};

/// A folder with one record for each controlled file. Names ignore case.
class Archive {
 public:
  explicit Archive(std::string folder) : folder_(std::move(folder)) {}

  const std::string& folder() const { return folder_; }

  /// Nothing for a file that is not controlled.
  std::optional<ArchivedFile> Find(std::string_view name) const;
  std::vector<ArchivedFile> Files() const;

  [[nodiscard]] bool Save(const ArchivedFile& file) const;
  [[nodiscard]] bool Remove(std::string_view name) const;

 private:
  std::string RecordPath(std::string_view name) const;

  std::string folder_;
};

}  // namespace host
