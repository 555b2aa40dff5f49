/*
 * Spells out status values and diff strategies for people to read, by joining the names of the
 * bits that are set.
 */
#include "scc/status/status_text.h"

#include <span>

#include "api/source_control.h"

namespace {

struct NamedBit {
  unsigned bit;
  std::string_view name;
};

// The order here is the order of the names in the text.
constexpr NamedBit kStatusBits[] = {
    {kSccControlled, "CONTROLLED"},
    {kSccCheckedOut, "CHECKED OUT"},
    {kSccOutOther, "OUT OTHER"},
    {kSccOutExclusive, "OUT EXCLUSIVE"},
    {kSccOutMultiple, "OUT MULTIPLE"},
    {kSccOutOfDate, "OUTOFDATE"},
    {kSccDeleted, "DELETED"},
    {kSccLocked, "LOCKED"},
    {kSccMerged, "MERGED"},
    {kSccShared, "SHARED"},
    {kSccPinned, "PINNED"},
    {kSccModified, "MODIFIED"},
    {kSccOutByUser, "OUTBYUSER"},
    {kSccDiffNotDone, "DIFF NOT DONE"},
};

constexpr NamedBit kStrategyBits[] = {
    {kSccDiffVersionNumber, "VersionNumber"},
    {kSccDiffOutOfDateFlag, "OutofdateFlag"},
    {kSccDiffTempVsLocal, "TempVsLocalPP"},
    {kSccDiffProvider, "SccDiff"},
};

// Bits without a name are passed over, and a value with no named bit gives an empty text.
std::string NamesOfBits(unsigned value, std::span<const NamedBit> bits) {
  std::string names;
  for (const auto& [bit, name] : bits)
    if (value & bit) names.append(names.empty() ? "" : " | ").append(name);
  return names;
}

}  // namespace

// The two special values are tested first, so that they are not broken up into bits. The number is
// printed too, and so still shows bits that have no name.
std::string SccStatusText(SccStatus status) {
  const std::string names = status == kSccNotControlled ? "NOT CONTROLLED"
                            : status == kSccInvalid     ? "INVALID"
                                                        : NamesOfBits(status, kStatusBits);
  return " Status: " + std::to_string(status) + " (" + names + ")";
}

std::string DiffStrategyText(unsigned strategy) { return NamesOfBits(strategy, kStrategyBits); }
