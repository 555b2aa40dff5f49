#include "host/vizi90/objects/enumerator.h"

#include <algorithm>

#include "base/counted_object.h"

namespace host {
namespace {

class Enumerator final : public CountedObject<IEnumUnknown> {
 public:
  explicit Enumerator(ObjectList elements, std::size_t position = 0)
      : elements_(std::move(elements)), position_(position) {}

  HRESULT WINAPI Next(ULONG count, IUnknown** elements, ULONG* fetched) override {
    if (!elements) return E_POINTER;
    const ULONG available = Available(count);
    std::fill_n(elements, count, nullptr);
    for (ULONG i = 0; i < available; ++i) elements_[position_++].HandOut(&elements[i]);
    if (fetched) *fetched = available;
    return available == count ? S_OK : S_FALSE;
  }

  HRESULT WINAPI Skip(ULONG count) override {
    const ULONG available = Available(count);
    position_ += available;
    return available == count ? S_OK : S_FALSE;
  }

  HRESULT WINAPI Reset() override {
    position_ = 0;
    return S_OK;
  }

  HRESULT WINAPI Clone(IEnumUnknown** copy) override {
    return CreateInstance<Enumerator>(IID_IEnumUnknown, reinterpret_cast<void**>(copy), elements_, position_);
  }

 private:
  ULONG Available(ULONG wanted) const { return std::min<std::size_t>(wanted, elements_.size() - position_); }

  const ObjectList elements_;
  std::size_t position_;
};

}  // namespace

HRESULT CreateEnumerator(ObjectList elements, IEnumUnknown** enumerator) {
  return CreateInstance<Enumerator>(IID_IEnumUnknown, reinterpret_cast<void**>(enumerator),
                                    std::move(elements));
}

}  // namespace host
