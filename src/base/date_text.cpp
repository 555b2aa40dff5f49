#include "base/date_text.h"

#include "base/text.h"

std::string MaskedDateText(const VmDateTime& value, const char* mask) {
  // Formatted on the stack, a date or time is as short as a string holds without a block of its own.
  char text[MAX_PATH];
  return std::string(MaskedDateTextIn(text, value, mask));
}

std::string_view MaskedDateTextIn(std::span<char, MAX_PATH> buffer, const VmDateTime& value,
                                  const char* mask) {
  buffer[0] = '\0';
  if (value.day != 0) vm_FormatDateTime(buffer.data(), static_cast<int>(buffer.size()), mask, &value, 0);
  return FieldText(buffer);
}

std::string FormatMask(const char* format) {
  std::string mask(kFormatMaskSize, '\0');
  vm_GetFormatMask(mask.data(), format, kFormatMaskSize);
  mask.resize(FieldText(mask).size());
  return mask;
}

std::string DateText(const VmDateTime& value, const char* format) {
  return MaskedDateText(value, FormatMask(format).c_str());
}
