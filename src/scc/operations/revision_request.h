#pragma once

#include <vector>

#include "api/scc_records.h"
#include "base/pool.h"
#include "base/text.h"

/// The request block of an extended operation, with the revisions that come back in it.
class RevisionRequest {
 public:
  /// `records` is a list of `SccFileRecord` in the same pool, whose versions are to be replaced, or null.
  RevisionRequest(Pool* pool, LONG fileCount, VmList* records = nullptr)
      : revisions_(fileCount),
        block_{.pool = pool, .count = fileCount, .records = records, .revisions = revisions_.data()} {}
  RevisionRequest(const RevisionRequest&) = delete;
  RevisionRequest& operator=(const RevisionRequest&) = delete;
  ~RevisionRequest() {
    for (char*& revision : revisions_) FreePoolBlock(block_.pool, revision);
  }

  SccExCallbackBlock* block() { return &block_; }
  /// Empty when the provider reported none.
  std::string_view revision(std::size_t file) const { return TextOf(revisions_[file]); }

 private:
  std::vector<char*> revisions_;
  SccExCallbackBlock block_;
};
