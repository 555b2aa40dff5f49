#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "base/set_aside_file.h"
#include "base/text.h"

/// The local files that a comparison could not put back, each with where it waits and what the comparison
/// wrote in its place. Comparisons run in the user-interface thread and in the refresh's.
class WaitingFiles {
 public:
  /// Puts back the file that an earlier comparison could not, as long as its name holds nothing but that
  /// comparison's stand-in, and nothing that the user may have written since.
  void PutBack(const std::string& path);
  void Add(const std::string& path, std::string aside, std::string_view standIn);

 private:
  struct Waiting {
    std::string aside;
    std::string standIn;
  };

  std::mutex lock_;
  NoCaseMap<Waiting> files_;
};

/// A file set aside while a comparison writes `standIn` in its place. When it cannot come back, the
/// source-control log tells where it waits, and `waiting` keeps it for the next comparison of that file.
class [[nodiscard]] FileSetAside : public SetAsideFile {
 public:
  FileSetAside(WaitingFiles& waiting, std::string path, std::string_view standIn);
  ~FileSetAside();

 private:
  WaitingFiles& waiting_;
  std::string_view standIn_;
};
