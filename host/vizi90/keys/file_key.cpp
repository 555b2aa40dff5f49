/*
 * Keeps settings keys in a text file, which is held in memory as a tree while any key on it is
 * open. Opening reads the file, takes or makes the `Store` for its path and hands out a key on the
 * root; keys opened from that one share its `Opening`. Changes touch only the tree and mark the
 * store, and the file is written by `Flush` or when an `Opening` ends. The store's mutex guards
 * its tree, text and mark, and has to be held for all work on them.
 */
#include <algorithm>

#include "base/counted_object.h"
#include "base/files.h"
#include "base/host_string.h"
#include "base/paths.h"
#include "host/vizi90/controls.h"
#include "host/vizi90/keys/key_tree.h"
#include "platform/settings_key.h"

namespace host {
namespace {

const HRESULT kAbsent = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);

bool AllowsWriting(REGSAM access) { return (access & KEY_SET_VALUE) != 0; }

/// A file's keys in memory. Whoever opens the file while it is unchanged on disk shares them.
struct Store {
  std::string path;
  std::optional<std::string> savedText;  ///< Nothing while there is no file.
  std::shared_ptr<KeyTree> root;
  bool isChanged = false;
  std::mutex mutex;

  // The caller holds the mutex.
  HRESULT Save() {
    if (host_ShouldFail(CallKind::File)) return HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
    std::string text = root->Text();
    FileReplacement file(path);
    file.Write(text);
    if (!file.Commit()) return HRESULT_FROM_WIN32(file.error());
    // Moved on only after the commit: a failed save leaves `isChanged` set, so a later `Flush`
    // tries again, and `savedText` keeps to what was last read or written, which `OpenStore`
    // compares with the disk.
    savedText = std::move(text);
    isChanged = false;
    return S_OK;
  }
};

/// Nothing for a missing file that may be created.
std::optional<std::string> ReadStoreText(const std::string& path, REGSAM access) {
  if (host_ShouldFail(CallKind::File)) throw ResultError(HRESULT_FROM_WIN32(ERROR_READ_FAULT));
  auto text = ReadWholeFile(path);
  // A file that is there but cannot be read must not pass for a missing one, or a later save would
  // replace it with an almost empty tree.
  if (!text && PathExists(path)) throw ResultError(E_ACCESSDENIED);
  if (!text && (path.empty() || !AllowsWriting(access))) throw ResultError(kAbsent);
  return text;
}

std::shared_ptr<Store> OpenStore(const std::string& path, REGSAM access) {
  static std::mutex mutex;
  // Weak, so that the map keeps no store alive; the keys do, through their `Opening`.
  static NoCaseMap<std::weak_ptr<Store>> openStores;
  const std::lock_guard lock(mutex);
  // Also sweeps the empty entry that the look-up below leaves when the parsing then fails.
  std::erase_if(openStores, [](const auto& entry) { return entry.second.expired(); });

  auto text = ReadStoreText(path, access);
  if (const auto store = openStores[path].lock()) {
    const std::lock_guard storeLock(store->mutex);
    // Compared with the text last saved, not with the tree, so a new opening also sees changes not
    // yet written. If something else rewrote the file, a new store takes the entry, and older keys
    // stay on theirs.
    if (store->savedText == text) return store;
  }
  // A missing file starts as an empty tree.
  auto root = KeyTree::Parse(text.value_or(""));
  if (!root) throw ResultError(HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT));
  auto store = std::make_shared<Store>(path, std::move(text), std::move(root));
  openStores[path] = store;
  return store;
}

/// Shared by the keys that descend from one opening of the file; saves when the last of them ends.
struct Opening {
  std::shared_ptr<Store> store;

  ~Opening() {
    const std::lock_guard lock(store->mutex);
    // Nothing may be thrown out of a destructor, and the result is lost here. Whoever has to know
    // that the file was written calls `Flush` before the last release.
    if (store->isChanged) Guarded([&] { return store->Save(); });
  }
};

/// A key's own access mask decides whether it can be changed, whatever its parent's was.
class FileKey final : public CountedObject<IUB_SettingsKey> {
 public:
  FileKey(std::shared_ptr<Opening> opening, std::shared_ptr<KeyTree> tree, REGSAM access)
      : opening_(std::move(opening)), tree_(std::move(tree)), access_(access) {}

  HRESULT WINAPI OpenKey(IUB_StringObject* name, REGSAM access, IUB_SettingsKey** key) override {
    if (key) *key = nullptr;
    return Locked([&] {
      const auto found = tree_->subKeys.find(UB_StringText(name));
      return found == tree_->subKeys.end() ? kAbsent
                                           : Make<FileKey>(opening_, found->second, access).HandOut(key);
    });
  }

