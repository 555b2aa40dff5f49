#pragma once

// Failures travel as exceptions inside the module and as result codes across its boundary.

#include <exception>
#include <new>
#include <utility>

#include "platform/linkage.h"

class ResultError : public std::exception {
 public:
  explicit ResultError(HRESULT code) : code_(code) {}

  HRESULT code() const { return code_; }
  const char* what() const noexcept override { return "operation failed"; }

 private:
  HRESULT code_;
};

/// Throws a failure code; passes any other on.
inline HRESULT Check(HRESULT result) {
  if (FAILED(result)) throw ResultError(result);
  return result;
}

/// For what one of the environment's allocators returned.
template <class T>
T* CheckAllocated(T* block) {
  if (!block) throw std::bad_alloc();
  return block;
}

/// Runs the body of an interface method or of an export that answers with a result code. A body that
/// returns nothing gives S_OK.
template <class Body>
HRESULT Guarded(Body&& body) noexcept {
  try {
    if constexpr (std::is_void_v<decltype(body())>) {
      body();
      return S_OK;
    } else {
      return body();
    }
  } catch (const ResultError& error) {
    return error.code();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

/// The same for every other export, window procedure or callback: `failure` is its answer to an exception.
template <class Result, class Body>
Result Guarded(Result failure, Body&& body) noexcept {
  Guarded([&] { failure = body(); });
  return failure;
}
