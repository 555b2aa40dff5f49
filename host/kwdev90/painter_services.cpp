// What a painter registers in its container.

#include "host/viduv90/services/notifier.h"
#include "platform/painter_frame.h"

namespace {

/// The stand-in has no use for the two auxiliary services beyond their lives.
class AuxiliaryService final : public CountedObject<IUnknown> {};

HRESULT CreateAuxiliaryService(IUnknown** service) {
  return CreateInstance<AuxiliaryService>(IID_IUnknown, reinterpret_cast<void**>(service));
}

}  // namespace

KW_SIBLING_EXPORT HRESULT WINAPI dev_CreateNotifier(IUB_Notifier** notifier) {
  return CreateInstance<host::Notifier<IUB_Notifier>>(IUB_Notifier::kIid, reinterpret_cast<void**>(notifier));
}

KW_SIBLING_EXPORT HRESULT WINAPI dev_Ord417(IUnknown** service) { return CreateAuxiliaryService(service); }
KW_SIBLING_EXPORT HRESULT WINAPI dev_Ord423(IUnknown** service) { return CreateAuxiliaryService(service); }
