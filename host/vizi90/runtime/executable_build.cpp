// The launcher's executable: a library file that holds the compiled objects of the application.

#include "base/library_file.h"
#include "base/pool.h"
#include "host/vizi90/controls.h"
#include "host/vizi90/runtime/stored_object.h"
#include "platform/application_build.h"

namespace host {
namespace {

std::string& TemplateLibrary() {
  static std::string* path = new std::string;
  return *path;
}

/// The compiled entry of that name, of whatever kind it is.
std::optional<std::string> CompiledEntryOf(const LibraryFile& library, const std::string& name) {
  for (const KindInfo& kind : kKinds)
    if (std::string entry = name + "." + std::string(kind.typeCode); kind.isCompiled && library.Has(entry))
      return entry;
  return std::nullopt;
}

bool CopyObject(Pool* pool, const ExecutableObject& object, const std::string& output) {
  const std::string library(TextOf(object.library));
  const LibraryFile from(pool, library);
  const auto entry = from ? CompiledEntryOf(from, std::string(TextOf(object.name))) : std::nullopt;
  return entry && vm_LibEntryCopy(pool, entry->c_str(), nullptr, library.c_str(), output.c_str()) == 0;
}

}  // namespace
}  // namespace host

using namespace host;

KW_SIBLING_EXPORT void WINAPI host_SetTemplateLibrary(const char* path) {
  TemplateLibrary() = std::string(TextOf(path));
}

KW_SIBLING_EXPORT const char* WINAPI host_TemplateLibrary() { return TemplateLibrary().c_str(); }

KW_SIBLING_EXPORT int WINAPI vm_IsPainterOpen(Runtime* runtime) {
  if (!runtime) return 0;
  return static_cast<int>(
      std::ranges::count_if(runtime->objects, [](const auto& object) { return object.second.painters > 0; }));
}

KW_SIBLING_EXPORT int WINAPI vm_Ord2215(Runtime* runtime, ExecutableBuildRequest* request, VmList* objects) {
  return Guarded(0, [&] {
    if (!runtime || !request || !request->outputPath) return 0;
    const std::string output = request->outputPath;
    const std::string comment = Format("%s %s", std::string(TextOf(request->productVersionText)),
                                       std::string(TextOf(request->productVersion)));
    if (vm_LibCreate(runtime->pool, output.c_str(), comment.c_str()) != 0) return 0;
    for (const ExecutableObject* object : ListItems<ExecutableObject>(objects)) {
      if (CopyObject(runtime->pool, *object, output)) continue;
      runtime->compiler.Add(TextOf(object->library), TextOf(object->name), 0, "The object cannot be built");
      return 0;
    }
    return 1;
  });
}

KW_SIBLING_EXPORT void WINAPI vm_Ord2272(Runtime* runtime) { vm_RtReleaseUnused(runtime); }
