#pragma once

// Which files the source-control command dialog offers, and which it checks, by their status.

#include <string>

#include "platform/scc_provider.h"

/// What the dialog is asked for: an SCC command, or the refresh of statuses.
enum class SccDialogOperation : int {
  Get = 0,
  Checkout = 1,
  Checkin = 2,
  Uncheckout = 3,
  Add = 4,
  Remove = 5,
  History = 7,
  RefreshStatus = 12,
};

enum class Offer { No, Unchecked, Checked };

struct OfferContext {
  bool isEntry = false;         ///< A library entry, rather than a plain file.
  bool fromObjectList = false;  ///< Listed from a library's object list.
  bool listed = false;          ///< An entry that its library's object list names.
  bool listKnown = false;       ///< Its library's object list was read.
  bool isPerforce = false;
  bool multiCheckout = false;
};

Offer OfferFor(SccDialogOperation operation, SccStatus status, const OfferContext& context);

/// The SCC command of the operation, for the provider's own options; none for the refresh.
bool ToSccCommand(SccDialogOperation operation, SccCommand* command);

/// What a status means to the user, as in "Checked out by another user."
std::string Scc_StatusText(SccStatus status);
