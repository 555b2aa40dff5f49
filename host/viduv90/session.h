#pragma once

#include <atomic>
#include <deque>

#include "host/module_export.h"
#include "host/viduv90/controls.h"
#include "host/viduv90/environment_record.h"
#include "host/viduv90/services/container.h"
#include "host/viduv90/services/images.h"
#include "host/viduv90/services/item_sink_registry.h"
#include "host/viduv90/services/notifier.h"
#include "host/viduv90/services/output_window.h"
#include "host/viduv90/services/painter_site.h"
#include "host/viduv90/services/provider_table.h"
#include "host/viduv90/status_line.h"
#include "host/viduv90/windows/frame_window.h"

namespace host {

/// The running environment: its records and its services.
class Session {
 public:
  explicit Session(const StartOptions& options);

  static Session& Current();

  Leftovers End();

  EnvironmentRecord& root() { return records_.front(); }
  /// Registers the record in the container. It lasts as long as the session, and so does the pool of its
  /// own that a target's record has; every other record has the environment's.
  EnvironmentRecord& AddRecord(Container& services, bool hasOwnPool = false);
  void SetEdition(std::uint32_t flags);

  /// Null when the module has no such export.
  template <class Function>
  Function Export(const char* name) const {
    return ExportOf<Function>(options_.module, name);
  }

  /// Notes a request that only the full environment could carry out.
  HRESULT RecordRequest(const std::string& text);
  void ShowCompilerMessages(IUB_Environment& environment);

  const std::string& profileFile() const { return options_.profileFile; }
  FrameObserver& observer() const { return *options_.observer; }
  Frame& frame() { return frame_; }
  Container& services() const { return *services_; }
  Notifier<IUB_NotifyService>& notifier() const { return *notifier_; }
  ItemSinkRegistry& itemSinks() const { return *itemSinks_; }
  const PainterSite& painterSite() const { return *painterSite_; }
  ProviderTable& providers() const { return *providers_; }
  ObjectTypeImages& typeImages() const { return *typeImages_; }
  OutputPane& output() const { return *output_; }
  StatusLine& statusLine() { return statusLine_; }

  /// Set while a target builds, and while the module says that it builds.
  std::atomic<bool> isBuilding = false;
  std::vector<OpenPainterCall> openPainterCalls;

 private:
  StartOptions options_;
  UniqueHandle<Pool*, vm_SubPoolDestroy> pool_;
  std::deque<UniqueHandle<Pool*, vm_SubPoolDestroy>> ownPools_;
  Frame frame_;
  std::deque<EnvironmentRecord> records_;
  StatusLine statusLine_;
  UB_InterfacePtr<Container> services_;
  UB_InterfacePtr<Notifier<IUB_NotifyService>> notifier_;
  UB_InterfacePtr<ItemSinkRegistry> itemSinks_;
  UB_InterfacePtr<ProviderTable> providers_;
  UB_InterfacePtr<ObjectTypeImages> typeImages_;
  UB_InterfacePtr<OutputPane> output_;
  UB_InterfacePtr<PainterSite> painterSite_;
};

}  // namespace host
