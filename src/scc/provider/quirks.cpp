/*
 * Looks a provider up in a table, by the name it is installed under or the name it reports, and
 * joins the quirks of every row that fits.
 */
#include "scc/provider/quirks.h"

#include "base/text.h"

namespace {

enum class Match { Configured, ConfiguredPrefix, ReportedExactly };

struct KnownProvider {
  Match match;
  std::string_view name;
  unsigned quirks;
};

constexpr KnownProvider kKnownProviders[] = {
    {Match::Configured, kPerforceProvider, kQuirkReportsOutOfDate},
    {Match::ConfiguredPrefix, "clearcase", kQuirkReportsOutOfDate},
    {Match::Configured, "VU Zurado", kQuirkDiffsByProvider | kQuirkNeedsRegistration},
    {Match::Configured, "PVCS Source Control", kQuirkLongExLayout},
    {Match::Configured, "SCC - Jalindi Igloo", kQuirkMisreportsOwnCheckouts},
    {Match::ReportedExactly, "CM Synergy", kQuirkCaseSensitive},
    {Match::ReportedExactly, "MKS Source Integrity",
     kQuirkCheckoutNoLock | kQuirkCannotIgnoreSpace | kQuirkDiffReturnsEarly},
    {Match::ReportedExactly, "PVCS", kQuirkDiffReturnsEarly},
    {Match::ReportedExactly, "OrreryVault", kQuirkListsByOwnCommand},
};

// Configured names are compared without regard to case, whereas a reported name has to agree in
// every character.
bool Matches(const KnownProvider& known, std::string_view configuredName, std::string_view sccName) {
  switch (known.match) {
    case Match::Configured: return EqualsNoCase(configuredName, known.name);
    case Match::ConfiguredPrefix: return StartsWithNoCase(configuredName, known.name);
    case Match::ReportedExactly: return sccName == known.name;
  }
  return false;
}

}  // namespace

unsigned QuirksOf(std::string_view configuredName, std::string_view sccName) {
  // Rows add up: a configured name that fits a row with 0x001 and a reported name that fits one
  // with 0x040 give 0x041. No fitting row gives 0.
  unsigned quirks = 0;
  for (const KnownProvider& known : kKnownProviders)
    if (Matches(known, configuredName, sccName)) quirks |= known.quirks;
  return quirks;
}
