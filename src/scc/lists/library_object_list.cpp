#include "scc/lists/list_entries.h"
#include "scc/lists/object_list.h"

namespace {

/// Records each export file with its library. A library stays recorded when its last object goes.
class CSccLibraryObjectList final : public CSccObjectList {
 public:
  CSccLibraryObjectList(ISccSourceControl* sourceControl, std::string_view path)
      : CSccObjectList(sourceControl, path, {"Objects", "Libraries"}) {}

  HRESULT WINAPI IsLibraryList(BOOL* isLibraryList) override { return HandOutValue(TRUE, isLibraryList); }

  HRESULT WINAPI GetLibraries(IEnumUnknown** libraries) override {
    if (!libraries) return E_INVALIDARG;
    *libraries = nullptr;
    return WhileOpen([&] {
      if (!HasSection(kLibraries)) return S_OK;
      Collection<IUB_StringObject> names;
      for (const Record& library : RecordsOf(kLibraries))
        if (IsFileOfProject(library.name)) names.Add(UB_MakeString(library.name));
      return names.HandOut(libraries);
    });
  }

 private:
  enum Section { kObjects, kLibraries };

  bool IsFileOfProject(const std::string& name) const { return !name.empty() && localRoot().Contains(name); }

  bool AddEntry(const std::string& name, const std::string& container) override {
    SetRecord(kObjects, name, container);
    if (!container.empty()) SetRecord(kLibraries, container, "");
    return true;
  }

  void RemoveEntry(const std::string& name) override { DeleteRecord(kObjects, name); }

  StringPtr FindEntry(const std::string& name) const override { return FindRecord(kObjects, name); }

  void EnumerateEntries(Collection<IObjectListEntry>& entries) const override {
    for (const auto& [name, library] : RecordsOf(kObjects)) {
      if (!IsFileOfProject(name) || (library && !library->empty() && !IsFileOfProject(*library))) continue;
      entries.Add(library ? Scc_CreateDirectoryListEntry(localRoot().folder(), name, *library)
                          : Scc_CreateObjectListEntry(localRoot().folder(), name));
    }
  }
};

}  // namespace

ObjectListPtr Scc_CreateLibraryObjectList(ISccSourceControl* sourceControl, std::string_view path) {
  return Make<CSccLibraryObjectList>(sourceControl, path);
}
