#pragma once

#include <span>
#include <string>

#include "platform/vm_dates.h"

/// Prepares a format such as "[SHORTDATE]" for `MaskedDateText`.
std::string FormatMask(const char* format);

/// `mask` is one that `vm_GetFormatMask` prepared. Empty for a time that has no local form.
std::string MaskedDateText(const VmDateTime& value, const char* mask);
/// The same into `buffer`; gives the part of it that holds the text.
std::string_view MaskedDateTextIn(std::span<char, MAX_PATH> buffer, const VmDateTime& value,
                                  const char* mask);

/// The same with a format such as "[SHORTDATE]".
std::string DateText(const VmDateTime& value, const char* format);

/// The local date and time of seconds since 1970.
inline std::string Lib_FormatDateMask(std::time_t time) {
  return DateText(LocalDateTime(time), "[SHORTDATE] [TIME]");
}
