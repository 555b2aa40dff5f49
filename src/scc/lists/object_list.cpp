#include "scc/lists/object_list.h"

#include "api/batch_source_control.h"
#include "api/item_lookup.h"
#include "api/item_records.h"
#include "base/file_kind.h"
#include "base/item_properties.h"
#include "base/services.h"

namespace {

constexpr REGSAM kSectionAccess = KEY_READ | KEY_WRITE;

/// Empty for a path that is too short to have an extension.
std::string ListFileOf(std::string_view path) {
  if (path.size() < kObjectListEnding.size()) return {};
  return std::string(CutText(path, path.size() - kObjectListEnding.size())).append(kObjectListEnding);
}

SccFileName FileBehind(IUB_Item* item) {
  if (!Lib_IsEntryItem(item)) return {LocationOf(item).path()};
  return UB_BuildEntrySourceName(item).value_or(SccFileName{});
}

/// To the interface's callers, an addition that adds nothing is a failure.
HRESULT AsAddition(HRESULT result) { return result == S_FALSE ? E_FAIL : result; }

}  // namespace

CSccObjectList::CSccObjectList(ISccSourceControl* sourceControl, std::string_view path,
                               std::vector<const char*> sections)
    : sourceControl_(sourceControl),
      localRoot_(FetchText(Query<ISccSettings>(sourceControl), &ISccSettings::GetLocalRoot)),
      file_(sourceControl, ListFileOf(path)),
      sections_(std::move(sections)) {}

HRESULT CSccObjectList::Update(IUB_Item* item, bool add) {
  return Guarded([&] {
    const SccFileName name = FileBehind(item);
    return Change(name.file, name.library, add);
  });
}

HRESULT CSccObjectList::IsLibraryList(BOOL* isLibraryList) { return HandOutValue(FALSE, isLibraryList); }

HRESULT CSccObjectList::IsOutOfDate(BOOL* isOutOfDate) {
  const HRESULT result = WhileOpen([&] { return HandOutValue(file_.IsOutOfDate(), isOutOfDate); });
  return FAILED(result) ? result : S_OK;
}

HRESULT CSccObjectList::GetLocalRoot(IUB_StringObject** folder) {
  return HandOutText(localRoot_.folder(), folder);
}

HRESULT CSccObjectList::Open(IUB_ServiceContainer* services, BOOL write) {
  if (file_.root() && (!write || file_.isWriting())) return kSccListWasOpen;
  Close(FALSE);
  const HRESULT result = Guarded([&] {
    // A batch caller that imports only what lies on disk asks nothing of the provider.
    const auto batch = GetService<IKelpSourceControl>(services);
    file_.Open(write, batch && FetchValue(batch, &IKelpSourceControl::IsImportOnly));
    OpenKeys();
  });
  if (FAILED(result)) Close(FALSE);
  return result;
}

HRESULT CSccObjectList::Close(BOOL commit) {
  keys_.clear();
  return Guarded([&] { return file_.Close(commit); });
}

HRESULT CSccObjectList::GetTarget(IUnknown** target) { return HandOutValue(nullptr, target); }

HRESULT CSccObjectList::AddItem(IUB_Item* item, IUB_ServiceContainer* services) {
  return services ? AsAddition(Update(item, true)) : E_FAIL;
}

HRESULT CSccObjectList::AddFile(IUB_StringObject* path, IUB_StringObject* container) {
  return AsAddition(Guarded(
      [&] { return Change(std::string(UB_StringText(path)), std::string(UB_StringText(container)), true); }));
}

HRESULT CSccObjectList::RemoveItem(IUB_Item* item, IUB_ServiceContainer* services) {
  return services ? Update(item, false) : E_FAIL;
}

HRESULT CSccObjectList::RemoveFile(IUB_StringObject* path) {
  return Guarded([&] { return Change(std::string(UB_StringText(path)), {}, false); });
}

HRESULT CSccObjectList::FindFile(IUB_StringObject* path, IUB_StringObject** name,
                                 IUB_StringObject** container) {
  if (!name || !container) return E_INVALIDARG;
  *name = *container = nullptr;
  if (!path) return S_OK;
  return Guarded([&] {
    const std::string relative = localRoot_.RelativeName(std::string(UB_StringText(path)));
    StringPtr found = FindEntry(relative);
    *name = UB_MakeString(relative).Detach();
    *container = found.Detach();
  });
}

HRESULT CSccObjectList::GetEntries(IEnumUnknown** entries) {
  if (!entries) return E_INVALIDARG;
  *entries = nullptr;
  return WhileOpen([&] {
    Collection<IObjectListEntry> found;
    EnumerateEntries(found);
    return found.HandOut(entries);
  });
}

HRESULT CSccObjectList::GetLibraries(IEnumUnknown** libraries) {
  if (libraries) *libraries = nullptr;
  return E_NOTIMPL;
}

std::vector<CSccObjectList::Record> CSccObjectList::RecordsOf(std::size_t section) const {
  std::vector<Record> records;
  if (!HasSection(section)) return records;
  for (ULONG index = 0;; ++index) {
    StringPtr name, text;
    const HRESULT result = keys_[section]->EnumValue(index, name.put(), text.put());
    if (result == E_OUTOFMEMORY) throw ResultError(result);
    if (FAILED(result)) return records;
    records.push_back({std::string(UB_StringText(name.get())), OptionalText(text)});
  }
}

StringPtr CSccObjectList::FindRecord(std::size_t section, const std::string& name) const {
  StringPtr text;
  if (HasSection(section) && keys_[section]->GetValue(UB_MakeString(name).get(), text.put()) == E_OUTOFMEMORY)
    throw ResultError(E_OUTOFMEMORY);
  return text;
}

void CSccObjectList::SetRecord(std::size_t section, const std::string& name, const std::string& text) {
  file_.MarkDirty();
  Check(keys_[section]->SetValue(UB_MakeString(name).get(), UB_MakeString(text).get()));
}

void CSccObjectList::DeleteRecord(std::size_t section, const std::string& name) {
  file_.MarkDirty();
  if (FindRecord(section, name)) Check(keys_[section]->DeleteValue(UB_MakeString(name).get()));
}

void CSccObjectList::OpenKeys() {
  for (const char* section : sections_) {
    const StringPtr name = UB_MakeString(section);
    KeyPtr& key = keys_.emplace_back();
    if (file_.isWriting())
      Check(file_.root()->CreateKey(name.get(), kSectionAccess, key.put()));
    else
      file_.root()->OpenKey(name.get(), kSectionAccess, key.put());
  }
}

HRESULT CSccObjectList::Change(const std::string& path, const std::string& container, bool add) {
  if (!file_.isWriting() || path.empty()) return E_FAIL;
  const std::string name = localRoot_.RelativeName(path);
  if (!add) {
    RemoveEntry(name);
    return S_OK;
  }
  if (!localRoot_.Contains(name)) return E_FAIL;
  return AddEntry(name, container.empty() ? "" : localRoot_.RelativeName(container)) ? S_OK : S_FALSE;
}

ObjectListPtr Scc_CreateObjectList(ISccSourceControl* sourceControl, const std::string& targetFile) {
  KeyPtr target;
  vm_RegOpenKeyEx(targetFile.c_str(), KEY_READ, target.put());
  const auto type = ReadKeyText(target, "type");
  if (!type) return nullptr;
  return EqualsNoCase(*type, "web") || EqualsNoCase(*type, "jspweb")
             ? Scc_CreateDirectoryList(sourceControl, targetFile)
             : Scc_CreateLibraryObjectList(sourceControl, targetFile);
}
