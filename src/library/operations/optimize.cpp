#include "library/operations/optimize.h"

#include "base/files.h"
#include "base/kinds.h"
#include "base/library_file.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/result.h"
#include "library/operations/temporary_library.h"
#include "library/transfer/export_command.h"
#include "resources/library/library_ids.h"

namespace {

constexpr std::string_view kBackupExtension = "bak";

std::string BackupPathOf(const std::string& library) {
  return WithExtension(HasExtension(library, kBackupExtension) ? library + "." : library, kBackupExtension);
}

MoveOutcome MoveOver(const std::string& from, const std::string& to) {
  return MoveFileChecked(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

/// Each step gives the id of the message about its failure, or `kDone`.
class Optimizer {
 public:
  static constexpr UINT kDone = 0;

  Optimizer(PainterStateBlock& state, HWND owner, std::string path)
      : state_(state), owner_(owner), path_(std::move(path)) {}

  UINT Run() {
    if (!Rewrite()) return IDS_OPTIMIZE_FAILED;
    const UINT failure = WantsBackup() ? ReplaceKeepingBackup() : Replace();
    ForgetLibrary(state_.pool, path_.c_str());
    return failure;
  }

 private:
  bool Rewrite() {
    const WaitCursor wait;
    const ScopeExit idle([&] { ResetStatus(state_.environment); });
    ShowStatus(state_.environment, IDS_STATUS_OPTIMIZING, path_);
    const auto names = StartCopy();
    return names && CreateEntries(names->all, names->kept) && CopyEntries(names->kept);
  }

  struct Names {
    NoCaseSet all;
    std::vector<std::string> kept;  ///< In the order of `all`.
  };

  /// Makes the new library without its entries, and tells which those are.
  std::optional<Names> StartCopy() {
    const LibraryFile library(state_.pool, path_);
    LibInfo info{};
    if (!library || vm_LibGetInfo(library.get(), &info) != 0) return std::nullopt;
    auto names = Lib_ListAllEntries(library);
    if (!names || names->empty()) return std::nullopt;
    if (!copy_.emplace(state_.pool, path_, info.comment) || !CopyHeaderBlock(library, info.headerSize))
      return std::nullopt;
    auto kept = Lib_SyncObjectsAndSources(library, *names);
    return Names{std::move(*names), std::move(kept)};
  }

  /// In the order of the names, which is the order of their creation in the copy.
  static std::optional<NoCaseSet> Lib_ListAllEntries(const LibraryFile& library) {
    const auto entries = library.List();
    if (!entries) return std::nullopt;
    NoCaseSet names;
    for (const LibraryFile::Entry& entry : *entries) names.insert(entry.name);
    return names;
  }

  /// The entries that the copy keeps: an object goes without its source, and a source without its object
  /// only once it was exported or the user gave it up.
  std::vector<std::string> Lib_SyncObjectsAndSources(const LibraryFile& library, const NoCaseSet& names) {
    std::vector<std::string> kept;
    for (const std::string& name : names)
      if (Keeps(library, names, name)) kept.push_back(name);
    return kept;
  }

  bool CopyHeaderBlock(const LibraryFile& library, UINT size) const {
    std::string block(size, '\0');
    return size == 0 ||
           (ReadLibraryHeaderBlock(library.get(), block.data(), size) == 0 &&
            WriteLibraryHeaderBlock(state_.pool, copy_->path().c_str(), block.data(), size) == 0);
  }

  bool Keeps(const LibraryFile& library, const NoCaseSet& names, const std::string& name) {
    const KindInfo* kind = KindOfEntryName(name);
    if (!kind || !kind->isCompiled) return true;
    const bool isSource = KindOfSourceName(name) != nullptr;
    const std::string counterpart = WithExtension(name, isSource ? kind->typeCode : kind->sourceExtension);
    if (names.contains(counterpart)) return true;

    const ScopeExit waitAgain(WaitCursor::Show);
    const int answer =
        ShowMessage(state_.environment, owner_, LoadText(IDS_LIBRARY), isSource ? kQuestion : kWarning,
                    isSource ? IDS_SOURCE_WITHOUT_OBJECT : IDS_OBJECT_WITHOUT_SOURCE,
                    std::string(WithoutExtension(name)));
    // A source is the only copy of somebody's work until it is exported or given up.
    return isSource && answer != IDNO && !Lib_ExportEntries(state_, library, counterpart);
  }

  /// From the middle of all the old library's entries outwards, so that the directory is balanced as that of
  /// a library that kept them all.
  bool CreateEntries(const NoCaseSet& all, const std::vector<std::string>& kept) const {
    LibraryFile copy(state_.pool, copy_->path(), LibraryAccess::Write);
    if (!copy) return false;
    const std::vector<std::string> names(all.begin(), all.end());
    const NoCaseSet keeps(kept.begin(), kept.end());
    for (const std::size_t index : MiddleOutOrder(names.size()))
      if (keeps.contains(names[index]) && !copy.Write(names[index], {})) return false;
    return true;
  }

  bool CopyEntries(const std::vector<std::string>& names) const {
    for (const std::string& name : names) {
      int status = vm_LibEntryCopy(state_.pool, name.c_str(), nullptr, path_.c_str(), copy_->path().c_str());
      if (status == kLibraryEntryNotConvertible)
        status = CopyEntryVerbatim(state_.pool, name.c_str(), path_.c_str(), copy_->path().c_str());
      if (status != 0) return false;
      UpdateWindow(state_.environment->frameWindow);
    }
    return true;
  }

  bool WantsBackup() const {
    return state_.SaveBackupsOnOptimize &&
           (!PathExists(BackupPathOf(path_)) ||
            Lib_MessageBox(owner_, IDS_REPLACE_OLD_BACKUP, kQuestionDefaultNo) == IDYES);
  }

  /// Where the disk cannot tell whether the copy took the library's place, the copy stays.
  UINT Replace() {
    const MoveOutcome outcome = MoveOver(copy_->path(), path_);
    if (outcome != MoveOutcome::NotMoved) copy_->Keep();
    return outcome == MoveOutcome::Moved ? kDone : IDS_OLD_LIBRARY_DELETE_FAILED;
  }

  /// The backup is a copy, so that the library never leaves its name: a failure leaves the library in its
  /// place, and the backup as it was or holding what the library holds.
  UINT ReplaceKeepingBackup() {
    if (!ReplaceWithCopy(path_, BackupPathOf(path_))) return IDS_BACKUP_RENAME_FAILED;
    return Replace();
  }

  PainterStateBlock& state_;
  HWND owner_;
  std::string path_;
  std::optional<TemporaryLibrary> copy_;
};

}  // namespace

bool Lib_OptimizeLibrary(PainterStateBlock& state, HWND owner, const std::string& library) {
  const UINT failure =
      Guarded(UINT{IDS_OPTIMIZE_FAILED}, [&] { return Optimizer(state, owner, FullPath(library)).Run(); });
  if (failure != Optimizer::kDone) Lib_MessageBox(owner, failure);
  return failure == Optimizer::kDone;
}

std::vector<std::size_t> MiddleOutOrder(std::size_t count) {
  std::vector<std::size_t> order;
  for (std::size_t low = count / 2, high = low; order.size() < count;) {
    if (low > 0) order.push_back(--low);
    if (high < count) order.push_back(high++);
  }
  return order;
}
