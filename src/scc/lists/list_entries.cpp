#include "scc/lists/list_entries.h"

#include "base/counted_object.h"
#include "base/host_string.h"
#include "base/paths.h"
#include "scc/files/local_root.h"

namespace {

template <class... Interfaces>
class ListEntry : public CountedObject<Interfaces..., IObjectListEntry> {
 public:
  ListEntry(std::string base, std::string name) : base_(std::move(base)), name_(std::move(name)) {}

  HRESULT WINAPI GetName(IUB_StringObject** name) override { return HandOutText(name_, name); }
  HRESULT WINAPI GetFullPath(IUB_StringObject** path) override { return HandOutResolved(name_, path); }

 protected:
  const std::string& name() const { return name_; }

  HRESULT HandOutResolved(const std::string& relative, IUB_StringObject** path) const {
    return Guarded([&] {
      const auto resolved = AbsolutePath(relative, base_);
      return (resolved ? UB_MakeString(*resolved) : nullptr).HandOut(path);
    });
  }

 private:
  std::string base_;
  std::string name_;
};

using CSccObjectListEntry = ListEntry<>;

class CSccDirectoryListEntry final : public ListEntry<IDirectoryListEntry> {
 public:
  CSccDirectoryListEntry(std::string base, std::string name, std::string container)
      : ListEntry(std::move(base), std::move(name)), container_(std::move(container)) {}

  HRESULT WINAPI GetLeafName(IUB_StringObject** leaf) override {
    return HandOutText(FileNameOf(name()), leaf);
  }
  HRESULT WINAPI GetContainer(IUB_StringObject** library) override {
    return HandOutText(container_, library);
  }
  HRESULT WINAPI GetContainerPath(IUB_StringObject** library) override {
    return HandOutResolved(container_, library);
  }

 private:
  std::string container_;
};

}  // namespace

ListEntryPtr Scc_CreateObjectListEntry(std::string base, std::string name) {
  return Make<CSccObjectListEntry>(std::move(base), std::move(name));
}

ListEntryPtr Scc_CreateDirectoryListEntry(std::string base, std::string name, std::string container) {
  return Make<CSccDirectoryListEntry>(std::move(base), std::move(name), std::move(container));
}
