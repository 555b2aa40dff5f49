#include "items/libraries/entry_item.h"

#include "api/item_creators.h"
#include "base/date_text.h"
#include "base/kinds.h"
#include "base/object_slab.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "base/string_table.h"
#include "framework/item_kinds.h"
#include "items/item_environment.h"
#include "items/item_images.h"
#include "items/members/object_browser.h"
#include "items/menus/item_menu.h"
#include "items/path_lookup.h"
#include "platform/vm_paths.h"
#include "resources/picture_ids.h"

namespace {

constexpr UB_ImageKey kProxyImageKey = MakeGuid("B0DB8F94-CA3D-11D1-A4A6-080009DCA9DB");
constexpr char kPasteProperty[] = "Paste";
/// The longest date and time, each as long as a formatted one can be, with the blank between them.
constexpr std::size_t kLongestTimeText = 2 * MAX_PATH + 1;

int KindImage(IUB_ServiceContainer* services, const KindInfo& kind) {
  if (kind.entryKind == EntryKind::Proxy) return RegisteredBitmap(services, kProxyImageKey, IDB_PROXY);
  const IUB_Environment* environment = EnvironmentOf(services);
  if (environment && environment->IsEdition(kEditionReportsOrForms))
    if (const KindAlias* alias = AliasOf(kind)) return ObjectTypeImage(services, alias->libraryType);
  return ObjectTypeImage(services, kind.libraryType);
}

void AddOpeningRows(ItemMenu& menu, const KindInfo& kind) {
  using enum EntryKind;
  const bool full = menu.IsEdition(kEditionWorkspace);
  menu.Add({
      {command::kEdit, kind.entryKind != Proxy},
      {command::kEditSource, full && kind.entryKind != Proxy && kind.entryKind != Project},
      {command::kDeploy, full && kind.entryKind == Project},
      {command::kInherit, full && kind.isInheritable},
      {command::kRunPreview, kind.isRunnable},
  });
}

void AddSourceControlRows(ItemMenu& menu, SccStatus status) {
  if (!IsControlled(status)) return menu.Add({{command::kAddToScc}});
  menu.AddControlledFileRows(status);
  menu.Add({{command::kRefreshStatus}});
}

/// An entry of a library. Every kind's entry is this class over the kind's row.
class CUB_EntryItem final : public CUB_BasicItem, public SlabPlaced {
 public:
  // The items of a listing share blocks.
  using SlabPlaced::operator new;
  using SlabPlaced::operator delete;

  /// The place holds the type.
  CUB_EntryItem(IUB_ServiceContainer* services, std::shared_ptr<const Location> place, std::string name,
                const KindInfo& kind, std::string_view type, int image, EntryDetails details, SccMark mark)
      : CUB_BasicItem(services, std::move(place), std::move(name)),
        kind_(kind),
        comments_(std::move(details.comments)),
        comment_(details.comment),
        times_(std::move(details.times)),
        compiled_(details.compiled),
        modified_(details.modified) {
    SetTypeText(type);
    size_ = std::move(details.size);
    version_ = std::move(mark.version);
    images_ = {.normal = image, .expanded = image, .state = mark.stateImage};
    hasChildren_ = true;
  }

 private:
  Location parentLocation() const override {
    return Location(location()).Set(part::kService, kFileService).Remove(part::kObject).Remove(part::kType);
  }

  void AddChildren(ItemCollection& children) override {
    children.Add(GetParentsItem());
    if (IsBrowsedAsObject()) children.Add(UB_CreateBrowseCategoriesItem(services(), location()));
  }

  /// Below an entry of a workspace's view, while the workspace has a target to read it with, the tree
  /// shows what the object holds.
  bool IsBrowsedAsObject() {
    const auto notifier = GetService<IUB_NotifyService>(services());
    const IUB_Environment* environment = EnvironmentOf(services());
    if (!notifier || !environment || !environment->IsEdition(kEditionWorkspace)) return false;
    const auto ask = [&](Event question, void* a, void* b = nullptr) {
      notifier->Fire(nullptr, question, a, b);
    };

    IUB_Item* root = nullptr;
    RootQuery query{this, &root};
    BOOL isShown = FALSE;
    ask(Event::FindRootOfItem, &query, &isShown);
    BOOL isInTargetView = FALSE;
    if (!UB_IsWorkspaceItem(root)) ask(Event::IsRootedAtTarget, &isInTargetView);
    if (!UB_IsWorkspaceItem(root) && !isInTargetView) return false;

    BOOL hasTarget = FALSE;
    ask(Event::HasCurrentTarget, &hasTarget);
    return hasTarget;
  }

