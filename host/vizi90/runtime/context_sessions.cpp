// Sessions of the run time that a caller opens for a moment, each in a block of its pool.

#include <mutex>
#include <set>

#include "host/vizi90/runtime.h"
#include "platform/vm_session.h"

namespace host {
namespace {

struct OpenSessions {
  std::mutex lock;
  std::set<void*> blocks;
};

OpenSessions& Sessions() {
  static OpenSessions sessions;
  return sessions;
}

}  // namespace

bool EndContextSession(void* block) {
  OpenSessions& sessions = Sessions();
  {
    const std::lock_guard lock(sessions.lock);
    if (!sessions.blocks.erase(block)) return false;
  }
  static_cast<Runtime*>(block)->~Runtime();
  return true;
}

}  // namespace host

KW_SIBLING_EXPORT Runtime* WINAPI vm_ContextOpen(void*, int, const char* const* libraries, int count,
                                                 Pool* pool, int, int, const VmContextLibraries*) {
  void* block = pool ? vm_PoolAlloc(pool, sizeof(Runtime), 0) : nullptr;
  if (!block) return nullptr;
  auto* runtime = new (block) Runtime(pool);
  for (int i = 0; libraries && i < count; ++i)
    if (libraries[i]) runtime->libraries.emplace_back(libraries[i]);
  host::OpenSessions& sessions = host::Sessions();
  const std::lock_guard lock(sessions.lock);
  sessions.blocks.insert(block);
  return runtime;
}
