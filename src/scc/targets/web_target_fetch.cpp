#include "scc/targets/web_target_fetch.h"

#include "api/scc_session.h"
#include "api/source_io.h"
#include "base/files.h"
#include "base/messages.h"
#include "base/scc_access.h"
#include "base/scope_guards.h"
#include "platform/workspace.h"
#include "scc/lists/object_list.h"
#include "scc/operations/name_array.h"

namespace {

/// None unless it is a web target.
NameArray FilesOfWebTarget(ISccSourceControl* sourceControl, const std::string& target) {
  const ObjectListPtr list = Scc_CreateObjectList(sourceControl, target);
  if (FetchValue(list, &IObjectList::IsLibraryList, TRUE)) return {};
  std::vector<std::string> files;
  for (const auto& entry : Elements<IObjectListEntry>(Fetch(list, &IObjectList::GetEntries)))
    files.push_back(FetchText(entry, &IObjectListEntry::GetFullPath));
  return NameArray(std::move(files));
}

void ProtectUnlessCheckedOut(ISccOperations& operations, const NameArray& files) {
  UB_InterfacePtr<ISourceIO> io;
  Check(KW_CreateSourceIOFile(io.put()));
  std::vector<SccStatus> statuses(files.count());
  operations.Status2002(files.count(), files.data(), kSccQueryAskProvider | kSccQueryUpdateCache,
                        statuses.data(), nullptr, nullptr);
  for (LONG i = 0; i < files.count(); ++i)
    if (Scc_StatusCodes(statuses[i]) != SccStatusCode::NotUsable && !(statuses[i] & kSccCheckedOut))
      io->SetReadOnly(files.data()[i], nullptr, TRUE);
}

bool Scc_FetchWebTargetFiles(IUB_Environment& environment, ISccSourceControl* sourceControl,
                             const std::string& target) {
  const ScopeExit clearStatus([&] { ResetStatus(&environment); });
  const NameArray files = FilesOfWebTarget(sourceControl, target);
  if (files.count() == 0) return false;
  const auto operations = Query<ISccOperations>(sourceControl);
  const bool isFetched = operations->SccGetLatest(files.count(), files.data(), nullptr) == S_OK;
  ProtectUnlessCheckedOut(*operations, files);
  return isFetched;
}

}  // namespace

bool Scc_FetchWebTarget(const std::string& path) {
  IUB_Environment& environment = *sys_GetEnvironment();
  const WaitCursor waitCursor;
  const auto sourceControl = SourceControlOf(environment.services);
  const auto operations = Query<ISccOperations>(sourceControl);
  if (!operations) return false;

  const std::string localRoot = FetchText(Query<ISccSettings>(sourceControl), &ISccSettings::GetLocalRoot);
  const auto target = AbsolutePath(path, localRoot);
  if (!target) return false;
  if (!IsDirectory(localRoot)) CreateDirectoryA(localRoot.c_str(), nullptr);

  const char* name = target->c_str();
  return operations->SccGetLatest(1, &name, nullptr) == S_OK &&
         Scc_FetchWebTargetFiles(environment, sourceControl.get(), *target) &&
         AddTargetToWorkspace(UB_MakeString(*target).get(), environment.services) == S_OK;
}