  void AddActions(ActionCollection& actions) override {
    if (vm_PathKind(RequireEnvironment(services()).pool, path().c_str()) == VmPathKind::RestrictedLibrary)
      return;

    ItemMenu menu(services(), this, actions);
    const bool full = menu.IsEdition(kEditionWorkspace);
    const SccStatus status = menu.scc().StatusOf(this);
    AddOpeningRows(menu, kind_);
    menu.Add({
        {command::kCopy},
        {command::kMove},
        {command::kDelete, true, MayDeleteEntry(status)},
        {kSeparator},
        {command::kExport, menu.IsEdition(kEditionWorkspace | kEditionRecordpanes)},
        {command::kRegenerate},
        {command::kSearch, full},
        {command::kPrint, full},
        {kSeparator},
    });
    if (full && menu.scc().takesCommands() && IsInTargetLibraries(menu.painter(), this))
      AddSourceControlRows(menu, status);
    menu.Add({{kSeparator}, {command::kProperties}});
  }

  std::optional<std::string> TextProperty(std::string_view name) override {
    if (EqualsNoCase(name, property::kComment)) return std::string(comment_);
    if (EqualsNoCase(name, property::kCompilationDate)) return TimeText(compiled_);
    if (EqualsNoCase(name, property::kModificationDate)) return TimeText(modified_);
    if (EqualsNoCase(name, kPasteProperty)) return label_;
    return CUB_BasicItem::TextProperty(name);
  }

  std::optional<std::string_view> WriteTextProperty(std::string_view name, std::span<char> text) override {
    if (EqualsNoCase(name, property::kComment)) return CopiedText(text, comment_);
    if (EqualsNoCase(name, property::kCompilationDate)) return WriteTime(compiled_, text);
    if (EqualsNoCase(name, property::kModificationDate)) return WriteTime(modified_, text);
    // The texts that it leaves to the base item, which a list's columns show too.
    if (const std::string* kept = KeptText(name)) return CopiedText(text, *kept);
    return std::nullopt;
  }

  std::string TimeText(std::int32_t time) const { return times_ ? times_->Of(time) : " "; }
  std::string_view WriteTime(std::int32_t time, std::span<char> text) const {
    return times_ ? times_->Write(time, text) : CopiedText(text, " ");
  }

  const KindInfo& kind_;  ///< A row of the table of kinds.
  std::shared_ptr<const TextBlocks> comments_;
  std::string_view comment_;  ///< In `comments_`, or a text of the program.
  std::shared_ptr<const EntryTimes> times_;
  std::int32_t compiled_;
  std::int32_t modified_;
};

using CUB_LibraryItem = CUB_EntryItem;
using CUB_ApplicationEntryItem = CUB_EntryItem;
using CUB_MenuEntryItem = CUB_EntryItem;
using CUB_WindowEntryItem = CUB_EntryItem;
using CUB_UserObjectEntryItem = CUB_EntryItem;
using CUB_FunctionEntryItem = CUB_EntryItem;
using CUB_StructureEntryItem = CUB_EntryItem;
using CUB_RecordpaneEntryItem = CUB_EntryItem;
using CUB_QueryEntryItem = CUB_EntryItem;
using CUB_PipelineEntryItem = CUB_EntryItem;
using CUB_ProjectEntryItem = CUB_EntryItem;
using CUB_ProxyEntryItem = CUB_EntryItem;

}  // namespace

EntryTimes::EntryTimes()
    : EntryTimes(FormatMask(kGeneralFormat), FormatMask(LoadText(IDS_TIME_FORMAT).c_str())) {}

