#include "library/operations/object_transfer.h"

#include <algorithm>
#include <ranges>

#include "base/files.h"
#include "base/kinds.h"
#include "base/library_file.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/result.h"
#include "base/text.h"
#include "library/object_deletion.h"
#include "library/operations/temporary_library.h"
#include "resources/library/library_ids.h"

namespace {

using Names = std::vector<std::string>;

constexpr ObjectKind kTransferableKinds[] = {ObjectKind::Form, ObjectKind::Report, ObjectKind::Query,
                                             ObjectKind::Pipeline, ObjectKind::Project};

std::string EntryName(const std::string& object, std::string_view extension) {
  return std::string(object).append(".").append(extension);
}

void AddEntriesOf(const LibraryFile& library, const std::string& object, const KindInfo& kind, Names& names) {
  names.push_back(EntryName(object, kind.sourceExtension));
  if (kind.isCompiled) names.push_back(EntryName(object, kind.typeCode));
  if (!library.Lacks(EntryName(object, kBinaryExtension)))
    names.push_back(EntryName(object, kBinaryExtension));
}

/// Nothing when one that the object must have is missing.
std::optional<Names> EntriesOf(const LibraryFile& library, const std::string& object, ObjectKind kind) {
  if (!library) return std::nullopt;
  Names names;
  AddEntriesOf(library, object, *FindKind(kind), names);

  const KindInfo& report = *FindKind(ObjectKind::Report);
  for (int number = 1; kind == ObjectKind::Form; ++number) {
    const std::string part = Format("%s@%i", object, number);
    if (library.Lacks(EntryName(part, report.sourceExtension))) break;
    if (!library.Has(EntryName(part, report.sourceExtension))) return std::nullopt;
    AddEntriesOf(library, part, report, names);
  }
  if (!std::ranges::all_of(names, [&](const std::string& name) { return library.Has(name); }))
    return std::nullopt;
  return names;
}

/// Whether the object's source still holds some of its entries, each also in the destination as it is: what a
/// move that stopped while it took the object out of its source leaves there.
bool HoldsAsCopies(const LibraryFile& source, const LibraryFile& destination, const Names& names) {
  if (!source || std::ranges::none_of(names, [&](const std::string& name) { return source.Has(name); }))
    return false;
  return std::ranges::all_of(names, [&](const std::string& name) {
    if (source.Lacks(name)) return true;
    const auto entry = source.Info(name);
    const auto bytes = entry ? source.Read(name) : std::nullopt;
    return bytes && destination.Holds(name, *bytes, entry->comment);
  });
}

/// The entry under which a list shows the object goes last, so that the object stays in view, for the move
/// to be repeated, as long as any of its entries is left.
Names InDeletionOrder(Names names, const std::string& object, ObjectKind kind) {
  const KindInfo& info = *FindKind(kind);
  const std::string listed = EntryName(object, info.isCompiled ? info.typeCode : info.sourceExtension);
  std::ranges::stable_partition(names, [&](const std::string& name) { return !EqualsNoCase(name, listed); });
  return names;
}

class Transfer {
 public:
  Transfer(Pool* pool, const char* object, const char* source, const char* destination, ObjectKind kind,
           bool moves)
      : pool_(pool),
        object_(object),
        source_(source),
        destination_(destination),
        kind_(kind),
        moves_(moves) {}

  /// A move copies the whole object first and only then takes it out of its source, so that where nothing
  /// can be put back the object is still whole in one library at least.
  bool Run(const Names& names) {
    if (!SaveReplacedEntries(names) || !ClearLeftDataInDestination(names)) return false;
    for (std::size_t index = 0; index < names.size(); ++index) {
      if (Copy(names[index], source_, destination_)) continue;
      // The entry that failed may have arrived all the same.
      for (const std::string& name : names | std::views::take(index + 1)) TakeBack(name);
      return false;
    }
    if (!moves_ || RemoveFromSource(names)) return true;
    for (const std::string& name : names) TakeBack(name);
    return false;
  }

  /// The entries of a move that stopped after it had copied them all; the destination holds each one that
  /// is left as it is.
  bool RemoveFromSource(const Names& names) const {
    LibraryFile source(pool_, source_, LibraryAccess::ReadWrite);
    return source && std::ranges::all_of(InDeletionOrder(names, object_, kind_),
                                         [&](const std::string& name) { return source.Delete(name); });
  }

  /// The library that keeps what the transfer replaced and could not put back; none when it put all back.
  std::optional<std::string> KeptReplacedEntries() const {
    return isSavedKept_ ? std::optional(saved_->path()) : std::nullopt;
  }

 private:
  bool Copy(const std::string& name, const char* from, const char* to) const {
    return vm_LibEntryCopy(pool_, name.c_str(), nullptr, from, to) == 0;
  }

