#pragma once

#include "base/host_string.h"
#include "base/paths.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "platform/system_services.h"

/// Surrounds a file dialog, which then opens where the environment's last one was left. The process's
/// current directory is put back.
class [[nodiscard]] LastDirectoryScope : ScopeGuard {
 public:
  explicit LastDirectoryScope(IUB_ServiceContainer* environmentServices) : services_(environmentServices) {
    if (const auto last = OptionalText(GetService<IUB_StringObject>(services_, IUB_LastDirectory)))
      SetCurrentDirectoryA(last->c_str());
  }
  ~LastDirectoryScope() {
    Guarded([&] { services_->RegisterService(IUB_LastDirectory, UB_MakeString(CurrentDirectory()).get()); });
  }

 private:
  CurrentDirectoryGuard directory_;
  IUB_ServiceContainer* services_;
};
