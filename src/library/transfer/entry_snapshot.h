#pragma once

#include "base/library_file.h"

/// An entry's bytes and comment, or its absence, kept so that a change can be taken back.
class EntrySnapshot {
 public:
  /// Nothing when the library cannot tell.
  static std::optional<EntrySnapshot> Take(const LibraryFile& library, const std::string& name) {
    if (library.Lacks(name)) return EntrySnapshot(name, {}, std::nullopt);
    auto info = library.Info(name);
    auto bytes = library.Read(name);
    if (!info || !bytes) return std::nullopt;
    return EntrySnapshot(std::move(info->name), std::move(info->comment), std::move(bytes));
  }

  bool exists() const { return bytes_.has_value(); }

  bool Restore(LibraryFile& library) const {
    return bytes_ ? library.Write(name_, *bytes_, comment_) : library.Delete(name_);
  }

 private:
  EntrySnapshot(std::string name, std::string comment, std::optional<std::string> bytes)
      : name_(std::move(name)), comment_(std::move(comment)), bytes_(std::move(bytes)) {}

  std::string name_;
  std::string comment_;
  std::optional<std::string> bytes_;
};
