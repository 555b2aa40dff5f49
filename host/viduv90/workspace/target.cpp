#include "host/viduv90/workspace/target.h"

#include "base/collection.h"
#include "base/scope_guards.h"
#include "host/viduv90/resource_ids.h"
#include "host/viduv90/workspace/model_files.h"

namespace host {

UB_InterfacePtr<Target> Target::Open(const std::string& file, Container& workspaceServices) {
  auto target = Make<Target>(file, workspaceServices, LoadTargetFile(file));
  return target->services().Offer<IUB_ObjectSource>(target);
}

Target::Target(const std::string& file, Container& workspaceServices, const TargetDefinition& definition)
    : ModelObject(file, Make<Container>(&workspaceServices), true), kind_(KindOf(definition.type)) {
  record().targetFile = file;
  Apply(definition);
}

Target::Kind Target::KindOf(std::string_view type) {
  if (EqualsNoCase(type, "web") || EqualsNoCase(type, "jspweb")) return Kind::Web;
  return EqualsNoCase(type, "folder") ? Kind::Folder : Kind::Libraries;
}

HRESULT Target::QueryInterface(REFIID iid, void** object) {
  const bool isOfOtherKind = (iid == IUB_Target::kIid && kind_ != Kind::Libraries) ||
                             (iid == IUB_TargetLibraryList::kIid && kind_ != Kind::Web) ||
                             (iid == IUB_TargetObjects::kIid && kind_ != Kind::Folder);
  return ModelObject::QueryInterface(isOfOtherKind ? IID_NULL : iid, object);
}

HRESULT Target::GetLibraryList(IUB_StringObject** libraries) {
  const Runtime* runtime = record().runtime;
  return Guarded([&] { return HandOutText(runtime ? LibraryListText(runtime->libraries) : "", libraries); });
}

HRESULT Target::Refresh(VmList*) {
  return Guarded([&] { Apply(LoadTargetFile(file())); });
}

int Target::icon() const { return kind_ == Kind::Libraries ? IDI_TARGET : IDI_FOLDER_TARGET; }

void Target::Apply(const TargetDefinition& definition) {
  if (kind_ == Kind::Libraries)
    record().OpenApplication(definition.applicationName, definition.applicationLibrary, definition.libraries,
                             definition.applicationIcon);
}

HRESULT Target::Build(RebuildType type) {
  Session& session = Session::Current();
  if (session.isBuilding.exchange(true)) {
    MessageBoxA(session.frame().window(), "A build is in progress already.", kProductName,
                MB_ICONEXCLAMATION);
    return E_ACCESSDENIED;
  }
  const ScopeExit ended([&] { session.isBuilding = false; });
  // As behind its progress window, the frame goes on handling messages while a target builds.
  for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) {
    if (message.message == WM_QUIT) {
      // The frame's own loop ends on it.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  if (kind_ != Kind::Libraries) return RecordRequest("Build");
  return Guarded([&] {
    const bool built = record().Build(type);
    session.RecordRequest(BuildLine(type, name(), built));
    session.ShowCompilerMessages(record());
    return built ? S_OK : E_FAIL;
  });
}

HRESULT Target::RecordForEach(const char* verb, IEnumUnknown* paths) const {
  return Guarded([&] {
    for (const StringPtr& path : Elements<IUB_StringObject>(paths))
      Check(Session::Current().RecordRequest(Format("%s %s", verb, *OptionalText(path))));
  });
}

}  // namespace host
