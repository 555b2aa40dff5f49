// How the environment reaches the source control of the open workspace.

#include "base/files.h"
#include "base/scc_access.h"
#include "base/services.h"
#include "platform/workspace.h"
#include "scc/manager.h"

namespace {

bool NeedsCheckout(IUB_ServiceContainer* services, const char* file) {
  const auto operations = Scc_GetOperations(services);
  SccStatus status = kSccNotControlled;
  return operations &&
         SUCCEEDED(operations->Status2002(1, &file, kSccQueryFromCache, &status, nullptr, nullptr)) &&
         status != kSccNotControlled && !(status & kSccOutByUser);
}

}  // namespace

HRESULT WINAPI KW_CreateSourceControl(IUB_ServiceContainer* services, ISccSourceControl** sourceControl) {
  return Guarded([&] {
    const auto info = Scc_ReadConnectionSettings();
    return info ? Make<CSccManager>(services, *info).HandOut(sourceControl) : E_FAIL;
  });
}

HRESULT WINAPI KW_GetSourceControl(IUB_ServiceContainer* services, ISccSourceControl** sourceControl) {
  return services ? SourceControlOf(services).HandOut(sourceControl) : E_INVALIDARG;
}

BOOL WINAPI KW_IsSourceControlConfigured(IUB_Environment*) {
  return Guarded(FALSE, [] { return Scc_ReadConnectionSettings().has_value(); });
}

BOOL WINAPI KW_IsWorkspaceEditable(IUB_ServiceContainer* services) {
  return Guarded(TRUE, [&] {
    return !IsReadOnly(FetchText(GetService<IUB_Workspace>(services), &IUB_Workspace::GetFileName));
  });
}

BOOL WINAPI KW_IsTargetEditable(IUB_ServiceContainer* services, IUB_StringObject* targetFile) {
  return Guarded(TRUE, [&] {
    const std::string file(UB_StringText(targetFile));
    return !NeedsCheckout(services, file.c_str()) && !IsReadOnly(file);
  });
}
