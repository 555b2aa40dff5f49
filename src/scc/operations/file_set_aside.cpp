#include "scc/operations/file_set_aside.h"

#include "base/files.h"
#include "base/result.h"
#include "base/string_table.h"
#include "library/source_control_log.h"
#include "resources/scc/scc_ids.h"

namespace {

// A provider's comparison program, or a virus scanner, may hold the substitute for a moment longer.
constexpr int kAttempts = 10;
constexpr DWORD kPauseMs = 100;

}  // namespace

FileSetAside::FileSetAside(std::string path)
    : path_(std::move(path)),
      aside_(TemporaryNameBeside(path_)),
      isAside_(MoveFileExA(path_.c_str(), aside_.c_str(), 0)) {}

FileSetAside::~FileSetAside() {
  if (!isAside_ || PutBack()) return;
  Guarded([&] {
    WriteLog(LogLevel::Normal, PaneAction::Write, FormatText(IDS_SCC_RESTORE_FAILED, path_, aside_));
  });
}

bool FileSetAside::PutBack() const {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (RemoveFile(path_) && MoveFileExA(aside_.c_str(), path_.c_str(), 0)) return true;
    Sleep(kPauseMs);
  }
  return false;
}
