#pragma once

#include <vector>

#include "api/object_list.h"
#include "base/collection.h"
#include "base/counted_object.h"
#include "base/host_string.h"
#include "scc/files/local_root.h"
#include "scc/lists/list_file.h"

/// What the two kinds of object list share: the file, and the naming of files and items.
class CSccObjectList : public CountedObject<IObjectList> {
 public:
  /// Records the item in a list that is open for writing, or drops it. S_FALSE when the list has nothing
  /// to note about it.
  HRESULT Update(IUB_Item* item, bool add);

  HRESULT WINAPI IsLibraryList(BOOL* isLibraryList) override;
  HRESULT WINAPI IsOutOfDate(BOOL* isOutOfDate) final;
  HRESULT WINAPI GetLocalRoot(IUB_StringObject** folder) final;
  HRESULT WINAPI Open(IUB_ServiceContainer* services, BOOL write) final;
  HRESULT WINAPI Close(BOOL commit) final;
  HRESULT WINAPI GetTarget(IUnknown** target) final;
  HRESULT WINAPI AddItem(IUB_Item* item, IUB_ServiceContainer* services) final;
  HRESULT WINAPI AddFile(IUB_StringObject* path, IUB_StringObject* container) final;
  HRESULT WINAPI RemoveItem(IUB_Item* item, IUB_ServiceContainer* services) final;
  HRESULT WINAPI RemoveFile(IUB_StringObject* path) final;
  HRESULT WINAPI FindFile(IUB_StringObject* path, IUB_StringObject** name,
                          IUB_StringObject** container) final;
  HRESULT WINAPI GetEntries(IEnumUnknown** entries) final;
  HRESULT WINAPI GetLibraries(IEnumUnknown** libraries) override;

 protected:
  /// A value of a section.
  struct Record {
    std::string name;
    std::optional<std::string> text;
  };

  /// `path` is that of the library, the target or the list file. `sections` are the file's keys.
  CSccObjectList(ISccSourceControl* sourceControl, std::string_view path, std::vector<const char*> sections);
  ~CSccObjectList() override { Close(FALSE); }

  ISccSourceControl& sourceControl() const { return *sourceControl_; }
  const LocalRoot& localRoot() const { return localRoot_; }

  // A section is named by its index. One that the file lacks, or of a closed list, is empty.
  bool HasSection(std::size_t section) const { return section < keys_.size() && keys_[section]; }
  std::vector<Record> RecordsOf(std::size_t section) const;
  StringPtr FindRecord(std::size_t section, const std::string& name) const;
  void SetRecord(std::size_t section, const std::string& name, const std::string& text);
  void DeleteRecord(std::size_t section, const std::string& name);

  /// Runs the body with the list open, and gives the result of opening it.
  template <class Body>
  HRESULT WhileOpen(Body body) {
    const HRESULT opened = Open(nullptr, FALSE);
    if (FAILED(opened)) return opened;
    const HRESULT result = Guarded(body);
    if (opened != kSccListWasOpen) Close(FALSE);
    return FAILED(result) ? result : opened;
  }

 private:
  // The names are relative to the local root; `container` is empty for none. Failures are thrown.
  /// False when there was nothing to record.
  virtual bool AddEntry(const std::string& name, const std::string& container) = 0;
  virtual void RemoveEntry(const std::string& name) = 0;
  virtual StringPtr FindEntry(const std::string& name) const = 0;
  virtual void EnumerateEntries(Collection<IObjectListEntry>& entries) const = 0;

  void OpenKeys();
  HRESULT Change(const std::string& path, const std::string& container, bool add);

  UB_InterfacePtr<ISccSourceControl> sourceControl_;
  LocalRoot localRoot_;
  ListFile file_;
  std::vector<const char*> sections_;
  std::vector<KeyPtr> keys_;
};

using ObjectListPtr = UB_InterfacePtr<CSccObjectList>;

// The lists are made closed.
ObjectListPtr Scc_CreateLibraryObjectList(ISccSourceControl* sourceControl, std::string_view path);
ObjectListPtr Scc_CreateDirectoryList(ISccSourceControl* sourceControl, std::string_view path);
/// Of the kind that the target's "type" asks for; empty when that cannot be read.
ObjectListPtr Scc_CreateObjectList(ISccSourceControl* sourceControl, const std::string& targetFile);
