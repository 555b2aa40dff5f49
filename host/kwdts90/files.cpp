/*
 * Exports file deletion, passing DeleteFileA's result straight back.
 */
#include "platform/tool_services.h"

KW_SIBLING_EXPORT BOOL WINAPI dts_DeleteFile(const char* path) { return DeleteFileA(path); }
