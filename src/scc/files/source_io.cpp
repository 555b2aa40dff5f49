#include "api/source_io.h"

#include "base/counted_object.h"

namespace {

class CSourceIOFile final : public CountedObject<ISourceIO> {
 public:
  HRESULT WINAPI IsReadOnly(const char* path, void*, BOOL* readOnly) override {
    return HandOutValue((AttributesOf(path) & FILE_ATTRIBUTE_READONLY) != 0, readOnly);
  }

  HRESULT WINAPI SetReadOnly(const char* path, void*, BOOL readOnly) override {
    const DWORD others = AttributesOf(path) & ~FILE_ATTRIBUTE_READONLY;
    return SetAttributes(path, nullptr, readOnly ? others | FILE_ATTRIBUTE_READONLY : others);
  }

  HRESULT WINAPI GetAttributes(const char* path, void*, DWORD* attributes) override {
    return HandOutValue(AttributesOf(path), attributes);
  }

  HRESULT WINAPI SetAttributes(const char* path, void*, DWORD attributes) override {
    return path && SetFileAttributesA(path, attributes ? attributes : FILE_ATTRIBUTE_NORMAL) ? S_OK : E_FAIL;
  }

 private:
  static DWORD AttributesOf(const char* path) {
    const DWORD attributes = path ? GetFileAttributesA(path) : INVALID_FILE_ATTRIBUTES;
    return attributes == INVALID_FILE_ATTRIBUTES ? 0 : attributes;
  }
};

class CSourceIOLibrary final : public CountedObject<ISourceIO> {
 public:
  explicit CSourceIOLibrary(IUB_ServiceContainer* owner) : owner_(owner) {}

  HRESULT WINAPI IsReadOnly(const char*, void*, BOOL*) override { return E_FAIL; }
  HRESULT WINAPI SetReadOnly(const char*, void*, BOOL) override { return E_FAIL; }
  HRESULT WINAPI GetAttributes(const char*, void*, DWORD*) override { return E_NOTIMPL; }
  HRESULT WINAPI SetAttributes(const char*, void*, DWORD) override { return E_NOTIMPL; }

 private:
  UB_InterfacePtr<IUB_ServiceContainer> owner_;
};

}  // namespace

HRESULT WINAPI KW_CreateSourceIOFile(ISourceIO** io) {
  return Guarded([&] { return Make<CSourceIOFile>().HandOut(io); });
}

HRESULT WINAPI KW_CreateSourceIOKWL(IUB_ServiceContainer* owner, ISourceIO** io) {
  return Guarded([&] { return Make<CSourceIOLibrary>(owner).HandOut(io); });
}
