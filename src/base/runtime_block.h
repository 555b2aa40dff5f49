#pragma once

#include <memory>

#include "platform/vm_classes.h"
#include "platform/vm_runtime.h"

/// Frees a block that the run time handed out.
struct RuntimeDeleter {
  Runtime* runtime;
  void operator()(void* block) const { vm_RtFree(runtime, block); }
};

template <class T>
using RuntimeBlock = std::unique_ptr<T, RuntimeDeleter>;

template <class T>
RuntimeBlock<T> OwnRuntimeBlock(Runtime* runtime, T* block) {
  return RuntimeBlock<T>(block, {runtime});
}
