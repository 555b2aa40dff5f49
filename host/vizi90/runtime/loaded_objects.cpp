// The library list of a run time, and the objects that it has loaded.

#include <algorithm>

#include "base/result.h"
#include "host/vizi90/runtime/stored_object.h"

using namespace host;

namespace {

std::optional<StoredObject> FindInLibrary(Pool* pool, const std::string& library, std::string_view entry) {
  const LibraryFile file(pool, library);
  for (const KindInfo& kind : kKinds) {
    StoredObject object{library, std::string(WithoutExtension(entry)), &kind};
    if (file && file.Has(object.compiledEntry())) return object;
  }
  return std::nullopt;
}

bool DescendsFrom(const Runtime& runtime, const LoadedObject& loaded, std::string_view ancestorName) {
  const auto object = FindInLibrary(runtime.pool, loaded.library, loaded.name);
  return object && std::ranges::any_of(object->Ancestors(runtime), [&](const StoredObject& ancestor) {
           return EqualsNoCase(ancestor.name, ancestorName);
         });
}

}  // namespace

KW_SIBLING_EXPORT char** WINAPI vm_AppGetLibraryList(Runtime* runtime, int* count) {
  *count = 0;
  std::size_t size = runtime->libraries.size() * sizeof(char*);
  for (const std::string& library : runtime->libraries) size += library.size() + 1;
  auto** paths = static_cast<char**>(size ? vm_MemAlloc(size) : nullptr);
  if (!paths) return nullptr;

  char* text = reinterpret_cast<char*>(paths + runtime->libraries.size());
  for (const std::string& library : runtime->libraries) {
    paths[(*count)++] = text;
    text = std::copy_n(library.c_str(), library.size() + 1, text);
  }
  return paths;
}

KW_SIBLING_EXPORT BOOL WINAPI vm_Ord2077(Runtime* runtime, const char* const* libraries, int count) {
  if (!runtime || count < 0 || (count > 0 && !libraries)) return FALSE;
  return Guarded(false, [&] {
    runtime->libraries.assign(libraries, libraries + count);
    return true;
  });
}

KW_SIBLING_EXPORT BOOL WINAPI vm_Ord2203(Runtime* runtime, const char* library, const char* application) {
  if (!runtime || !library || !application) return FALSE;
  return Guarded(false, [&] {
    runtime->applicationLibrary = library;
    runtime->application = application;
    return true;
  });
}

KW_SIBLING_EXPORT void WINAPI vm_RtFree(Runtime*, void* block) { vm_MemFree(block); }

KW_SIBLING_EXPORT PainterStateBlock* WINAPI vm_RtGetStateBlock(Runtime* runtime) {
  return runtime ? &runtime->options : nullptr;
}

KW_SIBLING_EXPORT RuntimeMode WINAPI vm_RtSetMode(Runtime* runtime, RuntimeMode mode) {
  return runtime ? std::exchange(runtime->mode, mode) : mode;
}

KW_SIBLING_EXPORT void WINAPI vm_RtReleaseUnused(Runtime* runtime) {
  if (runtime) runtime->ReleaseUnused();
}

KW_SIBLING_EXPORT BOOL WINAPI vm_RtHasOpenObjects(Runtime* runtime) {
  return runtime &&
         std::ranges::any_of(runtime->objects, [](const auto& object) { return object.second.painters; });
}

KW_SIBLING_EXPORT LoadedObjectId WINAPI vm_FindLoadedObject(Runtime* runtime, const char* library,
                                                            const char* entry) {
  return runtime ? runtime->Find(library, entry) : kObjectNotLoaded;
}

KW_SIBLING_EXPORT BOOL WINAPI vm_IsObjectOpenInPainter(Runtime* runtime, LoadedObjectId object) {
  return runtime->objects.contains(object) && runtime->objects.at(object).painters > 0;
}

KW_SIBLING_EXPORT BOOL WINAPI vm_ClassResolve(Runtime* runtime, const char* entry, const char* library,
                                              LoadedObjectId* object, ClassKind) {
  if (!runtime || !FindInLibrary(runtime->pool, library, entry)) return FALSE;
  runtime->ReleaseUnused();
  *object = runtime->Load(library, entry);
  return TRUE;
}

// A painter has its own object open to write, and that object's ancestors to read.
KW_SIBLING_EXPORT BOOL WINAPI vm_IsClassOpenInPainter(Runtime* runtime, LoadedObjectId object,
                                                      const char* access) {
  if (TextOf(access) == "W") return vm_IsObjectOpenInPainter(runtime, object);
  return runtime->objects.contains(object) && std::ranges::any_of(runtime->objects, [&](const auto& other) {
           return other.second.painters &&
                  DescendsFrom(*runtime, other.second, runtime->objects.at(object).name);
         });
}
