#include "host/viduv90/workspace/launcher.h"

#include "base/file_kind.h"
#include "base/files.h"
#include "host/viduv90/windows/child_view.h"
#include "host/viduv90/workspace/workspace.h"

namespace host {

HRESULT Launcher::Launch(IUB_StringObject* text, BOOL* done) {
  *done = FALSE;
  std::string_view argument = UB_StringText(text);
  const auto workspace = Workspace::Current();
  if (!workspace || !argument.starts_with(kExistingApplicationWizard)) return E_INVALIDARG;
  argument.remove_prefix(std::string_view(kExistingApplicationWizard).size());

  return Guarded([&] {
    const std::string library(FolderOf(argument));
    const std::string application(FileNameOf(argument));
    const std::string file = WithExtension(JoinPath(FolderOf(library), application), kTargetExtension);
    if (workspace->TargetAt(file)) return;
    if (!PathExists(file))
      Check(SaveTargetFile(
          file, {.applicationName = application, .applicationLibrary = library, .libraries = {library}}));
    Check(workspace->AddTarget(file));
    *done = TRUE;
  });
}

HRESULT Launcher::CreateChildView(IUB_StringObject* object, HWND parent, HWND* view) {
  if (!view) return E_POINTER;
  *view = nullptr;
  if (!object || UB_StringText(object).empty() || !IsWindow(parent)) return E_INVALIDARG;
  return Guarded([&] { *view = CheckAllocated(host::CreateChildView(UB_StringText(object), parent)); });
}

}  // namespace host
