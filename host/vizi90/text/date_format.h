#pragma once

#include <string>

#include "platform/vm_dates.h"

namespace host {

/// The mask's fields are yyyy, yy, mm, dd, hh and ss; mm is the minute once hh has occurred.
std::string FormatDateTime(std::string_view mask, const VmDateTime& value);

}  // namespace host
