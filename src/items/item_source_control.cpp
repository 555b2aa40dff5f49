#include "items/item_source_control.h"

#include "base/host_string.h"
#include "base/kinds.h"
#include "base/paths.h"
#include "base/scc_access.h"
#include "base/services.h"
#include "framework/view/state_images.h"

namespace {

struct StateImageRule {
  SccStatus set;
  SccStatus clear;
  bool needsMultiCheckout;
  StateMark image;
};

// The first rule that holds gives the image.
// clang-format off
constexpr StateImageRule kStateImageRules[] = {
    {kSccOutByUser | kSccOutOther,     0,                true,  kMarkCheckedOutWithOthers},
    {kSccOutByUser | kSccDiffNotDone,  0,                false, kMarkCheckedOutUnverified},
    {kSccOutByUser,                    0,                false, kMarkCheckedOut},
    {kSccOutOther | kSccOutOfDate,     kSccOutExclusive, true,  kMarkSharedOutOfDate},
    {kSccOutOther | kSccDiffNotDone,   kSccOutExclusive, true,  kMarkSharedUnverified},
    {kSccOutOther,                     kSccOutExclusive, true,  kMarkShared},
    {kSccOutOther | kSccOutOfDate,     0,                false, kMarkLockedOutOfDate},
    {kSccOutOther | kSccDiffNotDone,   0,                false, kMarkLockedUnverified},
    {kSccOutOther,                     0,                false, kMarkLocked},
    {kSccControlled | kSccOutOfDate,   0,                false, kMarkOutOfDate},
    {kSccControlled | kSccDiffNotDone, 0,                false, kMarkControlledUnverified},
    {kSccControlled,                   0,                false, kMarkControlled},
};
// clang-format on

ItemFileStatus QueryStatus(const PainterService* painter, ISccSourceControl* sourceControl,
                           const std::optional<SccFileName>& name) {
  const auto operations = Query<ISccOperations>(sourceControl);
  if (!name || !operations || !painter || !painter->environment().IsEdition(kEditionWorkspace)) return {};

  const char* file = name->file.c_str();
  const char* library = name->library.c_str();
  const char* entry = name->entry.c_str();
  const bool isEntry = !name->library.empty();
  std::array<char, kSccVersionSize> version{};
  char* versions[] = {version.data()};
  SccStatus status = kSccInvalid;
  operations->StatusAndDiff2002(1, &file, isEntry ? &library : nullptr, isEntry ? &entry : nullptr,
                                kSccQueryUpdateCache, kSccDiffConfigured, &status, versions);
  return {status, std::string(FieldText(version))};
}

std::optional<SccFileName> FileBehind(const PainterService* painter, IUB_Item* item) {
  if (const auto workspace = UB_IsOpenWorkspaceItem(painter, item))
    return SccFileName{FetchText(workspace, &IUB_Workspace::GetFileName)};
  if (const auto target = UB_IsOpenWorkspaceTargetItem(painter, item))
    return SccFileName{FetchText(target, &IUB_WorkspaceTarget::GetFileName)};
  return UB_BuildEntrySourceName(item);
}

}  // namespace

int StateImageOf(SccStatus status, bool multiCheckout) {
  if (!IsControlled(status)) return kMarkNotControlled;
  for (const StateImageRule& rule : kStateImageRules)
    if ((status & (rule.set | rule.clear)) == rule.set && (multiCheckout || !rule.needsMultiCheckout))
      return rule.image;
  return kNoImage;
}

std::optional<SccFileName> EntrySourceName(const std::string& library, std::string_view entry,
                                           const KindInfo& kind) {
  if (library.empty() || entry.empty() || FindAnyChar(entry, "\\/:") != kNotFound) return std::nullopt;
  const std::string name = std::string(entry).append(".").append(kind.sourceExtension);
  return SccFileName{JoinPath(FolderOf(library), name), library, name};
}

std::optional<SccFileName> UB_BuildEntrySourceName(IUB_Item* item) {
  const Location location = LocationOf(item);
  if (!location.Has(part::kPath)) return std::nullopt;
  if (!EqualsNoCase(location.Get(part::kService), kLibraryService)) return SccFileName{location.path()};
  const KindInfo* kind = FindKindByName(TypeOf(item));
  return kind ? EntrySourceName(location.path(), location.Get(part::kObject), *kind) : std::nullopt;
}

ItemFileStatus UB_QueryItemFileStatus(const PainterService* painter, ISccSourceControl* sourceControl,
                                      IUB_Item* item) {
  return sourceControl ? QueryStatus(painter, sourceControl, FileBehind(painter, item)) : ItemFileStatus{};
}

ItemSourceControl::ItemSourceControl(IUB_ServiceContainer* services)
    : painter_(GetService<PainterService>(services)),
      sourceControl_(SourceControlOf(services)),
      multiCheckout_(FetchValue(sourceControl_, &ISccSourceControl::IsMultiCheckout)) {
  if (const SccStateBlock* block = FetchValue(sourceControl_, &ISccSourceControl::GetStateBlock))
    block_ = *block;
}

bool ItemSourceControl::takesCommands() const {
  return isPresent() && block_.state != SccRefreshState::Offline &&
         block_.state != SccRefreshState::Refreshing;
}

bool ItemSourceControl::Supports(SccSession::Capabilities capability) const {
  return block_.session && (block_.session->capabilities & capability);
}

SccStatus ItemSourceControl::StatusOf(IUB_Item* item) const {
  return UB_QueryItemFileStatus(painter(), sourceControl_.get(), item).status;
}

SccMark ItemSourceControl::MarkOf(const std::optional<SccFileName>& name) const {
  return MarkFor(QueryStatus(painter(), sourceControl_.get(), name));
}

SccMark ItemSourceControl::MarkOf(IUB_Item* item) const {
  return MarkFor(UB_QueryItemFileStatus(painter(), sourceControl_.get(), item));
}

SccMark ItemSourceControl::MarkFor(ItemFileStatus file) const {
  if (!painter_ || !sourceControl_) return {};
  SccMark mark{StateImageOf(file.status, multiCheckout_)};
  if (!file.version.empty()) mark.version = std::move(file.version);
  return mark;
}
