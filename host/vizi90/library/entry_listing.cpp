#include <algorithm>
#include <atomic>

#include "api/object_kinds.h"
#include "base/paths.h"
#include "host/vizi90/library/library_store.h"
#include "host/vizi90/text/date_format.h"
#include "host/vizi90/text/regex.h"

using namespace host;

namespace {

constexpr char kSourceTag = 's';
constexpr char kNoStatus = ' ';

std::atomic<unsigned> listings = 0;

Regex PatternOf(const char* pattern) {
  auto regex = Regex::Compile(TextOf(pattern));
  Require(regex.has_value());
  return std::move(*regex);
}

/// The callback works on copies, so it may use and change the library.
template <class Callback>
int Enumerate(VmLibrary* library, const char* pattern, Callback callback, void* context) {
  ++listings;
  return LibraryCall([&] {
    const Regex regex = PatternOf(pattern);
    std::vector<Catalog::Entry> matches;
    StoreOf(library).Inspect([&](const Catalog& catalog) {
      for (const auto& [name, entry] : catalog.entries)
        if (regex.Matches(name)) matches.push_back(entry);
    });
    for (Catalog::Entry& entry : matches) {
      EntryInfo info{{entry.time, entry.size, entry.name.data(), entry.comment.c_str()}, kNoStatus};
      callback(&info, context);
    }
  });
}

std::string TaggedName(std::string_view name) {
  for (const KindInfo& kind : kKinds) {
    const bool isSource = HasExtension(name, kind.sourceExtension);
    if (isSource && kind.isCompiled) return kSourceTag + std::string(name);
    if (isSource || HasExtension(name, kind.typeCode))
      return kind.letter() + WithExtension(name, kind.typeCode);
  }
  const std::string_view extension = ExtensionOf(name);
  return (extension.empty() ? '?' : extension.front()) + std::string(name);
}

}  // namespace

KW_SIBLING_EXPORT unsigned WINAPI host::host_TakeListingCount() { return listings.exchange(0); }

KW_SIBLING_EXPORT int WINAPI vm_LibDirEnum(VmLibrary* library, const char* pattern, LibDirCallback callback,
                                           void* context) {
  return Enumerate(library, pattern, callback, context);
}

KW_SIBLING_EXPORT int WINAPI vm_LibEntryEnum(VmLibrary* library, const char* pattern,
                                             EntryInfoCallback callback, void* context) {
  return Enumerate(library, pattern, callback, context);
}

KW_SIBLING_EXPORT int WINAPI vm_LibHasMatchingEntry(VmLibrary* library, const char* pattern, BOOL* found) {
  *found = FALSE;
  return LibraryCall([&] {
    const Regex regex = PatternOf(pattern);
    *found = StoreOf(library).Inspect([&](const Catalog& catalog) {
      return std::ranges::any_of(catalog.entries,
                                 [&](const auto& entry) { return regex.Matches(entry.first); });
    });
  });
}

KW_SIBLING_EXPORT int WINAPI vm_EntryListCollect(EntryInfo* entry, void* listing) {
  return Guarded<int>(LB_ERR, [&] {
    const auto& record = *static_cast<const EntryListingRecord*>(listing);
    const VmDateTime time = LocalDateTime(entry->time);
    const std::string line = Format("%s (%c) (%u) %s %s %s", TaggedName(entry->name), entry->statusLetter,
                                    entry->size, FormatDateTime(TextOf(record.dateMask), time),
                                    FormatDateTime(TextOf(record.timeMask), time), entry->comment);
    return static_cast<int>(
        SendMessageA(record.listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str())));
  });
}

KW_SIBLING_EXPORT int WINAPI LMI_ListEntriesExtended(VmLibrary* library, const char* pattern,
                                                     EntryInfoCallback callback, void* context) {
  return vm_LibEntryEnum(library, pattern, callback, context);
}

KW_SIBLING_EXPORT int WINAPI LMI_GetLibEntryListInfo(EntryInfo* entry, void* listing) {
  return vm_EntryListCollect(entry, listing);
}
