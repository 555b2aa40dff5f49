#pragma once

// Takes in the revisions that the extended entry points report.

#include <unordered_map>

#include "scc/operations/batches.h"

/// The data of `Scc_ExCallback` for one call of the provider. It writes into the request's arrays, and leaves
/// with the provider what it has learnt of the layout of the records.
class RevisionReceiver {
 public:
  RevisionReceiver(SccProvider& provider, SccExKind kind, const SccExCallbackBlock& request,
                   const FileBatch& batch);

  /// Calls an extended entry point, with the callback and its data after the arguments.
  template <class EntryPoint, class... Arguments>
  SccResult Call(EntryPoint entry, Arguments... arguments) {
    const SccResult result = provider_.Call(entry, arguments..., Scc_ExCallback, this);
    if (block_.layout != SccExLayout::Unknown) provider_.SetExLayout(block_.layout);
    return result;
  }

  /// The number of records that were about a file.
  LONG processed() const { return block_.processed; }

 private:
  static SccExCallbackProc Scc_ExCallback;

  bool IsAboutAFile(const SccExRevisionRecord& record);
  bool Store(const SccExRevisionRecord& record);

  SccProvider& provider_;
  SccExCallbackBlock block_;
  std::unordered_map<std::string, LONG> positions_;  ///< By the name in lower case.
};

/// Gives the request's file records the revisions that were reported for their local paths.
void Scc_StoreRevisions(const SccExCallbackBlock& request, FileSpan files);
