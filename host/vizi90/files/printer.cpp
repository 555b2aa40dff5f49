// The stand-in's printer is a file, to which every job adds its lines and a form feed.

#include "base/files.h"
#include "base/paths.h"
#include "base/result.h"
#include "base/text.h"
#include "host/vizi90/controls.h"
#include "platform/vm_printing.h"

struct PrintJob {
  // On the counted heap, so that a job that is never closed shows as a leak.
  static void* operator new(std::size_t bytes) { return CheckAllocated(vm_MemAlloc(bytes)); }
  static void operator delete(void* block) { vm_MemFree(block); }

  std::string text;
};

namespace {

char chosenFile[MAX_PATH];

std::string PrinterFile() {
  if (*chosenFile) return chosenFile;
  std::string folder(MAX_PATH, '\0');
  folder.resize(GetTempPathA(MAX_PATH, folder.data()));
  return JoinPath(folder, "kwprinter.txt");
}

}  // namespace

KW_SIBLING_EXPORT void WINAPI host::host_SetPrinterFile(const char* path) {
  CopyText(chosenFile, TextOf(path));
}

KW_SIBLING_EXPORT BOOL WINAPI vm_GetDefaultPrinter(PrinterInfo* printer) {
  return Guarded(
      false, [&] { return CopyText(printer->name, "Text file") && CopyText(printer->port, PrinterFile()); });
}

KW_SIBLING_EXPORT PrintJob* WINAPI vm_PrintOpen(HWND, UINT, Runtime*) {
  if (host::host_ShouldFail(host::CallKind::File)) return nullptr;
  return Guarded<PrintJob*>(nullptr, [] { return new PrintJob; });
}

KW_SIBLING_EXPORT BOOL WINAPI vm_PrintLine(PrintJob* job, const char* line) {
  return SUCCEEDED(Guarded([&] { job->text += line; }));
}

KW_SIBLING_EXPORT BOOL WINAPI vm_PrintClose(PrintJob* job) {
  const std::unique_ptr<PrintJob> owner(job);
  return Guarded(false, [&] {
    const std::string path = PrinterFile();
    return WriteWholeFile(path, ReadWholeFile(path).value_or("") + job->text + '\f');
  });
}
