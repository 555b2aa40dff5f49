#pragma once

// VIZI90.dll: the inheritance of the application's menus, user objects and windows, as the class
// hierarchy dialog shows it.

#include <cstdint>

#include "platform/environment.h"

struct Runtime;

/// A high half of a type id that names no class.
inline constexpr std::uint16_t kUnresolvedClassGroup = 0xC000;
inline constexpr std::uint32_t kNoParentNode = 0xFFFF;

/// One class of a kind. The name belongs to the array.
struct ClassNode {
  const char* name;
  std::uint32_t type;    ///< The class number in the low half, its group in the high half.
  std::uint32_t parent;  ///< The index of the ancestor's node, or `kNoParentNode`.
};

/// How the run time names a kind of class, for the hierarchy.
enum ClassKindCode : int {
  kEveryClass = 0x4060,
  kUserObjectClasses = 0x406B,
  kWindowClasses = 0x4074,
  kMenuClasses = 0x4098,
};

extern "C" {

/// The classes of one kind with their ancestors, which come before them; null with a count of 0 for none.
ClassNode* WINAPI vm_Ord2352(Runtime* runtime, int* count, int code);
void WINAPI vm_Ord2353(Runtime* runtime, ClassNode* nodes, int count);
/// The module that implements the class, or null for one of the application.
const char* WINAPI vm_ClassGetModuleName(Runtime* runtime, std::uint16_t classNumber);
}

inline ClassNode* ListClassTree(Runtime* runtime, int* count, int code) {
  return vm_Ord2352(runtime, count, code);
}
inline void FreeClassTree(Runtime* runtime, ClassNode* nodes, int count) {
  vm_Ord2353(runtime, nodes, count);
}
