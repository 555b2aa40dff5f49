#include "host/vizi90/text/date_format.h"

#include <algorithm>
#include <cstdio>

#include "base/result.h"
#include "base/text.h"
#include "host/vizi90/controls.h"

namespace host {
namespace {

constexpr int kBaseYear = 1900;

struct NamedFormat {
  std::string_view name;
  std::string_view mask;
};

constexpr NamedFormat kNamedFormats[] = {
    {kGeneralFormat, "mm/dd/yyyy"}, {"[SHORTDATE]", "mm/dd/yyyy"}, {"[TIME]", "hh:mm:ss"}};

std::string MaskOf(std::string_view format) {
  std::string mask;
  while (!format.empty()) {
    const auto named = std::ranges::find_if(
        kNamedFormats, [&](const auto& row) { return StartsWithNoCase(format, row.name); });
    const bool isNamed = named != std::end(kNamedFormats);
    mask += isNamed ? named->mask : format.substr(0, 1);
    format.remove_prefix(isNamed ? named->name.size() : 1);
  }
  return mask;
}

std::string Digits(int number, std::size_t count) {
  std::string digits(count, '0');
  for (; count-- > 0; number /= 10) digits[count] += number % 10;
  return digits;
}

}  // namespace

std::string FormatDateTime(std::string_view mask, const VmDateTime& value) {
  std::string text;
  for (bool afterHour = false; !mask.empty();) {
    afterHour |= mask.starts_with("hh");
    const std::pair<std::string_view, int> fields[] = {{"yyyy", kBaseYear + value.year},
                                                       {"yy", value.year},
                                                       {"mm", afterHour ? value.minute : value.month + 1},
                                                       {"dd", value.day},
                                                       {"hh", value.hour},
                                                       {"ss", value.second}};
    const auto field =
        std::ranges::find_if(fields, [&](const auto& row) { return mask.starts_with(row.first); });
    const std::string piece =
        field == std::end(fields) ? std::string(1, mask[0]) : Digits(field->second, field->first.size());
    text += piece;
    mask.remove_prefix(piece.size());
  }
  return text;
}

}  // namespace host

KW_SIBLING_EXPORT void WINAPI vm_GetCurrentDateTime(VmDateTime* now) {
  *now = LocalDateTime(host::host_Now());
}

KW_SIBLING_EXPORT void WINAPI vm_GetFormatMask(char* mask, const char* format, int size) {
  Guarded([&] { CopyText(std::span(mask, size), host::MaskOf(TextOf(format))); });
}

KW_SIBLING_EXPORT int WINAPI vm_FormatDateTime(char* buffer, int size, const char* mask,
                                               const VmDateTime* value, UINT) {
  return Guarded(0, [&] {
    CopyText(std::span(buffer, size), host::FormatDateTime(TextOf(mask), *value));
    return static_cast<int>(FieldText(std::span(buffer, size)).size());
  });
}

KW_SIBLING_EXPORT HRESULT WINAPI vm_Ord10032(const char* text, VmDateTime* value) {
  if (!text || !value) return E_INVALIDARG;
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  const int count =
      std::sscanf(text, "%2d/%2d/%4d %2d:%2d:%2d", &month, &day, &year, &hour, &minute, &second);
  if (EndsWithNoCase(text, "AM")) hour %= 12;
  if (EndsWithNoCase(text, "PM")) hour = hour % 12 + 12;
  const auto within = [](int field, int first, int last) { return field >= first && field <= last; };
  if (count < 3 || year < host::kBaseYear || !within(month, 1, 12) || !within(day, 1, 31) ||
      !within(hour, 0, 23) || !within(minute, 0, 59) || !within(second, 0, 59))
    return DISP_E_TYPEMISMATCH;

  *value = {};
  value->year = year - host::kBaseYear;
  value->month = month - 1;
  value->day = day;
  value->hour = hour;
  value->minute = minute;
  value->second = second;
  return S_OK;
}
