/*
 * Offers the same settings-key interface on the Windows registry. `vm_RegOpenKey` and the keys'
 * own `OpenKey` meet in `OpenRegistryKey`, and each key object owns one registry handle and keeps
 * no copy of the values, so every call goes straight to the system. Registry statuses are turned
 * into HRESULTs, which `Check` throws inside `Guarded` bodies.
 */
#include "base/counted_object.h"
#include "base/handles.h"
#include "base/host_string.h"
#include "base/text.h"
#include "platform/settings_key.h"

namespace host {
namespace {

using KeyHandle = UniqueHandle<HKEY, RegCloseKey>;

// The registry's limit for the name of a value, without the null.
constexpr DWORD kMaxNameLength = 16383;

HRESULT ResultOf(LSTATUS status) { return HRESULT_FROM_WIN32(status); }

// The registry calls read up to a null, so the text has to be followed by one; its length is not
// passed on.
const char* CText(IUB_StringObject* string) { return UB_StringText(string).data(); }

// Declared ahead because `RegistryKey` calls it and it makes a `RegistryKey`.
HRESULT OpenRegistryKey(HKEY parent, IUB_StringObject* path, REGSAM access, IUB_SettingsKey** key);

class RegistryKey final : public CountedObject<IUB_SettingsKey> {
 public:
  explicit RegistryKey(KeyHandle key) : key_(std::move(key)) {}

  HRESULT WINAPI OpenKey(IUB_StringObject* name, REGSAM access, IUB_SettingsKey** key) override {
    return OpenRegistryKey(key_.get(), name, access, key);
  }

  HRESULT WINAPI CreateKey(IUB_StringObject* name, REGSAM access, IUB_SettingsKey** key) override {
    if (key) *key = nullptr;
    return Guarded([&] {
      HKEY created = nullptr;
      Check(ResultOf(
          RegCreateKeyExA(key_.get(), CText(name), 0, nullptr, 0, access, nullptr, &created, nullptr)));
      // The handle gets its owner at once, so it is closed if making the object fails. A key that
      // already exists is opened, not emptied.
      return Make<RegistryKey>(KeyHandle(created)).HandOut(key);
    });
  }

  HRESULT WINAPI DeleteKey(IUB_StringObject* name) override {
    // To the registry an empty name means the open key itself, so the call would wipe this key's
    // own content.
    return UB_StringText(name).empty() ? E_INVALIDARG : ResultOf(RegDeleteTreeA(key_.get(), CText(name)));
  }

  HRESULT WINAPI GetValue(IUB_StringObject* name, IUB_StringObject** value) override {
    if (value) *value = nullptr;
    return Guarded([&] { return HandOutText(ReadText(CText(name)), value); });
  }

  HRESULT WINAPI SetValue(IUB_StringObject* name, IUB_StringObject* value) override {
    // The size includes the null: "abc" is stored as 4 bytes.
    return ResultOf(RegSetKeyValueA(key_.get(), nullptr, CText(name), REG_SZ, CText(value),
                                    UB_StringText(value).size() + 1));
  }

  HRESULT WINAPI GetIntValue(IUB_StringObject* name, int* value) override {
    int number = 0;
    DWORD size = sizeof number;
    // Only a REG_DWORD is accepted; digits stored as text give an error, unlike in a key file.
    const LSTATUS status =
        RegGetValueA(key_.get(), nullptr, CText(name), RRF_RT_REG_DWORD, nullptr, &number, &size);
    return status == ERROR_SUCCESS ? HandOutValue(number, value) : ResultOf(status);
  }

  HRESULT WINAPI SetIntValue(IUB_StringObject* name, int value) override {
    return ResultOf(RegSetKeyValueA(key_.get(), nullptr, CText(name), REG_DWORD, &value, sizeof value));
  }

  /// A value that is no text is handed out as the empty text.
  HRESULT WINAPI EnumValue(ULONG index, IUB_StringObject** name, IUB_StringObject** value) override {
    return Guarded([&] {
      std::string found(kMaxNameLength, '\0');
      // The string has room for its own null behind the last character, hence one more than its
      // length.
      DWORD size = kMaxNameLength + 1;
      DWORD type = REG_NONE;
      // An index past the last value throws ERROR_NO_MORE_ITEMS, which callers see as the end of
      // the listing.
      Check(
          ResultOf(RegEnumValueA(key_.get(), index, found.data(), &size, nullptr, &type, nullptr, nullptr)));
      // `ReadText` would throw for other types and so break off the caller's listing. It also runs
      // before the name is handed out, so a failure hands out neither.
      const StringPtr text =
          UB_MakeString(type == REG_SZ || type == REG_EXPAND_SZ ? ReadText(found.c_str()) : "");
      // `c_str` cuts the long buffer at the null after the name.
      UB_MakeString(found.c_str()).HandOut(name);
      text.HandOut(value);
    });
  }

  HRESULT WINAPI DeleteValue(IUB_StringObject* name) override {
    return ResultOf(RegDeleteValueA(key_.get(), CText(name)));
  }

  HRESULT WINAPI Flush() override { return ResultOf(RegFlushKey(key_.get())); }

 private:
  std::string ReadText(const char* name) const {
    DWORD size = 0;
    // Asks for the size first. A REG_EXPAND_SZ value passes as well, with its variables expanded,
    // because RRF_NOEXPAND is not set. If the value grows before the second call, that call fails
    // and the error goes to the caller.
    Check(ResultOf(RegGetValueA(key_.get(), nullptr, name, RRF_RT_REG_SZ, nullptr, nullptr, &size)));
    std::string text(size, '\0');
    Check(ResultOf(RegGetValueA(key_.get(), nullptr, name, RRF_RT_REG_SZ, nullptr, text.data(), &size)));
    // Drops the null that the size counts: "abc" needs 4 bytes and comes back as 3.
    return text.c_str();
  }

  const KeyHandle key_;
};

// The parent may be a predefined root or an open key; it stays the caller's and is not closed
// here.
HRESULT OpenRegistryKey(HKEY parent, IUB_StringObject* path, REGSAM access, IUB_SettingsKey** key) {
  if (key) *key = nullptr;
  return Guarded([&] {
    HKEY opened = nullptr;
    Check(ResultOf(RegOpenKeyExA(parent, CText(path), 0, access, &opened)));
    return Make<RegistryKey>(KeyHandle(opened)).HandOut(key);
  });
}

}  // namespace
}  // namespace host

KW_SIBLING_EXPORT HRESULT WINAPI vm_RegOpenKey(HKEY root, IUB_StringObject* path, REGSAM access,
                                               IUB_SettingsKey** key) {
  return host::OpenRegistryKey(root, path, access, key);
}
