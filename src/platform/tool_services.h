#pragma once

// KWDTS90.dll: the environment's file service.

#include "platform/linkage.h"

extern "C" BOOL WINAPI dts_DeleteFile(const char* path);
