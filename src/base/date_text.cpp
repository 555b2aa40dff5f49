#include "base/date_text.h"

#include "base/text.h"

std::string MaskedDateText(const VmDateTime& value, const char* mask) {
  if (value.day == 0) return {};
  // Formatted on the stack, a date or time is as short as a string holds without a block of its own.
  char text[MAX_PATH] = "";
  vm_FormatDateTime(text, sizeof text, mask, &value, 0);
  return std::string(FieldText(text));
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
