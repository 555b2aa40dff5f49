/*
 * Carries out one user's operations on an archive and keeps the local copy in step with the file's
 * record. An operation turns the given path into a name below the local root, looks up the record,
 * and answers with a result code if the request does not fit. Add, Get, Checkout, Checkin and
 * Uncheckout then end in Deliver, which writes the local copy and saves the changed record. The
 * client keeps no record between calls, so each operation starts from a fresh lookup.
 */
#include "host/provider/archive_client.h"

#include "base/files.h"
#include "base/paths.h"

namespace host {
namespace {

using enum SccResult;

// Makes the parents first, since CreateDirectoryA creates only the last folder of a path. A
// failure is not reported here; it shows in Deliver when the write or the save fails.
void MakeFolders(const std::string& folder) {
  if (folder.empty() || IsDirectory(folder)) return;
  if (FolderOf(folder) != folder) MakeFolders(std::string(FolderOf(folder)));
  CreateDirectoryA(folder.c_str(), nullptr);
}

std::string WithoutSpace(std::string text) {
  std::erase_if(text, [](char byte) { return std::string_view(" \t\r\n").find(byte) != kNotFound; });
  return text;
}

}  // namespace

ArchiveClient::ArchiveClient(Archive archive, std::string user, std::string localRoot, bool multipleCheckouts)
    : archive_(std::move(archive)),
      user_(std::move(user)),
      localRoot_(JoinPath(localRoot, "")),
      multipleCheckouts_(multipleCheckouts) {}

std::string ArchiveClient::LocalPath(const std::string& file) const {
  const bool isAbsolute = file.find(':') != kNotFound || file.starts_with('\\');
  return FullPath(isAbsolute ? file : localRoot_ + file);
}

std::optional<ArchivedFile> ArchiveClient::Find(const std::string& file) const {
  const auto name = NameOf(file);
  return name ? archive_.Find(*name) : std::nullopt;
}

SccStatus ArchiveClient::StatusOf(const std::optional<ArchivedFile>& file) const {
  if (!file) return kSccNotControlled;
  SccStatus status = kSccControlled;
  // Either 0 or 1, so a larger set of holders means that somebody else has the file. With ann and
  // bob as holders and ann asking, own is 1 and the size 2: out by the user, out to another, and
  // multiple.
  const std::size_t own = file->holders.count(user_);
  if (own > 0) status |= kSccCheckedOut | kSccOutByUser;
  if (file->holders.size() > own) status |= kSccOutOther | (multipleCheckouts_ ? 0 : kSccOutExclusive);
  if (file->holders.size() > 1) status |= kSccOutMultiple;
  const auto fetched = file->fetched.find(user_);
  if (fetched != file->fetched.end() && fetched->second < file->revisions.size()) status |= kSccOutOfDate;
  return status;
}

SccResult ArchiveClient::Add(const std::string& file, const std::string& comment) const {
  const auto name = NameOf(file);
  if (!name) return InvalidPath;
  if (archive_.Find(*name)) return FileExists;
  const auto bytes = ReadWholeFile(LocalPath(file));
  if (!bytes) return FileMissing;
  ArchivedFile added{*name, {{user_, comment, *bytes}}};
  return Deliver(added);
}

SccResult ArchiveClient::Get(const std::string& file) const {
  auto archived = Find(file);
  if (!archived) return NotControlled;
  return Deliver(*archived);
}

SccResult ArchiveClient::Checkout(const std::string& file) const {
  auto archived = Find(file);
  if (!archived) return NotControlled;
  if (archived->holders.contains(user_)) return AlreadyCheckedOut;
  if (!archived->holders.empty() && !multipleCheckouts_) return OutExclusive;
  archived->holders.insert(user_);
  return Deliver(*archived);
}

SccResult ArchiveClient::Checkin(const std::string& file, const std::string& comment) const {
  auto archived = Find(file);
  if (!archived) return NotControlled;
  if (!archived->holders.contains(user_)) return NotCheckedOut;
  if (StatusOf(archived) & kSccOutOfDate) return CheckinConflict;
  const auto bytes = ReadWholeFile(LocalPath(file));
  if (!bytes) return FileMissing;
  // Unchanged bytes add no revision, yet the checkout still ends and the local copy becomes
  // read-only again.
  if (*bytes != archived->revisions.back().bytes) archived->revisions.push_back({user_, comment, *bytes});
  archived->holders.erase(user_);
  return Deliver(*archived);
}

SccResult ArchiveClient::Uncheckout(const std::string& file) const {
  auto archived = Find(file);
  if (!archived) return NotControlled;
  return archived->holders.erase(user_) > 0 ? Deliver(*archived) : NotCheckedOut;
}

SccResult ArchiveClient::Remove(const std::string& file) const {
  const auto archived = Find(file);
  if (!archived) return NotControlled;
  if (!archived->holders.empty()) return FileCheckedOut;
  return archive_.Remove(archived->name) ? Ok : AccessFailure;
}

SccResult ArchiveClient::Diff(const std::string& file, bool ignoresSpace) const {
  const auto archived = Find(file);
  if (!archived) return NotControlled;
  const auto local = ReadWholeFile(LocalPath(file));
  if (!local) return FileMissing;
  const std::string& latest = archived->revisions.back().bytes;
  return (ignoresSpace ? WithoutSpace(*local) == WithoutSpace(latest) : *local == latest) ? Ok : FilesDiffer;
}

std::optional<std::string> ArchiveClient::NameOf(const std::string& file) const {
  const std::string path = LocalPath(file);
  // The root itself has no name, hence the test of the length. Below the root "C:\w\", of 5
  // characters, "C:\w\sub\a.txt" gives "sub\a.txt".
  if (path.size() <= localRoot_.size() || !StartsWithNoCase(path, localRoot_)) return std::nullopt;
  return path.substr(localRoot_.size());
}

// The record is saved last, so a local copy that cannot be written leaves the saved record as it
// was: a failed checkout, for example, records no holder. The read-only mark has to go before the
// write, which it would block, and comes back unless the user holds the file.
SccResult ArchiveClient::Deliver(ArchivedFile& file) const {
  const std::string path = localRoot_ + file.name;
  MakeFolders(std::string(FolderOf(path)));
  SetReadOnly(path, false);
  if (!WriteWholeFile(path, file.revisions.back().bytes)) return AccessFailure;
  SetReadOnly(path, !file.holders.contains(user_));
  file.fetched[user_] = file.revisions.size();
  MakeFolders(archive_.folder());
  return archive_.Save(file) ? Ok : AccessFailure;
}

}  // namespace host
