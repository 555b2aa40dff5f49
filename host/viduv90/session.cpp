/*
 * Builds, holds and ends the one running environment. The Session constructor fills a container
 * with services that share its image lists, output pane and records, and End takes them down in a
 * fixed order. The exported functions reach the session through a single pointer, so
 * StartEnvironment has to come before them and EndEnvironment after; sys_GetEnvironment returns
 * null outside that span.
 */
#include "host/viduv90/session.h"

#include "api/item_creators.h"
#include "base/pool.h"
#include "host/viduv90/profile.h"
#include "host/viduv90/services/connection_profiles.h"
#include "host/viduv90/this_module.h"
#include "host/viduv90/windows/document.h"
#include "host/viduv90/workspace/launcher.h"
#include "host/vizi90/controls.h"
#include "host/vizi90/windows/control_classes.h"
#include "platform/system_services.h"

namespace host {
namespace {

// Names a provider's creator by the function's exported name, which the constructor looks up at
// run time.
struct ModuleProvider {
  const char* service;
  GUID id;
  const char* creator;
};

constexpr ModuleProvider kModuleProviders[] = {
    {kFileService, SID_UBFileProvider, "KL_CreateFileProvider"},
    {kLibraryService, SID_UBLibraryProvider, "KL_CreateLibraryProvider"},
};

// Stands in when the options give no observer, so that callers of observer() need no null test.
class NoObserver final : public FrameObserver {
} noObserver;

std::string SettingsFileOf(const std::string& profileFile) {
  return profileFile.empty() ? "" : WithExtension(profileFile, kSettingsExtension);
}

// Not an owner: a process that ends with its environment running must not take it down under the loader's
// lock.
Session* current;

}  // namespace

Session::Session(const StartOptions& options)
    : options_(options),
      pool_(CheckAllocated(vm_SubPoolCreate(nullptr))),
      frame_(options.frameWindow, options.mdiClient),
      services_(Make<Container>(nullptr, SettingsFileOf(options.profileFile))) {
  host_RegisterControlClasses();
  // Has to come before the output pane is made, which keeps a reference to the observer.
  if (!options_.observer) options_.observer = &noObserver;
  // The first record becomes the root, whose edition the later ones copy.
  AddRecord(*services_);

  // Both icon services get this same list, so their indexes refer to the same pictures.
  const auto images = services_->Offer<IUB_ImageList>(Make<SharedImageList>());
  typeImages_ = services_->Offer<IUB_ObjectTypeImages>(Make<ObjectTypeImages>(images));
  services_->Offer<IUB_IconCache>(Make<IconCache>(images));
  notifier_ = services_->Offer<IUB_NotifyService>(Make<Notifier<IUB_NotifyService>>());
  itemSinks_ = services_->Offer<IUB_ItemSinkRegistry>(Make<ItemSinkRegistry>());
  // The session keeps the pane itself, not just the window service, because it writes lines to it
  // directly.
  output_ = Make<OutputPane>(observer());
  services_->Offer<IUB_OutputWindow>(Make<OutputWindow>(output_));
  painterSite_ = services_->Offer<IUB_PainterSite>(Make<PainterSite>(frame_.window()));
  services_->Offer<IUB_PainterLauncher>(Make<Launcher>());
  services_->Offer<IUB_ProfileExport>(Make<ConnectionProfiles>());
  if (!options_.profileFile.empty())
    host_SetTemplateLibrary(JoinPath(FolderOf(options_.profileFile), kTemplateLibraryName).c_str());
  providers_ = services_->Offer<IUB_ProviderRegistry>(Make<ProviderTable>());
  // Add passes over a null creator, so a provider whose function isn't found is left out of the
  // table.
  for (const ModuleProvider& provider : kModuleProviders)
    providers_->Add(provider.service, provider.id, Export<ProviderCreator>(provider.creator));
}

Session& Session::Current() { return *current; }

// Documents go first, then the workspace and the frame, while the services they may use are still
// registered. Only then are the services revoked and the remains counted.
Leftovers Session::End() {
  for (const auto& document : Document::All()) document->Destroy();
  CloseWorkspace();
  frame_.End();
  services_->RevokeAll();
  host_SetTemplateLibrary(nullptr);

  // Counted before the services are released, and after the windows have gone, so it gives the
  // sinks that were never withdrawn: 2 in the notifier and 1 view window make 3.
  const std::size_t sinks = notifier_->sinkCount() + itemSinks_->sinkCount() + painterSite_->sinkCount();
  // What these still hold may use the records and the pool as it ends.
  notifier_.reset();
  itemSinks_.reset();
  painterSite_.reset();
  // Counted last, because sinks released just above may still free blocks.
  std::size_t poolBlocks = host_PoolBlockCount(pool_.get());
  for (const auto& pool : ownPools_) poolBlocks += host_PoolBlockCount(pool.get());
  return {poolBlocks, sinks};
}

EnvironmentRecord& Session::AddRecord(Container& services, bool hasOwnPool) {
  constexpr std::uint32_t kEditionWithSourceControl = 0x01;
  // Read before the new record is added, while an empty list still marks the root. Later records
  // take the root's present flags, including a change made by SetEdition.
  const std::uint32_t edition = records_.empty() ? kEditionWithSourceControl : root().EditionFlags;
  EnvironmentRecord& record = records_.emplace_back();
  // A record has either a pool of its own, kept in ownPools_, or the session's shared one.
  record.pool =
      hasOwnPool ? ownPools_.emplace_back(CheckAllocated(vm_SubPoolCreate(nullptr))).get() : pool_.get();
  record.services = &services;
  record.frameWindow = frame_.window();
  record.mdiClient = frame_.mdiClient();
  record.stringModule = ThisModule();
  record.EditionFlags = edition;
  // From here on the container answers a request for the environment with this record.
  Check(services.RegisterService(IUB_Environment::kIid, &record));
  return record;
}

void Session::SetEdition(std::uint32_t flags) {
  // Changes the records that exist; those added later copy the root.
  for (EnvironmentRecord& record : records_) record.EditionFlags = flags;
}

HRESULT Session::RecordRequest(const std::string& text) {
  return Guarded([&] {
    output_->Append(kRequestsTab, {text});
    // Append leaves the selection alone, so the tab to show is named here.
    observer().OnShowOutput(kRequestsTab);
  });
}

void Session::ShowCompilerMessages(IUB_Environment& environment) {
  const auto messages = ListItems<char>(cmp_GetErrorList(environment.compiler));
  // The environment goes along with each message, as it does for a linked line.
  for (const char* message : messages) output_->Append(kErrorsTab, {message, "", &environment});
  // Without messages the output isn't brought forward.
  if (!messages.empty()) observer().OnShowOutput(kErrorsTab);
}

KW_HOST_EXPORT IUB_Environment& StartEnvironment(const StartOptions& options) {
  // The pointer is set only after the constructor returns, so nothing called from there may use
  // Session::Current.
  current = new Session(options);
  return current->root();
}

KW_HOST_EXPORT Leftovers EndEnvironment() {
  // The session is still the current one during End, since closing documents and windows may ask
  // for it.
  const Leftovers leftovers = current->End();
  // The pointer is cleared before the destructor runs, so sys_GetEnvironment gives null from then
  // on.
  delete std::exchange(current, nullptr);
  return leftovers;
}

KW_HOST_EXPORT void SetEdition(std::uint32_t flags) { current->SetEdition(flags); }

KW_HOST_EXPORT bool EditionHasSourceControl() {
  // Compares the masked bits with one value; any other value in them counts as having source
  // control.
  return (current->root().EditionFlags & kEditionWorkspace) != kEditionWorkspaceWithoutSourceControl;
}

KW_HOST_EXPORT void OpenApplication(const std::string& name, const std::vector<std::string>& libraries) {
  // The list must not be empty: its first library is also passed by itself.
  current->root().OpenApplication(name, libraries.front(), libraries);
}

KW_HOST_EXPORT void RegisterProvider(const std::string& service, const GUID& id, ProviderCreator creator) {
  current->providers().Add(service, id, creator);
}

// Calls no sink itself; they are told one by one in later calls of OnIdle.
KW_HOST_EXPORT void MarkItemsChanged() { current->itemSinks().MarkAll(); }

KW_HOST_EXPORT std::vector<std::string> OutputTabs() { return current->output().Tabs(); }

KW_HOST_EXPORT std::vector<OutputLine> OutputLinesOf(const std::string& tab, std::size_t first) {
  return current->output().Lines(tab, first);
}

KW_HOST_EXPORT void RequestOutputStop() { current->output().RequestStop(); }

KW_HOST_EXPORT void RecordRequest(const std::string& text) { current->RecordRequest(text); }

KW_HOST_EXPORT std::vector<std::string> StatusTexts() { return current->statusLine().Texts(); }

KW_HOST_EXPORT bool IsBuildInProgress() { return current->isBuilding; }

KW_HOST_EXPORT std::vector<OpenPainterCall> TakeOpenPainterCalls() {
  // Hands over the calls gathered so far and leaves an empty list, so each call is reported once.
  return std::exchange(current->openPainterCalls, {});
}

KW_HOST_EXPORT DragOutcome LastDragOutcome() { return current->painterSite().lastDrag(); }

KW_SIBLING_EXPORT IUB_Environment* WINAPI sys_GetEnvironment() {
  return current ? &current->root() : nullptr;
}

}  // namespace host