  HRESULT WINAPI CreateKey(IUB_StringObject* name, REGSAM access, IUB_SettingsKey** key) override {
    // Write access in either mask is enough to add the key. Without it this is a plain opening,
    // and a missing key gives `kAbsent`.
    if (AllowsWriting(access | access_)) {
      Locked([&] {
        // An existing sub-key is left as it is and does not mark the store as changed.
        store().isChanged |= tree_->subKeys.emplace(UB_StringText(name), std::make_shared<KeyTree>()).second;
      });
    }
    // The lock has to be free again here, since `OpenKey` takes it and a `std::mutex` cannot be
    // locked twice by one thread.
    return OpenKey(name, access, key);
  }

  HRESULT WINAPI DeleteKey(IUB_StringObject* name) override {
    return Change([&] { return tree_->subKeys.erase(std::string(UB_StringText(name))) ? S_OK : kAbsent; });
  }

  HRESULT WINAPI GetValue(IUB_StringObject* name, IUB_StringObject** value) override {
    if (value) *value = nullptr;
    return Locked([&] { return HandOutText(TextNamed(name), value); });
  }

  HRESULT WINAPI SetValue(IUB_StringObject* name, IUB_StringObject* value) override {
    return SetText(name, UB_StringText(value));
  }

  HRESULT WINAPI GetIntValue(IUB_StringObject* name, int* value) override {
    return Locked([&] {
      // Numbers are kept as text: 12 is stored as "12", and a text such as "abc" gives
      // DISP_E_TYPEMISMATCH.
      const auto number = ParseInt(TextNamed(name));
      return number ? HandOutValue(*number, value) : DISP_E_TYPEMISMATCH;
    });
  }

  HRESULT WINAPI SetIntValue(IUB_StringObject* name, int value) override {
    return Guarded([&] { return SetText(name, std::to_string(value)); });
  }

  HRESULT WINAPI EnumValue(ULONG index, IUB_StringObject** name, IUB_StringObject** value) override {
    return Locked([&] {
      const KeyTree::Value* found = tree_->At(index);
      if (!found) return HRESULT_FROM_WIN32(ERROR_NO_MORE_ITEMS);
      // Made before the name is handed out, so that a failure cannot leave the caller with a name
      // and no value.
      const StringPtr text = UB_MakeString(found->text);
      UB_MakeString(found->name).HandOut(name);
      text.HandOut(value);
      return S_OK;
    });
  }

  HRESULT WINAPI DeleteValue(IUB_StringObject* name) override {
    return Change([&] { return tree_->Remove(UB_StringText(name)) ? S_OK : kAbsent; });
  }

  HRESULT WINAPI Flush() override {
    // Without a saved text there is no file yet, so a flush creates it even when no key was
    // changed.
    return Locked([&] { return store().isChanged || !store().savedText ? store().Save() : S_OK; });
  }

 private:
  Store& store() const { return *opening_->store; }

  template <class Body>
  HRESULT Locked(Body body) {
    const std::lock_guard lock(store().mutex);
    return Guarded(body);
  }

  /// `body` answers S_OK when it has changed something.
  template <class Body>
  HRESULT Change(Body body) {
    if (!AllowsWriting(access_)) return E_ACCESSDENIED;
    // A failure is thrown by `Check` and leaves the mark alone. S_FALSE leaves it too, and the
    // caller still gets success.
    return Locked([&] { store().isChanged |= Check(body()) == S_OK; });
  }

  HRESULT SetText(IUB_StringObject* name, std::string_view text) {
    return Change([&] {
      const KeyTree::Value* old = tree_->Find(UB_StringText(name));
      // Setting the same text again does not cause the file to be written.
      if (old && old->text == text) return S_FALSE;
      tree_->Set(UB_StringText(name), text);
      return S_OK;
    });
  }

  // The reference points into the tree, so it may be used only inside `Locked`.
  const std::string& TextNamed(IUB_StringObject* name) const {
    const KeyTree::Value* found = tree_->Find(UB_StringText(name));
    if (!found) throw ResultError(kAbsent);
    return found->text;
  }

  const std::shared_ptr<Opening> opening_;
  // Shared with the parent's tree. After `DeleteKey` on the parent this key still works, but its
  // changes no longer reach the file.
  const std::shared_ptr<KeyTree> tree_;
  const REGSAM access_;
};

}  // namespace
}  // namespace host

KW_SIBLING_EXPORT HRESULT WINAPI vm_RegOpenKeyEx(const char* file, REGSAM access, IUB_SettingsKey** key) {
  if (!file || !key) return E_INVALIDARG;
  *key = nullptr;
  return Guarded([&] {
    const auto store = host::OpenStore(FullPath(file), access);
    return Make<host::FileKey>(std::make_shared<host::Opening>(store), store->root, access).HandOut(key);
  });
}
