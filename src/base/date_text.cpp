#include "base/date_text.h"

#include "base/text.h"

std::string MaskedDateText(const VmDateTime& value, const char* mask) {
  if (value.day == 0) return {};
  std::string text(MAX_PATH, '\0');
  vm_FormatDateTime(text.data(), MAX_PATH, mask, &value, 0);
  text.resize(FieldText(text).size());
  return text;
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
