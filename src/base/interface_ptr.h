#pragma once

#include <concepts>
#include <utility>

#include "platform/linkage.h"

/// Holds one reference to a counted object, or none.
template <class T>
class UB_InterfacePtr {
 public:
  UB_InterfacePtr() = default;
  /// Adds a reference; see `Adopt`.
  UB_InterfacePtr(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  UB_InterfacePtr(const UB_InterfacePtr& other) : UB_InterfacePtr(other.object_) {}
  UB_InterfacePtr(UB_InterfacePtr&& other) noexcept : object_(other.Detach()) {}
  template <std::derived_from<T> Derived>
  UB_InterfacePtr(UB_InterfacePtr<Derived> other) : object_(other.Detach()) {}
  ~UB_InterfacePtr() { reset(); }

  UB_InterfacePtr& operator=(UB_InterfacePtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  /// Takes over a reference that the caller owns.
  static UB_InterfacePtr Adopt(T* object) {
    UB_InterfacePtr holder;
    holder.object_ = object;
    return holder;
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  bool operator==(const UB_InterfacePtr&) const = default;

  void reset() {
    if (T* object = Detach()) object->Release();
  }

  [[nodiscard]] T* Detach() { return std::exchange(object_, nullptr); }

  /// Empties the holder to receive an out argument.
  T** put() {
    reset();
    return &object_;
  }
  void** putVoid() { return reinterpret_cast<void**>(put()); }

  /// Gives a caller its own reference; E_FAIL, and null, from an empty holder.
  template <class Interface>
  HRESULT HandOut(Interface** out) const {
    if (!out) return E_INVALIDARG;
    *out = UB_InterfacePtr(*this).Detach();
    return object_ ? S_OK : E_FAIL;
  }

 private:
  T* object_ = nullptr;
};

/// Empty when the object is null or does not answer the interface.
template <class Interface>
UB_InterfacePtr<Interface> Query(IUnknown* object) {
  UB_InterfacePtr<Interface> result;
  if (object) object->QueryInterface(IidOf<Interface>(), result.putVoid());
  return result;
}

template <class Interface, class T>
UB_InterfacePtr<Interface> Query(const UB_InterfacePtr<T>& object) {
  return Query<Interface>(object.get());
}

/// What a method with one out argument gives, as in `Fetch(workspace, &IUB_Workspace::GetCurrentTarget)`.
/// Empty when the object is null or the method fails.
template <class Pointer, class Owner, class Result>
UB_InterfacePtr<Result> Fetch(const Pointer& object, HRESULT (WINAPI Owner::*method)(Result**)) {
  UB_InterfacePtr<Result> result;
  if (object && FAILED(((*object).*method)(result.put()))) result.reset();
  return result;
}

/// The same for a number or a flag, which is `fallback` when it cannot be had.
template <class Pointer, class Owner, class Value>
Value FetchValue(const Pointer& object, HRESULT (WINAPI Owner::*method)(Value*),
                 std::type_identity_t<Value> fallback = {}) {
  Value value = fallback;
  return object && SUCCEEDED(((*object).*method)(&value)) ? value : fallback;
}

/// Answers a getter: writes the value through the caller's pointer.
template <class Value>
HRESULT HandOutValue(std::type_identity_t<Value> value, Value* out, HRESULT whenNull = E_INVALIDARG) {
  if (!out) return whenNull;
  *out = value;
  return S_OK;
}
