#pragma once

// VIZI90.dll and VIDUV90.dll: runtime sessions opened for a moment, and the language's enumerations.

#include "platform/vm_classes.h"

/// What the environment keeps of the virtual machine.
struct VmModuleRecord {
  HMODULE module;
  Pool* pool;
  Runtime* session;  ///< The session of the open application, or null.
  void* machine;     ///< What `vm_ContextOpen` is given first.
};

/// The libraries of a session that `vm_ContextOpen` opens.
struct VmContextLibraries {
  void* reserved0;
  const char* path;
  void* reserved1;
};

/// An element of an enumeration: its name and its value.
struct NamedValue {
  const char* name;
  std::uint32_t value;
};
static_assert(!kIs32Bit || sizeof(NamedValue) == 8);

extern "C" {

VmModuleRecord* WINAPI sys_GetVmModule(IUB_Environment* environment);

/// A session of its own over the libraries, a block of `pool` that `vm_PoolFree` ends; null on failure.
Runtime* WINAPI vm_ContextOpen(void* machine, int reserved0, const char* const* libraries, int count,
                               Pool* pool, int reserved1, int reserved2, const VmContextLibraries* paths);

/// The enumerations of the language, as names with their ids.
NamedValue* WINAPI vm_Ord2074(Runtime* runtime, TypeId application, int* count);
/// The values of one enumeration, in their order.
NamedValue* WINAPI vm_Ord2128(Runtime* runtime, std::uint32_t enumeration, int* count);
}

inline NamedValue* ListEnumerations(Runtime* runtime, TypeId application, int* count) {
  return vm_Ord2074(runtime, application, count);
}
inline NamedValue* ListEnumerationValues(Runtime* runtime, std::uint32_t enumeration, int* count) {
  return vm_Ord2128(runtime, enumeration, count);
}
