// Copies, moves and deletes an object's entries together: a failure puts back what was already done.

#include <algorithm>

#include "host/vizi90/runtime/stored_object.h"

namespace host {
namespace {

/// An entry as it was, or its absence.
struct SavedEntry {
  std::string name;
  std::optional<std::string> bytes;
  std::string comment;
  char version[MAX_PATH] = "";
};

class SavedObject {
 public:
  /// Nothing when the library cannot tell what it holds.
  static std::optional<SavedObject> Read(Pool* pool, const StoredObject& object) {
    const LibraryFile file(pool, object.library);
    if (!file) return std::nullopt;
    SavedObject saved(pool, object.library);
    for (const std::string& name : {object.sourceEntry(), object.binaryEntry(), object.compiledEntry()}) {
      SavedEntry& entry = saved.entries_.emplace_back(name);
      if (vm_LibEntryFind(file.get(), name.c_str()) == kLibraryEntryNotFound) continue;
      const auto info = file.Info(name);
      entry.bytes = file.Read(name);
      if (!info || !entry.bytes) return std::nullopt;
      entry.comment = info->comment;
      if (vm_LibEntryGetSccVersion(pool, object.library.c_str(), name.c_str(), entry.version) != 0)
        return std::nullopt;
    }
    return saved;
  }

  bool exists() const { return entries_.front().bytes || entries_.back().bytes; }

  /// Whether `other` holds every entry that this one has, with the same bytes: what is left of a move that
  /// copied the object and could not delete all of it.
  bool IsHeldBy(const SavedObject& other) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].bytes && entries_[i].bytes != other.entries_[i].bytes) return false;
    return true;
  }

  /// Makes `other`'s library hold just what this one does of the object.
  bool CopyOver(const SavedObject& other) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const char* name = entries_[i].name.c_str();
      const bool done = entries_[i].bytes ? vm_LibEntryCopy(pool_, name, nullptr, library_.c_str(),
                                                            other.library_.c_str()) == 0
                                          : other.Delete(other.entries_[i]);
      if (!done) return false;
    }
    return true;
  }

  bool Delete() const {
    return std::all_of(entries_.rbegin(), entries_.rend(),
                       [&](const SavedEntry& entry) { return Delete(entry); });
  }

  void Restore() const {
    LibraryFile file(pool_, library_, LibraryAccess::ReadWrite);
    if (!file) return;
    for (const SavedEntry& entry : entries_) {
      if (!entry.bytes)
        vm_LibEntryDelete(file.get(), entry.name.c_str());
      else if (file.Write(entry.name, *entry.bytes, entry.comment))
        RestoreVersion(entry);
    }
  }

 private:
  SavedObject(Pool* pool, std::string library) : pool_(pool), library_(std::move(library)) {}

  bool Delete(const SavedEntry& entry) const {
    if (!entry.bytes) return true;
    LibraryFile file(pool_, library_, LibraryAccess::ReadWrite);
    return file && file.Delete(entry.name);
  }

  void RestoreVersion(const SavedEntry& entry) const {
    if (*entry.version)
      vm_LibEntrySetSccVersion(pool_, library_.c_str(), entry.name.c_str(), entry.version);
    else
      vm_LibEntryClearSccVersion(pool_, library_.c_str(), entry.name.c_str());
  }

  Pool* pool_;
  std::string library_;
  std::vector<SavedEntry> entries_;  ///< The source first, the compiled entry last.
};

std::optional<SavedObject> Save(Runtime* runtime, const char* library, const char* entry) {
  const auto object = StoredObject::Named(library, entry);
  return runtime && object ? SavedObject::Read(runtime->pool, *object) : std::nullopt;
}

bool Transfer(Runtime* runtime, const char* entry, const char* source, const char* destination, bool isMove) {
  const auto from = Save(runtime, source, entry);
  const auto to = Save(runtime, destination, entry);
  if (!from || !to || !from->exists()) return false;
  if (IsSamePath(source, destination)) return true;
  // Copying the rest of a half-done move over the destination would delete what it lacks there.
  if (isMove && from->IsHeldBy(*to)) return from->Delete();

  if (from->CopyOver(*to)) {
    if (!isMove || from->Delete()) return true;
    from->Restore();
  }
  to->Restore();
  return false;
}

/// The entry's name with the type code of the class kind, unless it has one.
std::string EntryOfClass(std::string_view entry, ClassKind kind) {
  static constexpr std::pair<ClassKind, std::string_view> kTypeCodes[] = {
      {ClassKind::Function, "fun"},    {ClassKind::Structure, "str"}, {ClassKind::UserObject, "udo"},
      {ClassKind::Application, "apl"}, {ClassKind::Window, "win"},    {ClassKind::Menu, "men"},
      {ClassKind::Proxy, "xxy"},
  };
  for (const auto& [classKind, typeCode] : kTypeCodes)
    if (classKind == kind && ExtensionOf(entry).empty()) return WithExtension(entry, typeCode);
  return std::string(entry);
}

}  // namespace
}  // namespace host

using namespace host;

KW_SIBLING_EXPORT int WINAPI vm_ClassRemove(Runtime* runtime, const char* library, const char* entry,
                                            ClassKind kind) {
  const auto object = Save(runtime, library, EntryOfClass(entry, kind).c_str());
  if (!object || !object->exists()) return 0;
  if (object->Delete()) return 1;
  object->Restore();
  return 0;
}

KW_SIBLING_EXPORT int WINAPI vm_ClassEntryCopy(Runtime* runtime, const char* entry, const char* source,
                                               const char* destination) {
  return Transfer(runtime, entry, source, destination, false);
}

KW_SIBLING_EXPORT int WINAPI vm_ClassEntryMove(Runtime* runtime, const char* entry, const char* source,
                                               const char* destination) {
  return Transfer(runtime, entry, source, destination, true);
}
