#pragma once

// VIZI90.dll: local dates and times, and their texts.

#include <compare>
#include <ctime>

#include "platform/linkage.h"

inline constexpr int kFormatMaskSize = 64;
inline constexpr char kGeneralFormat[] = "[GENERAL]";

/// Later values compare greater.
struct VmDateTime {
  std::int32_t marker = -1;
  std::uint16_t year = 0;  ///< Since 1900.
  std::uint8_t month = 0;  ///< From 0.
  std::uint8_t day = 0;
  std::uint8_t hour = 0;
  std::uint8_t minute = 0;
  std::uint8_t second = 0;

  auto operator<=>(const VmDateTime&) const = default;
};
static_assert(sizeof(VmDateTime) == 12);

/// The local form of a time in seconds since 1970, UTC. All zero for a time that has none.
inline VmDateTime LocalDateTime(std::time_t time) {
  std::tm local{};
  if (localtime_s(&local, &time) != 0) return {};
  const auto byte = [](int field) { return static_cast<std::uint8_t>(field); };
  return {.year = static_cast<std::uint16_t>(local.tm_year),
          .month = byte(local.tm_mon),
          .day = byte(local.tm_mday),
          .hour = byte(local.tm_hour),
          .minute = byte(local.tm_min),
          .second = byte(local.tm_sec)};
}

extern "C" {

void WINAPI vm_GetCurrentDateTime(VmDateTime* now);

/// Prepares a format, made of "[GENERAL]", "[SHORTDATE]", "[TIME]" and fields such as "hh:mm:ss".
void WINAPI vm_GetFormatMask(char* mask, const char* format, int size);
/// Returns the length of the text, which is cut to fit.
int WINAPI vm_FormatDateTime(char* buffer, int size, const char* mask, const VmDateTime* value, UINT flags);

HRESULT WINAPI vm_Ord10032(const char* text, VmDateTime* value);
}

/// Reads a date of the general format, with or without a time after it.
inline HRESULT ParseDateTime(const char* text, VmDateTime* value) { return vm_Ord10032(text, value); }
