// Lists the files that the archive holds.

#include <algorithm>

#include "base/collection.h"
#include "base/host_string.h"
#include "base/paths.h"
#include "base/pool.h"
#include "base/scc_access.h"
#include "base/text.h"
#include "scc/manager.h"
#include "scc/provider/result_messages.h"

namespace {

struct SccListBuildState {
  bool Keeps(std::string_view file) const;

  Pool* pool;
  VmList* entries;
  std::optional<NoCaseSet> folders;  ///< Each with a closing backslash.
  std::optional<std::vector<StringPtr>> endings;
  bool isComplete = true;
};

bool SccListBuildState::Keeps(std::string_view file) const {
  if (folders) {
    const std::size_t nameStart = FindLastChar(file, '\\') + 1;
    if (!folders->contains(file.substr(0, nameStart)) || !IsPlainFileName(file.substr(nameStart)))
      return false;
  }
  return !endings || std::ranges::any_of(*endings, [file](const StringPtr& ending) {
    return EndsWithNoCase(file, UB_StringText(ending.get()));
  });
}

BOOL __cdecl Scc_PopulateListCallback(void* data, BOOL addOrKeep, SccStatus status, const char* file) {
  auto& state = *static_cast<SccListBuildState*>(data);
  state.isComplete &= SUCCEEDED(Guarded([&] {
    if (!file || status == kSccInvalid || status == kSccNotControlled || !state.Keeps(file)) return;
    auto name = MakePoolText(state.pool, file);
    auto entry = MakeInPool<SccListEntry>(state.pool);
    AppendToList(state.entries, entry.get());
    *entry.release() = {addOrKeep, status, name.release()};
  }));
  return state.isComplete;
}

bool Populate(SccProvider& provider, std::span<const char* const> names, LONG flags,
              SccListBuildState& state) {
  const auto manager = CSccManager::Of(SourceControlOf(provider.session().environment->services).get());
  std::vector<std::string> realNames;
  for (const char* name : names) realNames.push_back(manager ? manager->RealCaseName(name) : name);
  std::vector<const char*> pointers;
  for (const std::string& name : realNames) pointers.push_back(name.c_str());

  const SccCommand command = provider.Has(kQuirkListsByOwnCommand) ? SccCommand::ListAll : SccCommand::Get;
  const SccResult result =
      provider.Call(provider.entries().populateList, command, static_cast<LONG>(names.size()),
                    pointers.data(), Scc_PopulateListCallback, &state, nullptr, flags);
  if (result != SccResult::Ok) LogFailure(IDS_SCC_NON_SPECIFIC_ERROR, "SccPopulateList()");
  return result == SccResult::Ok && state.isComplete;
}

}  // namespace

BOOL WINAPI SMS_BuildList(SccSession* session, LONG count, SccNames names, LONG flags,
                          IUB_Collection* endings, VmList** list) {
  if (!list) return FALSE;
  *list = nullptr;
  return Guarded(FALSE, [&] {
    const ProviderPtr provider = ProviderOf(session);
    if (!provider || !provider->Has(kSccCapPopulateList) || !provider->entries().populateList) return false;

    const std::span<const char* const> listed(names, names ? std::max(count, 0L) : 0);
    SccListBuildState state{session->pool, MakeList(session->pool).release()};
    const ScopeExit freeUnlessHandedOut([&] { Scc_FreeList(session, state.entries); });
    if (flags & kSccListFolders) {
      state.folders.emplace();
      for (const char* folder : listed) state.folders->insert(JoinPath(folder, ""));
    }
    if (endings) state.endings = Elements<IUB_StringObject>(Fetch(endings, &IUB_Collection::Enumerate));

    if (!Populate(*provider, listed, flags, state)) return false;
    *list = std::exchange(state.entries, nullptr);
    return true;
  });
}

void Scc_FreeList(SccSession* session, VmList* list) {
  if (!session || !list) return;
  const ListHandle owner(list);
  for (const VmListNode* node = list->first; node; node = node->next) {
    const PoolPtr<SccListEntry> entry(static_cast<SccListEntry*>(node->item), {session->pool});
    FreePoolBlock(session->pool, entry->name);
  }
}
