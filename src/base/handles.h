#pragma once

#include <utility>

#include "platform/linkage.h"

/// Owns a handle that `Close` ends. Null and INVALID_HANDLE_VALUE both mean none.
template <class Handle, auto Close>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  ~UniqueHandle() { reset(); }

  UniqueHandle& operator=(UniqueHandle other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

  [[nodiscard]] Handle release() { return std::exchange(handle_, nullptr); }

  void reset() {
    if (const Handle handle = release()) Close(handle);
  }

 private:
  Handle handle_ = nullptr;
};

using KernelHandle = UniqueHandle<HANDLE, CloseHandle>;
using FindHandle = UniqueHandle<HANDLE, FindClose>;
using ModuleHandle = UniqueHandle<HMODULE, FreeLibrary>;
using WindowHandle = UniqueHandle<HWND, DestroyWindow>;
using MenuHandle = UniqueHandle<HMENU, DestroyMenu>;
using IconHandle = UniqueHandle<HICON, DestroyIcon>;
template <class GdiHandle>
using GdiObject = UniqueHandle<GdiHandle, DeleteObject>;
