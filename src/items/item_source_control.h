#pragma once

#include "api/item_lookup.h"
#include "api/object_kinds.h"
#include "api/scc_session.h"
#include "base/interface_ptr.h"
#include "framework/item_base.h"

/// True for a file that is in the provider's archive.
inline bool IsControlled(SccStatus status) {
  return status != kSccInvalid && status != kSccNotControlled && !(status & kSccDeleted);
}

/// Whether an entry with this status may be deleted: one under source control stays, whichever way the user
/// asks, so that the archive never holds the only copy of a source that the library lost.
inline bool MayDeleteEntry(SccStatus status) { return !IsControlled(status); }

/// The position in the browsers' state images, or `kNoImage`.
int StateImageOf(SccStatus status, bool multiCheckout);

/// Nothing for a name that would lead out of the library's folder.
std::optional<SccFileName> EntrySourceName(const std::string& library, std::string_view entry,
                                           const KindInfo& kind);

/// What an item shows of its file's status.
struct SccMark {
  int stateImage = kNoImage;
  std::string version = " ";
};

/// The painter and its source control, as they are when a listing or a menu is made.
class ItemSourceControl {
 public:
  explicit ItemSourceControl(IUB_ServiceContainer* services);

  /// Null outside a painter.
  const PainterService* painter() const { return painter_.get(); }

  bool isPresent() const { return static_cast<bool>(sourceControl_); }
  /// Also while it is offline or refreshing.
  bool isInUse() const { return FetchValue(sourceControl_, &ISccSourceControl::IsActive); }
  bool isIdle() const { return block_.state == SccRefreshState::Idle; }
  bool isConnected() const { return isIdle() || block_.state == SccRefreshState::RefreshEnded; }
  /// Present, and neither offline nor refreshing.
  bool takesCommands() const;
  bool allowsMultiCheckout() const { return multiCheckout_; }
  bool Supports(SccSession::Capabilities capability) const;

  SccStatus StatusOf(IUB_Item* item) const;
  /// Blank without a painter or source control. A file that has no name is not controlled.
  SccMark MarkOf(const std::optional<SccFileName>& name) const;
  SccMark MarkOf(IUB_Item* item) const;

 private:
  SccMark MarkFor(ItemFileStatus file) const;

  UB_InterfacePtr<PainterService> painter_;
  UB_InterfacePtr<ISccSourceControl> sourceControl_;
  SccStateBlock block_{};
  bool multiCheckout_;
};
