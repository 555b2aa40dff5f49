/*
 * Stores each archived file as one record on disk, at a path derived from its name. Save writes
 * the record as a row of fields and ReadRecord takes them back, so both must keep the same order:
 * name, revisions, holders, fetched revisions. Find reads a single record, while Files walks the
 * whole folder tree. Nothing is cached, so each call sees the current state of the disk.
 */
#include "host/provider/archive.h"

#include "base/files.h"
#include "base/paths.h"

namespace host {
namespace {

// A record is a sequence of fields, each its length, a line feed and its bytes.

void Append(std::string& record, std::string_view field) {
  // "abc" becomes "3\nabc". Since the length comes first, a field may hold line feeds or any other
  // bytes.
  record.append(std::to_string(field.size())).append("\n").append(field);
}

void Append(std::string& record, std::size_t number) { Append(record, std::to_string(number)); }

// Once a field is damaged, the reader stays unsound: Text then gives empty strings and Number
// gives 0. Callers can read on and check at the end.
class FieldReader {
 public:
  explicit FieldReader(std::string_view record) : rest_(record) {}

  bool isSound() const { return isSound_; }

  std::string Text() {
    const std::size_t lineEnd = rest_.find('\n');
    // An unreadable length becomes -1, the largest size_t, and fails the next test. For "3\nabc"
    // that test is 3 < 5 - 1; with a length of 4 it fails, as a byte is missing.
    const std::size_t length = ParseInt(rest_.substr(0, lineEnd)).value_or(-1);
    isSound_ &= lineEnd != kNotFound && length < rest_.size() - lineEnd;
    if (!isSound_) return {};
    const std::string field(rest_.substr(lineEnd + 1, length));
    rest_.remove_prefix(lineEnd + 1 + length);
    return field;
  }

  std::size_t Number() { return ParseInt(Text()).value_or(0); }

 private:
  std::string_view rest_;
  bool isSound_ = true;
};

std::optional<ArchivedFile> ReadRecord(const std::string& path) {
  const auto record = ReadWholeFile(path);
  if (!record) return std::nullopt;
  FieldReader fields(*record);
  ArchivedFile file{fields.Text()};
  // Initializers in braces run from left to right, so the three calls read author, comment and
  // bytes in that order. The soundness test ends the loop early when a damaged count is far too
  // large.
  for (std::size_t left = fields.Number(); left > 0 && fields.isSound(); --left)
    file.revisions.push_back({fields.Text(), fields.Text(), fields.Text()});
  for (std::size_t left = fields.Number(); left > 0 && fields.isSound(); --left)
    file.holders.insert(fields.Text());
  for (std::size_t left = fields.Number(); left > 0 && fields.isSound(); --left)
    file.fetched.insert({fields.Text(), fields.Number()});
  // A record without revisions counts as damaged.
  return fields.isSound() && !file.revisions.empty() ? std::optional(file) : std::nullopt;
}

void CollectRecords(const std::string& folder, std::vector<ArchivedFile>& files) {
  for (const FolderEntry& entry : ListFolder(folder).value_or(std::vector<FolderEntry>())) {
    const std::string path = JoinPath(folder, entry.name);
    if (entry.isDirectory())
      CollectRecords(path, files);
    else if (auto file = ReadRecord(path))
      files.push_back(std::move(*file));
  }
}

}  // namespace

// A missing record and a damaged one both give nothing.
std::optional<ArchivedFile> Archive::Find(std::string_view name) const {
  return ReadRecord(RecordPath(name));
}

std::vector<ArchivedFile> Archive::Files() const {
  std::vector<ArchivedFile> files;
  CollectRecords(folder_, files);
  return files;
}

bool Archive::Save(const ArchivedFile& file) const {
  std::string record;
  Append(record, file.name);
  Append(record, file.revisions.size());
  for (const auto& [author, comment, bytes] : file.revisions)
    for (const std::string_view field : {author, comment, bytes}) Append(record, field);
  Append(record, file.holders.size());
  for (const std::string& user : file.holders) Append(record, user);
  Append(record, file.fetched.size());
  for (const auto& [user, revisions] : file.fetched) {
    Append(record, user);
    Append(record, revisions);
  }
  const std::string path = RecordPath(file.name);
  // The folder usually exists already, so the result is ignored; a real failure shows when the
  // file is written. Only one level is created, so the archive's own folder must be there.
  CreateDirectoryA(std::string(FolderOf(path)).c_str(), nullptr);
  return WriteWholeFile(path, record);
}

bool Archive::Remove(std::string_view name) const { return RemoveFile(RecordPath(name)); }

/// Each local folder has a sub-folder, because Wine reads a whole folder for every name that it lacks.
std::string Archive::RecordPath(std::string_view name) const {
  // Names that differ only in case share a record. "Src\App\Main.c" is kept as "main.c,v" in the
  // sub-folder "src%app".
  const std::string lower = ToLower(name);
  std::string flat;
  for (const std::string_view part : Split(FolderOf(lower), '\\'))
    flat.append(flat.empty() ? "" : "%").append(part);
  return JoinPath(JoinPath(folder_, flat), FileNameOf(lower)) + ",v";
}

}  // namespace host
