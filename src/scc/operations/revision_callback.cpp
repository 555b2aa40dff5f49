#include "scc/operations/revision_callback.h"

#include "base/pool.h"

namespace {

void LogUnusable(const SccExRevisionRecord& record) {
  std::string line = "Unable to process revision information for ";
  line += record.fileName ? CutText(record.fileName, MAX_PATH) : "<Bad lpFileName pointer>";
  if (!record.revision) line += "  <NULL revision number>";
  WriteLog(LogLevel::Always, PaneAction::Write, line);
}

}  // namespace

RevisionReceiver::RevisionReceiver(SccProvider& provider, SccExKind kind, const SccExCallbackBlock& request,
                                   const FileBatch& batch)
    : provider_(provider),
      block_{.pool = request.pool,
             .kind = kind,
             .count = batch.count,
             .matched = batch.SliceOf(request.matched),
             .names = batch.names,
             .revisions = batch.SliceOf(request.revisions),
             .layout = provider.exLayout()} {
  for (LONG i = 0; i < batch.count; ++i) positions_.emplace(ToLower(batch.names[i]), i);
}

LONG __cdecl RevisionReceiver::Scc_ExCallback(void* data, const SccExRevisionRecord* record) {
  auto& receiver = *static_cast<RevisionReceiver*>(data);
  if (record && !receiver.IsAboutAFile(*record)) return TRUE;
  ++receiver.block_.processed;
  Guarded([&] {
    if (!record)
      LogUnusable({});
    else if (!receiver.Store(*record))
      LogUnusable(*record);
  });
  return TRUE;
}

bool RevisionReceiver::IsAboutAFile(const SccExRevisionRecord& record) {
  if (block_.layout == SccExLayout::Unknown)
    block_.layout =
        record.size == SccExRevisionRecord::kLongLayoutSize ? SccExLayout::Long : SccExLayout::Short;
  return block_.layout != SccExLayout::Long || record.kind == SccExRevisionRecord::kFileRevision;
}

bool RevisionReceiver::Store(const SccExRevisionRecord& record) {
  const auto found = record.fileName ? positions_.find(ToLower(record.fileName)) : positions_.end();
  if (found == positions_.end()) return false;
  if (block_.matched) block_.matched[found->second] = TRUE;

  const char* revision = block_.kind == SccExKind::Checkin ? record.checkinRevision : record.revision;
  if (revision && block_.revisions) SetPoolText(block_.pool, block_.revisions[found->second], revision);
  return revision != nullptr;
}

void Scc_StoreRevisions(const SccExCallbackBlock& request, FileSpan files) {
  if (!request.records || !request.revisions) return;
  std::unordered_map<std::string, SccFileRecord*> records;
  for (SccFileRecord* record : ListItems<SccFileRecord>(request.records))
    records.emplace(ToLower(TextOf(record->localPath)), record);

  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string_view revision = TextOf(request.revisions[i]);
    if (revision.empty()) continue;
    if (const auto found = records.find(ToLower(files[i])); found != records.end())
      SetPoolText(request.pool, found->second->version, revision);
  }
}
