/*
 * Exports the creation of a notifier, returned through the caller's pointer.
 */
#include "host/viduv90/services/notifier.h"

KW_SIBLING_EXPORT HRESULT WINAPI dev_CreateNotifier(IUB_Notifier** notifier) {
  return CreateInstance<host::Notifier<IUB_Notifier>>(IUB_Notifier::kIid, reinterpret_cast<void**>(notifier));
}
