#pragma once

#include "base/counted_object.h"
#include "platform/connection_profiles.h"

namespace host {

/// The profiles lie in the environment's profile file, each in a section "Profile <name>".
class ConnectionProfiles final : public CountedObject<IUB_ProfileExport> {
 public:
  HRESULT WINAPI GetCurrentProfile(IUB_StringObject** name) override;
  HRESULT WINAPI ExportProfile(const char* name, const char* file, BOOL replace, UINT flags) override;
};

}  // namespace host
