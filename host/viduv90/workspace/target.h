#pragma once

#include "host/viduv90/workspace/model_object.h"

namespace host {

/// A target of any kind. Of its last three interfaces it answers the one of its kind.
class Target final : public ModelObject<IUB_WorkspaceTarget, IUB_TargetInfo, IUB_Target,
                                        IUB_TargetLibraryList, IUB_TargetObjects> {
 public:
  /// Throws when the file cannot be read.
  static UB_InterfacePtr<Target> Open(const std::string& file, Container& workspaceServices);
  void Close() { EndServices(); }

  Target(const std::string& file, Container& workspaceServices, const TargetDefinition& definition);

  HRESULT WINAPI QueryInterface(REFIID iid, void** object) override;

  HRESULT WINAPI Deploy() override { return RecordRequest("Deploy"); }
  HRESULT WINAPI IncrementalBuild() override { return Build(RebuildType::Incremental); }
  HRESULT WINAPI FullBuild() override { return Build(RebuildType::Full); }
  HRESULT WINAPI Debug() override { return RecordRequest("Debug"); }
  HRESULT WINAPI Run() override { return RecordRequest("Run"); }

  HRESULT WINAPI GetLibraryList(IUB_StringObject** libraries) override;
  HRESULT WINAPI Refresh(VmList* projects) override;

  HRESULT WINAPI GetRootFolder(IUB_StringObject** folder) override {
    return HandOutText(FolderOf(file()), folder);
  }
  HRESULT WINAPI Build(IEnumUnknown* paths) override { return RecordForEach("Build", paths); }
  HRESULT WINAPI Deploy(IEnumUnknown* paths) override { return RecordForEach("Deploy", paths); }

 private:
  enum class Kind { Libraries, Web, Folder };

  static Kind KindOf(std::string_view type);

  int icon() const override;
  void Apply(const TargetDefinition& definition);
  HRESULT Build(RebuildType type);
  HRESULT RecordForEach(const char* verb, IEnumUnknown* paths) const;

  const Kind kind_;
};

}  // namespace host