EntryTimes::EntryTimes(std::string dateMask, std::string timeMask)
    : dateMask_(std::move(dateMask)), timeMask_(std::move(timeMask)) {
  std::erase(dateMask_, ' ');
  // Two times of one day that differ in each of its fields, in the hours of either clock and in either
  // half of the day: a mask that shows any of them writes them apart.
  const VmDateTime morning{.year = 100, .month = 0, .day = 2, .hour = 1, .minute = 2, .second = 3};
  const VmDateTime evening{.year = 100, .month = 0, .day = 2, .hour = 22, .minute = 58, .second = 59};
  char first[MAX_PATH], second[MAX_PATH];
  datesByDay_ = MaskedDateTextIn(first, morning, dateMask_.c_str()) ==
                MaskedDateTextIn(second, evening, dateMask_.c_str());
}

std::string EntryTimes::Of(std::int32_t time) const {
  char text[kLongestTimeText + 1];
  return std::string(Write(time, text));
}

std::string_view EntryTimes::Write(std::int32_t time, std::span<char> text) const {
  // One hold of the texts kept for the whole of a time, which a list's fill asks for twice a row.
  AcquireSRWLockExclusive(&lock_);
  const ScopeExit unlock([&] { ReleaseSRWLockExclusive(&lock_); });
  if (last_ && last_->time == time) return CopiedText(text, last_->text);
  const VmDateTime local = LocalDateTime(time);
  char date[MAX_PATH], clock[MAX_PATH], joined[kLongestTimeText];
  const std::string_view dateText = WriteDate(local, date);
  const std::string_view clockText = MaskedDateTextIn(clock, local, timeMask_.c_str());
  // A date and a time both fit, so the text is cut only where `text` is short.
  const std::size_t end = dateText.copy(joined, dateText.size());
  joined[end] = ' ';
  const std::size_t length = end + 1 + clockText.copy(joined + end + 1, clockText.size());
  const std::string_view written(joined, length);
  Keep(time, written);
  return CopiedText(text, written);
}

void EntryTimes::Keep(std::int32_t time, std::string_view text) const {
  // A copy that fails leaves no time kept, rather than a time with the text of another. It goes into the
  // room of the text before.
  std::optional<Written> kept = std::exchange(last_, std::nullopt);
  if (!kept) kept.emplace();
  kept->text.assign(text);
  kept->time = time;
  last_ = std::move(kept);
}

std::string_view EntryTimes::WriteDate(const VmDateTime& local, std::span<char, MAX_PATH> text) const {
  // So many days are kept at the most, which a library of a few years' work holds.
  constexpr std::size_t kMostDaysKept = 4096;
  if (!datesByDay_ || local.day == 0) return MaskedDateTextIn(text, local, dateMask_.c_str());
  const std::uint32_t day = static_cast<std::uint32_t>(local.year) << 16 | local.month << 8 | local.day;
  if (const auto known = days_.find(day); known != days_.end()) return CopiedText(text, known->second);
  const std::string_view written = MaskedDateTextIn(text, local, dateMask_.c_str());
  if (days_.size() < kMostDaysKept) days_.emplace(day, written);
  return written;
}

EntryItemFactory::EntryItemFactory(IUB_ServiceContainer* services, Location library, const KindInfo& kind,
                                   std::size_t count)
    : slab_(count, sizeof(CUB_EntryItem)),
      services_(services),
      library_(std::move(library.Set(part::kService, kLibraryService))),
      kind_(kind),
      type_(LoadText(kind.nameId)),
      entry_(std::make_shared<const Location>(Location(library_).Set(part::kType, type_))),
      image_(KindImage(services, kind)),
      scc_(services),
      showsStatus_(scc_.isPresent() && IsTargetLibrary(scc_.painter(), library_.path())) {}

ItemPtr EntryItemFactory::Create(const std::string& name, EntryDetails details) {
  return MakeIn<CUB_EntryItem>(slab_, services_, entry_, name, kind_, type_, image_, std::move(details),
                               ReadSourceControlState(name));
}

SccMark EntryItemFactory::ReadSourceControlState(const std::string& name) const {
  return showsStatus_ ? scc_.MarkOf(EntrySourceName(library_.path(), name, kind_)) : SccMark();
}

ItemPtr UB_CreateEntryItem(IUB_ServiceContainer* services, const Location& location, const KindInfo& kind) {
  return EntryItemFactory(services, location, kind).Create(location.Get(part::kObject), {});
}
