#pragma once

// How file names reach the provider, and what its answers come to.

#include <functional>
#include <span>

#include "scc/manager.h"
#include "scc/provider/result_messages.h"

using FileSpan = std::span<const char* const>;

/// None for a count below 1. Throws E_FAIL when a name is missing.
FileSpan FilesOf(LONG count, SccNames files);

/// The manager's provider. Throws E_FAIL when there is none, or it lacks the entry point.
template <class EntryPoint>
ProviderPtr ProviderWith(const CSccManager& manager, EntryPoint SccEntryPoints::*entry) {
  ProviderPtr provider = manager.provider();
  if (!provider || !(provider->entries().*entry)) throw ResultError(E_FAIL);
  return provider;
}

/// The names as the provider must get them: the caller's own, unless it minds their case.
class ProviderNames {
 public:
  ProviderNames(CSccManager& manager, FileSpan files);

  SccNames data() const { return copies_.count() > 0 ? copies_.data() : files_.data(); }
  NameArray TakeCopies() { return std::move(copies_); }

 private:
  FileSpan files_;
  NameArray copies_;
};

/// The files of one call of the provider.
struct FileBatch {
  /// The batch's part of an array that has an element for each file of the request, or is null.
  template <class T>
  T* SliceOf(T* array) const {
    return array ? array + offset : nullptr;
  }

  std::size_t offset;
  LONG count;
  SccNames names;
};

using BatchSender = std::function<HRESULT(const FileBatch&)>;

/// Sends every batch, and answers the first failure; a batch that answers `kSccCancelled` is the last, and
/// gives the answer.
HRESULT RunInBatches(CSccManager& manager, FileSpan files, const BatchSender& send);

/// The same for an operation that changes the status of the files, whatever it answers. It fails for none.
HRESULT ChangeInBatches(CSccManager& manager, FileSpan files, const BatchSender& send);

/// Marks the statuses of a batch whose query failed, and passes the result on.
SccResult InvalidateOnFailure(SccResult result, const FileBatch& batch, SccStatus* statuses);

/// How an operation tells of its failures. A cancellation without a row is silent.
struct OperationMessages {
  const char* name;
  std::span<const ResultMessage> rows;
  const char* entryPoint = nullptr;  ///< Named when it is not supported, where its name is another.
};

/// Logs the provider's answer about a batch of the files, and gives S_OK, `kSccCancelled` or E_FAIL.
HRESULT ReportResult(const SccProvider& provider, const OperationMessages& operation, SccResult result,
                     FileSpan files, const FileBatch& batch, LogLevel level = LogLevel::Normal);

/// A check-out comment as the provider takes it: cut to its limit, or not at all.
class CheckoutComment {
 public:
  CheckoutComment(const SccProvider& provider, const char* comment);

  const char* get() const { return text_ ? text_->c_str() : nullptr; }

 private:
  std::optional<std::string> text_;
};
