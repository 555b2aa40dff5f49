#pragma once

#include <string>

#include "platform/system_services.h"

/// The option whose key is the text of the id; on unless the profile says otherwise.
bool Lib_ReadBoolOption(IUB_Environment* environment, UINT keyId);
void WriteBoolOption(IUB_Environment* environment, UINT keyId, bool value);

std::string ReadProfileText(IUB_Environment* environment, const char* section, const char* key,
                            const char* fallback = "");