  /// Binary data that a delete left in the destination without its source would pass for that of a source
  /// copied without any.
  bool ClearLeftDataInDestination(const Names& names) const {
    LibraryFile destination(pool_, destination_, LibraryAccess::ReadWrite);
    return destination && std::ranges::all_of(names, [&](const std::string& name) {
             return !KindOfSourceName(name) ||
                    std::ranges::count(names, WithExtension(name, kBinaryExtension)) != 0 ||
                    ClearLeftBinaryData(destination, name);
           });
  }

  /// Nothing when the library cannot tell.
  std::optional<bool> Holds(const char* path, const std::string& name) const {
    const LibraryFile library(pool_, path);
    if (library && library.Has(name)) return true;
    if (library && library.Lacks(name)) return false;
    return std::nullopt;
  }

  /// A moved entry is copied back only to a source that is known to lack it.
  bool IsHome(const std::string& name) const {
    if (!moves_) return true;
    const std::optional<bool> holds = Holds(source_, name);
    return holds && (*holds || Copy(name, destination_, source_));
  }

  bool SaveReplacedEntries(const Names& names) {
    if (const LibraryFile destination(pool_, destination_); destination)
      std::ranges::copy_if(names, std::inserter(replaced_, replaced_.end()),
                           [&](const std::string& name) { return !destination.Lacks(name); });
    else
      return false;
    if (replaced_.empty()) return true;
    return saved_.emplace(pool_, destination_) &&
           std::ranges::all_of(replaced_, [&](const std::string& name) {
             return Copy(name, destination_, saved_->path().c_str());
           });
  }

  void TakeBack(const std::string& name) {
    // What cannot go home stays in the destination, and what it replaced in the temporary library.
    const bool isHome = IsHome(name);
    if (replaced_.contains(name)) {
      if (!isHome || !Copy(name, saved_->path().c_str(), destination_)) {
        saved_->Keep();
        isSavedKept_ = true;
      }
    } else if (LibraryFile destination(pool_, destination_, LibraryAccess::ReadWrite);
               destination && isHome) {
      std::ignore = destination.Delete(name);
    }
  }

  Pool* pool_;
  const char* object_;
  const char* source_;
  const char* destination_;
  ObjectKind kind_;
  bool moves_;
  NoCaseSet replaced_;
  std::optional<TemporaryLibrary> saved_;
  bool isSavedKept_ = false;
};

/// A move that stopped while it took the object out of its source is finished where the destination holds
/// the whole object and each entry left in the source as it is.
bool FinishStoppedMove(Pool* pool, const Transfer& transfer, const char* name, const char* source,
                       const char* destination, ObjectKind kind) {
  if (IsSameFile(source, destination)) return false;
  const LibraryFile to(pool, destination);
  const auto names = EntriesOf(to, name, kind);
  return names && HoldsAsCopies(LibraryFile(pool, source), to, *names) && transfer.RemoveFromSource(*names);
}

TransferResult TransferObject(IUB_Environment* environment, HWND owner, const char* name, const char* source,
                              const char* destination, ObjectKind kind, bool moves) {
  if (!environment || !name || !source || !destination || !std::ranges::count(kTransferableKinds, kind))
    return TransferResult::InvalidArgument;
  const bool isDone = Guarded(false, [&] {
    const auto names = EntriesOf(LibraryFile(environment->pool, source), name, kind);
    Transfer transfer(environment->pool, name, source, destination, kind, moves);
    if (!names)
      return moves && FinishStoppedMove(environment->pool, transfer, name, source, destination, kind);
    // Its own library under any spelling already holds the object as it is.
    if (IsSameFile(source, destination)) return true;
    if (transfer.Run(*names)) return true;
    if (const auto kept = transfer.KeptReplacedEntries()) {
      const UINT textId = moves ? IDS_MOVE_REPLACED_ENTRIES_KEPT_BESIDE : IDS_REPLACED_ENTRIES_KEPT_BESIDE;
      Lib_MessageBox(owner, Format(LoadText(textId), name, destination, *kept));
    }
    return false;
  });
  return isDone ? TransferResult::Done : TransferResult::Failed;
}

}  // namespace

TransferResult WINAPI KL_ObjectCopy(IUB_Environment* environment, HWND owner, const char* name,
                                    const char* source, const char* destination, ObjectKind kind) {
  return TransferObject(environment, owner, name, source, destination, kind, false);
}

TransferResult WINAPI KL_ObjectMove(IUB_Environment* environment, HWND owner, const char* name,
                                    const char* source, const char* destination, ObjectKind kind) {
  return TransferObject(environment, owner, name, source, destination, kind, true);
}
