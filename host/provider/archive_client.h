#pragma once

#include "host/provider/archive.h"
#include "platform/scc_provider.h"

namespace host {

/// What one user does with an archive. A file is named by its full path below the user's local root, or
/// relative to it; its local copy is read-only unless the user has it checked out.
class ArchiveClient {
 public:
  ArchiveClient(Archive archive, std::string user, std::string localRoot, bool multipleCheckouts = false);

  const Archive& archive() const { return archive_; }
  std::string LocalPath(const std::string& file) const;
  /// Nothing for a file that is not controlled, or lies outside the local root.
  std::optional<ArchivedFile> Find(const std::string& file) const;

  /// `kSccOutOfDate` tells that somebody has checked in since this user last got the file.
  SccStatus StatusOf(const std::optional<ArchivedFile>& file) const;

  SccResult Add(const std::string& file, const std::string& comment = {}) const;
  SccResult Get(const std::string& file) const;
  SccResult Checkout(const std::string& file) const;
  /// An unchanged file makes no revision.
  SccResult Checkin(const std::string& file, const std::string& comment = {}) const;
  SccResult Uncheckout(const std::string& file) const;
  SccResult Remove(const std::string& file) const;
  SccResult Diff(const std::string& file, bool ignoresSpace) const;

 private:
  std::optional<std::string> NameOf(const std::string& file) const;
  /// Gives the user the latest revision, and saves the record.
  SccResult Deliver(ArchivedFile& file) const;

  Archive archive_;
  std::string user_;
  std::string localRoot_;
  bool multipleCheckouts_;
};

}  // namespace host
