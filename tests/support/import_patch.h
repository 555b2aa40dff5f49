#pragma once

#include <windows.h>

#include <type_traits>

namespace support {

/// Redirects the module's calls of a function that it imports by name, for the rest of the process. Gives the
/// function that was called before, or null when the module does not import it.
void* PatchImport(HMODULE module, const char* name, void* replacement);

/// The same, keeping in `original` what the replacement can pass a call on to.
template <class Function>
void PatchImport(HMODULE module, const char* name, std::type_identity_t<Function>* replacement,
                 Function*& original) {
  void* const before = PatchImport(module, name, reinterpret_cast<void*>(replacement));
  if (before && !original) original = reinterpret_cast<Function*>(before);
}

}  // namespace support
