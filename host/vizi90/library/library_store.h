#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "base/handles.h"
#include "base/result.h"
#include "host/vizi90/controls.h"
#include "host/vizi90/library/library_format.h"
#include "platform/vm_library.h"

namespace host {

/// An open library file. Every failure is thrown, as a `ResultError` with one of the library statuses. A
/// file's catalog is read once, and kept for all who open the file for as long as it proves current.
class LibraryStore {
 public:
  static void Create(const char* path, std::string_view comment);

  LibraryStore(const char* path, LibraryAccess access);

  bool isWritable() const { return isWritable_; }
  bool IsSameFile(const LibraryStore& other) const;

  /// What `reader` makes of the catalog, which it must not keep.
  template <class Reader>
  auto Inspect(Reader reader) const {
    const std::lock_guard lock(shared_->mutex);
    return reader(std::as_const(shared_->catalog));
  }

  Catalog::Entry Describe(std::string_view name) const;
  std::string Content(const Catalog::Entry& entry) const;

  /// Makes all or none of the encoded changes that `plan` derives from the current catalog.
  void Commit(const std::function<std::string(const Catalog&)>& plan);
  /// Fails when the change needs an entry that is absent.
  void Commit(const Change& change);

  /// The next use of this file reads it anew.
  void Forget();

 private:
  /// Changes with every write to the file, whoever makes it.
  struct Stamp {
    std::uint64_t size;
    std::uint64_t writeTime;
    bool operator==(const Stamp&) const = default;
  };

  struct Shared {
    std::mutex mutex;
    std::optional<Stamp> stamp;  ///< Nothing while the catalog is not to be trusted.
    Catalog catalog;
  };

  static std::shared_ptr<Shared> SharedFor(const std::string& fullPath);
  Stamp CurrentStamp() const;
  std::string HeaderBytes() const;
  void Refresh();

  bool isWritable_;
  KernelHandle file_;
  std::shared_ptr<Shared> shared_;
};

/// Throws `kLibraryEntryNotFound`.
const Catalog::Entry& EntryNamed(const Catalog& catalog, std::string_view name);

inline void Require(bool condition) {
  if (!condition) throw ResultError(kLibraryFailure);
}

/// Runs the body of an exported library call and gives its status. A call that is to fail does so before the
/// body, or after it when the faults come after the effect.
template <class Body>
int LibraryCall(Body&& body) noexcept {
  const bool fails = host_ShouldFail(CallKind::Library);
  if (fails && host_FaultTimingOf(CallKind::Library) == FaultTiming::BeforeEffect) return kLibraryFailure;
  const int status = Guarded(body);
  return !fails && (status >= 0 || status == kLibraryEntryNotFound) ? status : kLibraryFailure;
}

/// The same for a look-up of an entry's name, which also fails once the library is blinded.
template <class Body>
int LookUpCall(Body&& body) noexcept {
  const int status = LibraryCall(std::forward<Body>(body));
  return host_LibraryIsBlinded() ? kLibraryFailure : status;
}

}  // namespace host

struct VmLibrary {
  struct OpenEntry {
    EntryAccess access;
    std::string name;
    std::string comment;
    std::string content;
    std::size_t position = 0;
    bool hasFailed = false;
  };

  // On the counted heap, so that a library that is never closed shows as a leak.
  static void* operator new(std::size_t bytes) { return CheckAllocated(vm_MemAlloc(bytes)); }
  static void operator delete(void* block) { vm_MemFree(block); }

  host::LibraryStore store;
  std::optional<OpenEntry> entry;
};

namespace host {

inline LibraryStore& StoreOf(VmLibrary* library) {
  Require(library != nullptr);
  return library->store;
}

}  // namespace host
