// A runtime library is a library without sources. The stand-in writes the same for machine code.

#include "api/object_kinds.h"
#include "base/library_file.h"
#include "base/result.h"
#include "host/vizi90/runtime.h"
#include "platform/application_build.h"

namespace {

bool IsSource(std::string_view name) {
  return std::ranges::any_of(kKinds,
                             [&](const KindInfo& kind) { return HasExtension(name, kind.sourceExtension); });
}

class Build {
 public:
  Build(Runtime& runtime, BuildRequest& request) : runtime_(runtime), request_(request) {}

  bool Run() {
    if (!Reach(BuildStep::Inspecting, nullptr)) return false;
    const LibraryFile library(runtime_.pool, request_.libraryPath);
    const auto entries = library ? library.List() : std::nullopt;
    if (!entries) return Fail("", "The library cannot be read.");
    if (vm_LibCreate(runtime_.pool, request_.outputPath, nullptr) != 0)
      return Fail("", "The runtime library cannot be created.");

    for (const LibraryFile::Entry& entry : *entries)
      if (!IsSource(entry.name) && !Write(entry.name)) return false;
    return !request_.machineCode || (Reach(BuildStep::Compiling, request_.outputPath) &&
                                     Reach(BuildStep::Linking, request_.outputPath));
  }

 private:
  bool Write(const std::string& entry) {
    const std::string object(WithoutExtension(entry));
    const BuildStep step = request_.machineCode ? BuildStep::Generating : BuildStep::Writing;
    if (!Reach(step, request_.libraryPath, object.c_str())) return false;
    return vm_LibEntryCopy(runtime_.pool, entry.c_str(), nullptr, request_.libraryPath,
                           request_.outputPath) == 0 ||
           Fail(entry, "The object cannot be written.");
  }

  /// False when the user has cancelled.
  bool Reach(BuildStep step, const char* path, const char* object = nullptr) {
    request_.step = step;
    request_.stepPath = path;
    request_.stepObject = object;
    return !request_.progress || request_.progress(&request_);
  }

  bool Fail(std::string_view entry, std::string_view reason) {
    runtime_.compiler.Add(request_.libraryPath, entry, 0, reason);
    return false;
  }

  Runtime& runtime_;
  BuildRequest& request_;
};

}  // namespace

KW_SIBLING_EXPORT BOOL WINAPI vm_BuildRuntimeLibrary(Runtime* runtime, BuildRequest* request) {
  return runtime && Guarded(false, [&] { return Build(*runtime, *request).Run(); });
}

KW_SIBLING_EXPORT int WINAPI vm_LibResourceWrite(Pool* pool, HWND, UINT, const char* library,
                                                 const char* data, UINT size, const char* name) {
  return Guarded(kLibraryFailure, [&] {
    LibraryFile file(pool, library, LibraryAccess::Write);
    return file && file.Write(name, {data, size}) ? 0 : kLibraryFailure;
  });
}
