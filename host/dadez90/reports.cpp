#include "base/pool.h"
#include "base/text.h"
#include "host/viduv90/controls.h"
#include "platform/report_services.h"

// The reports themselves are the full environment's; the stand-in records what it was asked to print.

KW_SIBLING_EXPORT BOOL WINAPI udo_PrintEntries(IUB_Environment*, HWND, VmList* records, const PrintOptions*) {
  for (const PrintRecord* record : ListItems<PrintRecord>(records))
    host::RecordRequest("Print " + std::string(TextOf(record->library)) + "(" +
                        std::string(TextOf(record->fileName)) + ")");
  return TRUE;
}

KW_SIBLING_EXPORT BOOL WINAPI udo_PrintDirectory(IUB_Environment*, HWND, const char* library) {
  host::RecordRequest("Print directory " + std::string(TextOf(library)));
  return TRUE;
}
