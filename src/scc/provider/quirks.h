#pragma once

#include <string_view>

/// Where a provider departs from the rest.
enum SccQuirk : unsigned {
  kQuirkReportsOutOfDate = 0x001,  ///< Its out-of-date bit and the local copy tell whether a file differs.
  kQuirkDiffsByProvider = 0x002,
  kQuirkLongExLayout = 0x004,
  kQuirkCaseSensitive = 0x008,
  kQuirkCheckoutNoLock = 0x010,
  kQuirkCannotIgnoreSpace = 0x020,  ///< In a quick comparison.
  kQuirkDiffReturnsEarly = 0x040,   ///< While its report still reads the file.
  kQuirkListsByOwnCommand = 0x080,
  kQuirkMisreportsOwnCheckouts = 0x100,
  kQuirkNeedsRegistration = 0x200,  ///< The environment's own provider.
};

/// The name under which the provider is installed whose archive and command dialog work apart from the rest.
inline constexpr std::string_view kPerforceProvider = "Perforce SCM";

/// `configuredName` is the one under which the provider is installed, `sccName` the one that it reports.
unsigned QuirksOf(std::string_view configuredName, std::string_view sccName);
