#pragma once

#include "base/set_aside_file.h"

/// A file set aside for a scope, which tells the source-control log where it waits when it cannot come back.
class [[nodiscard]] FileSetAside : public SetAsideFile {
 public:
  using SetAsideFile::SetAsideFile;
  ~FileSetAside();
};
