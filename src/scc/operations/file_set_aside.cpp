#include "scc/operations/file_set_aside.h"

#include "base/files.h"
#include "base/result.h"
#include "base/string_table.h"
#include "library/source_control_log.h"
#include "resources/scc/scc_ids.h"

namespace {

std::string PutBackFirst(WaitingFiles& waiting, std::string path) {
  waiting.PutBack(path);
  return path;
}

}  // namespace

void WaitingFiles::PutBack(const std::string& path) {
  const std::lock_guard lock(lock_);
  const auto waiting = files_.find(path);
  if (waiting == files_.end()) return;
  // Where nothing went aside, the user's file never left its name: it is not touched.
  const Presence aside = PresenceOf(waiting->second.aside);
  if (aside == Presence::Absent) return static_cast<void>(files_.erase(waiting));
  if (aside != Presence::Present) return;
  // A stand-in that could not be written whole may have left its start behind.
  const Presence presence = PresenceOf(path);
  const auto content = presence == Presence::Present ? ReadWholeFile(path) : std::nullopt;
  const bool holdsStandIn =
      presence == Presence::Absent || (content && waiting->second.standIn.starts_with(*content));
  if (!holdsStandIn ||
      MoveFileChecked(waiting->second.aside, path, MOVEFILE_REPLACE_EXISTING) != MoveOutcome::Moved)
    return;
  files_.erase(waiting);
  WriteLog(LogLevel::Normal, PaneAction::Write, FormatText(IDS_SCC_RESTORED_LATER, path));
}

void WaitingFiles::Add(const std::string& path, std::string aside, std::string_view standIn) {
  const std::lock_guard lock(lock_);
  files_[path] = {std::move(aside), std::string(standIn)};
}

FileSetAside::FileSetAside(WaitingFiles& waiting, std::string path, std::string_view standIn)
    : SetAsideFile(PutBackFirst(waiting, std::move(path))), waiting_(waiting), standIn_(standIn) {}

FileSetAside::~FileSetAside() {
  // A move aside that the disk could not judge may have been made: then the file may wait aside too.
  const bool mayWaitAside = !*this && !asidePath().empty();
  if (Restore() && !mayWaitAside) return;
  if (PresenceOf(asidePath()) == Presence::Absent) return;
  Guarded([&] {
    waiting_.Add(path(), asidePath(), standIn_);
    WriteLog(LogLevel::Normal, PaneAction::Write, FormatText(IDS_SCC_RESTORE_FAILED, path(), asidePath()));
  });
}
