#include <algorithm>

#include "base/counted_object.h"
#include "base/host_string.h"
#include "base/text.h"
#include "host/vizi90/objects/enumerator.h"

namespace host {
namespace {

/// Enumerates its names in alphabetical order.
class PropertySet final : public CountedObject<IUB_PropertySet> {
 public:
  HRESULT WINAPI Set(IUB_StringObject* name, IUnknown* value) override {
    if (!name || !value) return E_INVALIDARG;
    return Guarded(
        [&] { properties_.try_emplace(UB_StringText(name), Property{name}).first->second.value = value; });
  }

  HRESULT WINAPI Remove(IUB_StringObject* name) override {
    return properties_.extract(UB_StringText(name)) ? S_OK : E_FAIL;
  }

  HRESULT WINAPI Get(IUB_StringObject* name, IUnknown** value) override {
    const auto found = properties_.find(UB_StringText(name));
    return (found == properties_.end() ? nullptr : found->second.value).HandOut(value);
  }

  HRESULT WINAPI EnumNames(IEnumUnknown** names) override {
    return Guarded([&] {
      ObjectList list;
      list.reserve(properties_.size());
      for (const auto& [text, property] : properties_) list.push_back(property.name);
      return CreateEnumerator(std::move(list), names);
    });
  }

  HRESULT WINAPI Count(ULONG* count) override { return HandOutValue(properties_.size(), count); }

  HRESULT WINAPI RemoveAll() override {
    const auto released = std::exchange(properties_, {});
    return S_OK;
  }

 private:
  struct Property {
    StringPtr name;  ///< Owns the text of the key.
    UB_InterfacePtr<IUnknown> value;
  };

  std::map<std::string_view, Property, NoCaseLess> properties_;
};

}  // namespace
}  // namespace host

KW_SIBLING_EXPORT HRESULT WINAPI vm_PropertySetCreate(IUB_PropertySet** set) {
  return CreateInstance<host::PropertySet>(IUB_PropertySet::kIid, reinterpret_cast<void**>(set));
}
