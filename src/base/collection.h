#pragma once

#include <vector>

#include "base/interface_ptr.h"
#include "base/result.h"
#include "platform/vm_objects.h"

/// Gathers objects that are handed out as an enumerator.
template <class Interface>
class Collection {
 public:
  Collection() { Check(vm_CollectionCreate(elements_.put())); }

  void Add(const UB_InterfacePtr<Interface>& element) { Check(elements_->Add(element.get())); }

  HRESULT HandOut(IEnumUnknown** out) const { return out ? elements_->Enumerate(out) : E_INVALIDARG; }

  UB_InterfacePtr<IEnumUnknown> Enumerator() const {
    UB_InterfacePtr<IEnumUnknown> enumerator;
    Check(HandOut(enumerator.put()));
    return enumerator;
  }

 private:
  UB_InterfacePtr<IUB_Collection> elements_;
};

/// Those of the enumerator's remaining elements that answer the interface; none for a null enumerator.
template <class Interface>
std::vector<UB_InterfacePtr<Interface>> Elements(const UB_InterfacePtr<IEnumUnknown>& enumerator) {
  std::vector<UB_InterfacePtr<Interface>> elements;
  for (UB_InterfacePtr<IUnknown> next; enumerator && enumerator->Next(1, next.put(), nullptr) == S_OK;)
    if (auto element = Query<Interface>(next)) elements.push_back(std::move(element));
  return elements;
}
