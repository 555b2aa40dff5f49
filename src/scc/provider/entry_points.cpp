#include "scc/provider/entry_points.h"

#include <bit>

namespace {

using E = SccEntryPoints;

struct Export {
  const char* name;
  void (*store)(SccEntryPoints& entries, FARPROC address);
};

template <auto field>
void Into(SccEntryPoints& entries, FARPROC address) {
  entries.*field = std::bit_cast<std::remove_reference_t<decltype(entries.*field)>>(address);
}

constexpr Export kExports[] = {
    {"SccGetVersion", Into<&E::getVersion>},
    {"SccInitialize", Into<&E::initialize>},
    {"SccUninitialize", Into<&E::uninitialize>},
    {"SccOpenProject", Into<&E::openProject>},
    {"SccCloseProject", Into<&E::closeProject>},
    {"SccGet", Into<&E::get>},
    {"SccCheckout", Into<&E::checkout>},
    {"SccCheckin", Into<&E::checkin>},
    {"SccUncheckout", Into<&E::uncheckout>},
    {"SccAdd", Into<&E::add>},
    {"SccRemove", Into<&E::remove>},
    {"SccRename", Into<&E::rename>},
    {"SccDiff", Into<&E::diff>},
    {"SccHistory", Into<&E::history>},
    {"SccProperties", Into<&E::properties>},
    {"SccRunScc", Into<&E::runScc>},
    {"SccGetCommandOptions", Into<&E::getCommandOptions>},
    {"SccPopulateList", Into<&E::populateList>},
    {"SccQueryInfo", Into<&E::queryInfo>},
    {"SccGetEvents", Into<&E::getEvents>},
    {"SccGetProjPath", Into<&E::getProjPath>},
    {"SccAddFromScc", Into<&E::addFromScc>},
    {"SccSetOption", Into<&E::setOption>},
    {"SccSetCredentials", Into<&E::setCredentials>},
    {"SccIsMultiCheckoutEnabled", Into<&E::isMultiCheckoutEnabled>},
};

constexpr Export kExtensions[] = {
    {"SccQueryInfoEx", Into<&E::queryInfoEx>},
    {"SccCheckoutEx", Into<&E::checkoutEx>},
    {"SccCheckinEx", Into<&E::checkinEx>},
    {"SccUncheckoutEx", Into<&E::uncheckoutEx>},
};

}  // namespace

SccEntryPoints ResolveEntryPoints(HMODULE provider, bool withExtensions) {
  SccEntryPoints entries{};
  for (const auto& [name, store] : kExports) store(entries, GetProcAddress(provider, name));
  if (withExtensions && GetProcAddress(provider, kExtensions[0].name))
    for (const auto& [name, store] : kExtensions) store(entries, GetProcAddress(provider, name));
  return entries;
}
