#include <algorithm>

#include "base/counted_object.h"
#include "host/vizi90/objects/enumerator.h"
#include "platform/vm_objects.h"

namespace host {
namespace {

class ObjectCollection final : public CountedObject<IUB_Collection> {
 public:
  HRESULT WINAPI Add(IUnknown* element) override {
    return element ? Guarded([&] { elements_.emplace_back(element); }) : E_INVALIDARG;
  }

  HRESULT WINAPI FindItem(IUnknown* element) override {
    const auto identity = Query<IUnknown>(element);
    const auto isSame = [&](const auto& held) { return Query<IUnknown>(held) == identity; };
    return std::ranges::any_of(elements_, isSame) ? S_OK : E_FAIL;
  }

  HRESULT WINAPI Enumerate(IEnumUnknown** elements) override {
    return Guarded([&] { return CreateEnumerator(elements_, elements); });
  }

  HRESULT WINAPI Count(ULONG* count) override { return HandOutValue(elements_.size(), count); }

  HRESULT WINAPI Clear() override {
    // An element that ends here may come back to the collection, which is empty by then.
    const ObjectList released = std::exchange(elements_, {});
    return S_OK;
  }

 private:
  ObjectList elements_;
};

}  // namespace
}  // namespace host

KW_SIBLING_EXPORT HRESULT WINAPI vm_CollectionCreate(IUB_Collection** collection) {
  return CreateInstance<host::ObjectCollection>(IUB_Collection::kIid, reinterpret_cast<void**>(collection));
}
