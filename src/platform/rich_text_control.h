#pragma once

// kwrtc90.dll: the environment's rich-text control, which shows and prints an RTF document. The library
// registers its window class when it is loaded.

#include "platform/linkage.h"

inline constexpr char kRichTextLibrary[] = "kwrtc90.dll";
inline constexpr char kRichTextClass[] = "KWRTC80";

/// The creation parameter of a control; sizes and margins are in the control's own units.
#pragma pack(push, 1)
struct RtcCreateRecord {
  COLORREF frameColor;
  std::uint32_t isReadOnly;
  std::uint32_t wrapsWords;
  std::uint8_t reserved12[44];
  COLORREF pageColor;
  std::uint32_t showsPage;
  const char* rtfText;  ///< The control keeps a copy.
  std::uint8_t reserved68[84 - 64 - sizeof(char*)];
  std::uint16_t zoomPerMille;
  std::uint8_t reserved86[8];
  std::uint32_t pageWidth;
  std::uint8_t reserved98[4];
  std::uint32_t pageHeight;
  std::uint8_t reserved106[16];
  std::uint32_t leftMargin;
  std::uint8_t reserved126[4];
  std::uint32_t topMargin;
  std::uint8_t reserved134[8];
};
#pragma pack(pop)
static_assert(!kIs32Bit ||
              (sizeof(RtcCreateRecord) == 142 && offsetof(RtcCreateRecord, pageColor) == 56 &&
               offsetof(RtcCreateRecord, rtfText) == 64 && offsetof(RtcCreateRecord, zoomPerMille) == 84 &&
               offsetof(RtcCreateRecord, pageWidth) == 94 && offsetof(RtcCreateRecord, pageHeight) == 102 &&
               offsetof(RtcCreateRecord, leftMargin) == 122 && offsetof(RtcCreateRecord, topMargin) == 130));

/// Messages of the control. A length counts what the matching copy writes, its terminating NUL included.
enum RichTextMessage : UINT {
  RTC_PRINT = 3014,
  RTC_GETRTF = 3048,           ///< lParam: a buffer of the length of RTC_GETRTFLENGTH.
  RTC_GETRTFLENGTH = 3049,     ///< Of the whole document.
  RTC_GETSELECTIONRTF = 3111,  ///< lParam: the address of a pointer to the buffer.
  RTC_GETSELECTIONRTFLENGTH = 3112,
};
