#pragma once

#include "platform/linkage.h"

enum class OpenMode : std::uint16_t { Edit = 0, Run = 2, Inherit = 6, EditSource = 7 };

#pragma pack(push, 1)

/// Names one object between the module and the environment's painters. A request that was given to
/// `sys_OpenPainter` belongs to the environment, and so does its location.
struct PainterOpenRequest {
  char entryName[41];  ///< Without an extension.
  char libraryPath[MAX_PATH];
  OpenMode mode;
  char* url;  ///< A block of the same pool, or null.
  std::uint16_t requestCode;
};

#pragma pack(pop)

/// The code with which the library painter answers a request for the object that it shows: it shows none.
inline constexpr std::uint16_t kLibraryPainterCode = 1020;

static_assert(!kIs32Bit || (sizeof(PainterOpenRequest) == 309 && offsetof(PainterOpenRequest, mode) == 301 &&
                            offsetof(PainterOpenRequest, requestCode) == 307));
