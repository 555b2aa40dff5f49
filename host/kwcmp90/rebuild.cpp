#include "api/object_kinds.h"
#include "base/library_file.h"
#include "host/vizi90/runtime.h"

namespace {

struct Job {
  std::string library;
  std::string entry;
  bool isRecordpane;
};

void AddJobs(Runtime& runtime, const std::string& library, RebuildType type, std::vector<Job>& jobs) {
  const LibraryFile file(runtime.pool, library);
  const auto entries = file ? file.List() : std::nullopt;
  if (!entries) return runtime.compiler.Add(library, "", 0, "The library cannot be read");

  for (const LibraryFile::Entry& source : *entries) {
    for (const KindInfo& kind : kKinds) {
      if (!kind.isCompiled || !HasExtension(source.name, kind.sourceExtension)) continue;
      const std::string entry = WithExtension(source.name, kind.typeCode);
      const auto compiled = file.Info(entry);
      // Times count whole seconds, so a source of the same second may be the newer.
      if (type != RebuildType::Incremental || !compiled || compiled->time <= source.time)
        jobs.push_back({library, entry, kind.objectKind == ObjectKind::Recordpane});
    }
  }
}

}  // namespace

KW_SIBLING_EXPORT void WINAPI cm_rebuild_application(Runtime* runtime, RebuildType type, int* compiled,
                                                     RebuildState* state) {
  const std::uint32_t messagesBefore = runtime->compiler.messageCount;
  std::vector<Job> jobs;
  for (const std::string& library : runtime->libraries) AddJobs(*runtime, library, type, jobs);

  std::erase_if(jobs, [&](const Job& job) {
    return !job.isRecordpane && !vm_CompileEntryDecls(runtime, job.library.c_str(), job.entry.c_str());
  });
  int count = 0;
  for (const Job& job : jobs)
    count += (job.isRecordpane ? cmp_RegenRecordpane : vm_CompileEntry)(runtime, job.library.c_str(),
                                                                        job.entry.c_str());

  if (compiled) *compiled = count;
  *state = runtime->compiler.messageCount == messagesBefore ? RebuildState::Clean : RebuildState::Errors;
}
