#pragma once

// VIZI90.dll: which objects of the application an object refers to.

#include <memory>

#include "platform/vm_classes.h"
#include "platform/vm_memory.h"

/// The codes of a reference to an object that is no class of the run time, besides `kObjectKindRecordpane`.
enum ReferenceKindCode : std::uint32_t {
  kReferenceForm = 1,
  kReferenceQuery = 2,
  kReferenceReport = 3,
  kReferencePipeline = 4,
};

/// Names one object that another refers to. The texts belong to the `ObjectReferences` that lists it.
struct ObjectReference {
  const char* library;
  const char* name;
  std::uint32_t reserved;
  std::uint32_t kind;  ///< A code of `ObjectKindCode` or `ReferenceKindCode`.
  /// Of a window: 0 when the object names it only as the ancestor of one of its types.
  std::uint32_t isUsed;
};

struct ObjectReferences {
  void* reserved[2];
  VmList* references;  ///< Of `ObjectReference`, in the order in which the source first names them.
};

extern "C" {
/// Null when the object cannot be read or refers to nothing.
ObjectReferences* WINAPI vm_Ord2365(Runtime* runtime, const char* library, const char* name, int kind);
/// Takes null too.
void WINAPI vm_Ord2276(Runtime* runtime, ObjectReferences* references);
/// What the run time keeps of a class that it has looked up; null for one that it does not know.
const void* WINAPI vm_Ord2312(Runtime* runtime, TypeId type);
}

struct ObjectReferencesDeleter {
  Runtime* runtime;
  void operator()(ObjectReferences* references) const { vm_Ord2276(runtime, references); }
};
using ObjectReferencesPtr = std::unique_ptr<ObjectReferences, ObjectReferencesDeleter>;

inline ObjectReferencesPtr ListObjectReferences(Runtime* runtime, const char* library, const char* name,
                                                int kind) {
  return ObjectReferencesPtr(vm_Ord2365(runtime, library, name, kind), {runtime});
}
inline const void* ClassValueOf(Runtime* runtime, TypeId type) { return vm_Ord2312(runtime, type); }
