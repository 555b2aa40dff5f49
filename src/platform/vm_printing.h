#pragma once

// VIZI90.dll: lines of text on the default printer.

#include "platform/environment.h"

struct PrintJob;

struct PrinterInfo {
  char name[MAX_PATH];
  char port[MAX_PATH];
};

extern "C" {

BOOL WINAPI vm_GetDefaultPrinter(PrinterInfo* printer);

/// Null when no job can be started.
PrintJob* WINAPI vm_PrintOpen(HWND owner, UINT flags, Runtime* runtime);
/// The line comes with its line end.
BOOL WINAPI vm_PrintLine(PrintJob* job, const char* line);
BOOL WINAPI vm_PrintClose(PrintJob* job);
}
