/*
 * Builds the font of the panes from profile settings, with the system's variable pitch font
 * supplying the face and size that the profile leaves out. That font is measured first on the
 * frame window's device context, because its point size is the default for the height setting, and
 * its resolution turns points back into pixels.
 */
#include "painter/window/list_font.h"

#include "base/profile.h"
#include "base/scope_guards.h"
#include "base/string_table.h"
#include "platform/system_services.h"
#include "platform/vm_drawing.h"
#include "resources/shared_ids.h"

namespace {

constexpr int kPointsPerInch = 72;
constexpr int kSmallestSize = 6;
constexpr int kLargestSize = 72;
// A stored size above the largest becomes this, not the largest: 80 gives 16, while 72 stays 72.
constexpr int kSizeForTooLarge = 16;

struct SystemFont {
  std::string face;
  int points;
  int pixelsPerInch;
};

SystemFont MeasureVariablePitchFont(HWND window) {
  const WindowDc dc(window);
  const HGDIOBJ previous = SelectObject(dc.get(), GetStockObject(ANSI_VAR_FONT));
  // Declared after `dc`, so it runs first on return and puts the old font back while the device
  // context still exists.
  const ScopeExit restore([&] { SelectObject(dc.get(), previous); });

  std::string face(LF_FULLFACESIZE, '\0');
  GetTextFaceA(dc.get(), LF_FULLFACESIZE, face.data());
  const TEXTMETRICA metrics = dc.Metrics();
  const int pixelsPerInch = GetDeviceCaps(dc.get(), LOGPIXELSY);
  // Leading is taken off to get the character height: at 96 pixels per inch, a height of 16 with 3
  // of leading is 13 pixels, or 10 points after rounding. `c_str()` cuts the face at its
  // terminator.
  return {face.c_str(), MulDiv(metrics.tmHeight - metrics.tmInternalLeading, kPointsPerInch, pixelsPerInch),
          pixelsPerInch};
}

}  // namespace

HFONT CreateListFont(IUB_Environment& environment) {
  const SystemFont system = MeasureVariablePitchFont(environment.frameWindow);
  const std::string section = LoadText(IDS_SECTION_KW);
  const auto isOn = [&](const char* key) {
    return sys_ProfileGetInt(&environment, section.c_str(), key, 0) != 0;
  };

  const int stored = sys_ProfileGetInt(&environment, section.c_str(), "FontHeight", system.points);
  // Zero and negative sizes also end up as the smallest size.
  const int points = stored > kLargestSize ? kSizeForTooLarge : std::max(stored, kSmallestSize);
  // A negative height asks for character height without leading, which matches the measurement
  // above: 10 points at 96 pixels per inch give -13.
  LOGFONTA font{.lfHeight = -MulDiv(points, system.pixelsPerInch, kPointsPerInch),
                .lfWeight = isOn("FontBold") ? FW_BOLD : FW_DONTCARE,
                .lfItalic = isOn("FontItalic"),
                .lfUnderline = isOn("FontUnderline"),
                .lfStrikeOut = isOn("FontStrikeOut"),
                .lfPitchAndFamily = static_cast<BYTE>(isOn("FontFixed") ? FIXED_PITCH : DEFAULT_PITCH)};
  const std::string face = ReadProfileText(&environment, section.c_str(), "FontName");
  CopyText(font.lfFaceName, face.empty() ? system.face : face);
  return vm_CreateFont(&font);
}
