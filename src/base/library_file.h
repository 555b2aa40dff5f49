#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/handles.h"
#include "platform/vm_library.h"

/// An open library, or none when it could not be opened.
class LibraryFile {
 public:
  struct Entry {
    std::string name;
    std::string comment;
    std::int32_t time;
    std::uint32_t size;

    /// Copies what a listing reports, whose texts last only for its callback.
    static Entry Of(const LibDirRecord& record);
  };

  LibraryFile(Pool* pool, const std::string& path, LibraryAccess access = LibraryAccess::Read)
      : library_(vm_LibOpen(pool, path.c_str(), access, 0)) {}

  explicit operator bool() const { return static_cast<bool>(library_); }
  VmLibrary* get() const { return library_.get(); }

  bool Has(const std::string& name) const { return vm_LibEntryFind(get(), name.c_str()) == 0; }
  /// Unlike `!Has`, false when the library could not be searched.
  bool Lacks(const std::string& name) const {
    return vm_LibEntryFind(get(), name.c_str()) == kLibraryEntryNotFound;
  }
  std::optional<Entry> Info(const std::string& name) const;

  /// The entries whose names match the regular expression; nothing unless all of them could be listed.
  std::optional<std::vector<Entry>> List(const char* pattern = ".*") const;

  /// Nothing unless every byte could be read.
  std::optional<std::string> Read(const std::string& name) const;
  /// The same into `bytes`, whose room is used again for one entry after another; false and `bytes` empty
  /// unless every byte could be read.
  bool ReadInto(const std::string& name, std::string& bytes) const;
  /// The same for an entry whose size the caller has just read with `Info`.
  bool ReadInto(const std::string& name, std::uint32_t size, std::string& bytes) const;

  /// True when the library holds the entry as given afterwards, also where the store reported a failure
  /// after it had kept it. When this fails the entry is as it was, unless the library can no longer be read.
  [[nodiscard]] bool Write(const std::string& name, std::string_view bytes, const std::string& comment = {});
  /// True when the library lacks the entry afterwards, also where the store reported a failure after it had
  /// deleted it, or where there was none.
  [[nodiscard]] bool Delete(const std::string& name) {
    return vm_LibEntryDelete(get(), name.c_str()) == 0 || Lacks(name);
  }

  /// Whether the entry holds just these bytes, with the comment as far as the store keeps one.
  bool Holds(const std::string& name, std::string_view bytes, const std::string& comment) const {
    return Holding(name, bytes, comment).value_or(false);
  }
  /// The same, and nothing when the library cannot tell.
  std::optional<bool> Holding(const std::string& name, std::string_view bytes,
                              const std::string& comment) const;

 private:
  UniqueHandle<VmLibrary*, vm_LibClose> library_;
};

enum class LibraryCreation {
  Made,          ///< Also where the store reported a failure after making it.
  FileWasThere,  ///< The file that stood under the name is as it was.
  NotMade,
};

/// Makes a library where no file is. What a failed creation left where nothing was before counts as made only
/// where it opens as a library, and is removed otherwise; where the disk could not show what stood there
/// before, nothing is taken for made, nor removed.
[[nodiscard]] LibraryCreation CreateLibrary(Pool* pool, const std::string& path,
                                            const char* comment = nullptr);

/// One library kept open for a run of uses of the same path, so that the run opens it once. A use that failed
/// lets it go: the next use opens the library anew, as it would without the run.
class HeldLibrary {
 public:
  HeldLibrary(Pool* pool, LibraryAccess access) : pool_(pool), access_(access) {}

  /// The library held, when it is the one at `path`, or else that library opened now: test it.
  LibraryFile& Open(const std::string& path) {
    if (!file_ || !*file_ || path_ != path) {
      file_.reset();
      file_.emplace(pool_, path, access_);
      path_ = path;
    }
    return *file_;
  }

  void Release() { file_.reset(); }

 private:
  Pool* pool_;
  LibraryAccess access_;
  std::optional<LibraryFile> file_;
  std::string path_;
};
