#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/paths.h"
#include "base/text.h"
#include "host/vizi90/runtime.h"
#include "platform/system_services.h"
#include "platform/vm_session.h"

namespace host {

/// What stands behind an `IUB_Environment`.
class EnvironmentRecord final : public IUB_Environment {
 public:
  EnvironmentRecord() : IUB_Environment() {}
  EnvironmentRecord(const EnvironmentRecord&) = delete;
  EnvironmentRecord& operator=(const EnvironmentRecord&) = delete;

  static EnvironmentRecord& Of(IUB_Environment* environment) {
    return *static_cast<EnvironmentRecord*>(environment);
  }

  HRESULT WINAPI QueryInterface(REFIID iid, void** object) override {
    *object = iid == IID_IUnknown || iid == kIid ? this : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
  }
  ULONG WINAPI AddRef() override { return 1; }
  ULONG WINAPI Release() override { return 1; }

  /// The run time of an application that is open already stays, with what it has loaded, and so does the
  /// icon that the launcher wizard chose for it.
  void OpenApplication(std::string name, std::string library, std::vector<std::string> libraries,
                       std::string_view icon = {}) {
    if (name_ != name || !*application_.iconFile) CopyText(application_.iconFile, icon);
    if (!runtime_) {
      runtime_ = std::make_unique<Runtime>(pool);
      ReadMessageOptions(runtime_->options);
    }
    runtime_->libraries = std::move(libraries);
    // Callers pass the record's own texts from one call to the next, so those that stay must not move.
    if (name_ != name) name_ = std::move(name);
    if (library_ != library) library_ = std::move(library);
    application_.name = name_.c_str();
    application_.library = library_.c_str();
    runtime = runtime_.get();
    compiler = &runtime_->compiler;
    currentApplication = &application_;

    const auto isCurrent = [this](const std::string& path) { return IsSamePath(path, currentLibrary); };
    if (std::ranges::none_of(runtime->libraries, isCurrent)) currentLibrary = library_;
  }

  void CloseApplication() {
    runtime = nullptr;
    compiler = nullptr;
    currentApplication = nullptr;
    currentLibrary.clear();
  }

  /// Compiles the open application; the compiler then holds this build's messages alone.
  bool Build(RebuildType type) {
    if (!runtime) return false;
    cmp_ClearErrors(compiler);
    RebuildState state = RebuildState::Errors;
    cm_rebuild_application(runtime, type, nullptr, &state);
    return state != RebuildState::Errors;
  }

  std::string targetFile;  ///< Empty unless this is a target's record.
  std::string currentLibrary;
  std::string librarySelection;  ///< Of the object dialogs.
  VmModuleRecord vmModule{};     ///< As `sys_GetVmModule` last gave it.

 private:
  /// As the painter reads them, by the same keys.
  static void ReadMessageOptions(PainterStateBlock& options) {
    options.InformationMessages = sys_ProfileGetInt(nullptr, "kw", "InformationMessages", 1) != 0;
    options.ObsoleteMessages = sys_ProfileGetInt(nullptr, "kw", "ObsoleteMessages", 1) != 0;
    options.BatchCompileMessages = sys_ProfileGetInt(nullptr, "Library", "BatchCompileMessages", 1) != 0;
  }

  std::unique_ptr<Runtime> runtime_;
  std::string name_;
  std::string library_;
  ApplicationRecord application_{};
};

/// What the frame's output tells of a build.
inline std::string BuildLine(RebuildType type, std::string_view name, bool built) {
  std::string line = type == RebuildType::Full ? "Full build of " : "Incremental build of ";
  return line.append(name).append(built ? "" : " failed");
}

}  // namespace host
