#include "scc/operations/file_set_aside.h"

#include "base/result.h"
#include "base/string_table.h"
#include "library/source_control_log.h"
#include "resources/scc/scc_ids.h"

FileSetAside::~FileSetAside() {
  if (Restore()) return;
  Guarded([&] {
    WriteLog(LogLevel::Normal, PaneAction::Write, FormatText(IDS_SCC_RESTORE_FAILED, path(), asidePath()));
  });
}
