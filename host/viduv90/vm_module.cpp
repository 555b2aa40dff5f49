// What the environment tells of the virtual machine.

#include "host/viduv90/environment_record.h"
#include "platform/vm_session.h"

KW_SIBLING_EXPORT VmModuleRecord* WINAPI sys_GetVmModule(IUB_Environment* environment) {
  if (!environment) return nullptr;
  VmModuleRecord& record = host::EnvironmentRecord::Of(environment).vmModule;
  record = {GetModuleHandleA("VIZI90.dll"), environment->pool, environment->runtime, &record};
  return &record;
}
