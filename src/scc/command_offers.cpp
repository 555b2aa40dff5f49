#include "scc/command_offers.h"

#include "base/string_table.h"
#include "resources/scc/command_ids.h"

namespace {

constexpr Offer CheckedWhen(bool checked) { return checked ? Offer::Checked : Offer::No; }

}  // namespace

Offer OfferFor(SccDialogOperation operation, SccStatus status, const OfferContext& context) {
  using enum SccDialogOperation;
  if (operation == RefreshStatus) return Offer::Checked;
  if (status == kSccInvalid) return Offer::No;
  if (status == kSccNotControlled || (status & kSccDeleted)) {
    if (operation == Add) return Offer::Checked;
    // A removal that left the entry in its object list is finished by another.
    if (operation == Remove) return CheckedWhen(context.isEntry && context.listed);
    return CheckedWhen(operation == Get && context.isPerforce && context.fromObjectList);
  }
  switch (operation) {
    case Get:
      if (status & kSccOutByUser) return Offer::Unchecked;
      if (context.isEntry && context.fromObjectList) return Offer::Checked;
      return status & kSccOutOfDate ? Offer::Checked : Offer::Unchecked;
    // An addition that did not reach the object list is finished by another.
    case Add: return CheckedWhen(context.isEntry && context.listKnown && !context.listed);
    case Remove:
      return CheckedWhen((status & kSccControlled) &&
                         !(status & (kSccOutByUser | kSccPinned | kSccLocked | kSccOutOther)));
    case Checkin:
    case Uncheckout: return CheckedWhen(status & (kSccOutByUser | kSccCheckedOut));
    case Checkout:
      if (status & (kSccOutByUser | kSccOutExclusive)) return Offer::No;
      if (!context.multiCheckout && (status & (kSccCheckedOut | kSccOutOther))) return Offer::No;
      return status & kSccLocked ? Offer::Unchecked : Offer::Checked;
    case History: return Offer::Checked;
    case RefreshStatus: break;
  }
  return Offer::Checked;
}

bool ToSccCommand(SccDialogOperation operation, SccCommand* command) {
  if (operation == SccDialogOperation::RefreshStatus) return false;
  *command = static_cast<SccCommand>(operation);
  return true;
}

std::string Scc_StatusText(SccStatus status) {
  if (status == kSccInvalid || status == kSccNotControlled || (status & kSccDeleted))
    return LoadText(IDS_SCC_STATUS_NONE);
  if (status & kSccOutByUser) return LoadText(IDS_SCC_STATUS_MINE);
  return LoadText(status & kSccOutOther ? IDS_SCC_STATUS_OTHERS : IDS_SCC_STATUS_FREE);
}
