#pragma once

#include <atomic>

#include "base/interface_ptr.h"
#include "base/result.h"
#include "platform/vm_memory.h"

/// IUnknown for a class with the given interfaces. It answers each of them by its id, and the first is the
/// object's identity. The object lives on the environment's heap and starts with its creator's reference.
template <class Primary, class... Others>
class CountedObject : public Primary, public Others... {
 public:
  CountedObject(const CountedObject&) = delete;
  CountedObject& operator=(const CountedObject&) = delete;

  static void* operator new(std::size_t bytes) { return CheckAllocated(vm_MemAlloc(bytes)); }
  static void operator delete(void* block) { vm_MemFree(block); }

  HRESULT WINAPI QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = iid == IID_IUnknown ? identity() : As<Primary>(iid);
    ((*object = *object ? *object : As<Others>(iid)), ...);
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

  ULONG WINAPI AddRef() final { return ++references_; }

  // Not inlined: the compiler cannot know that other references exist, and warns of a use after free.
  [[gnu::noinline]] ULONG WINAPI Release() final {
    const ULONG remaining = --references_;
    if (remaining == 0) {
      references_ = 1;  // The destructor may lend the object out.
      delete this;
    }
    return remaining;
  }

  IUnknown* identity() { return static_cast<Primary*>(this); }

 protected:
  CountedObject() = default;
  virtual ~CountedObject() = default;

 private:
  template <class Interface>
  void* As(REFIID iid) {
    return iid == IidOf<Interface>() ? static_cast<Interface*>(this) : nullptr;
  }

  std::atomic<ULONG> references_ = 1;
};

template <class Object, class... Arguments>
UB_InterfacePtr<Object> Make(Arguments&&... arguments) {
  return UB_InterfacePtr<Object>::Adopt(new Object(std::forward<Arguments>(arguments)...));
}

/// The body of a creation function: makes the object and hands out the interface that was asked for.
template <class Object, class... Arguments>
HRESULT CreateInstance(REFIID iid, void** object, Arguments&&... arguments) {
  if (!object) return E_INVALIDARG;
  *object = nullptr;
  return Guarded(
      [&] { return Make<Object>(std::forward<Arguments>(arguments)...)->QueryInterface(iid, object); });
}
