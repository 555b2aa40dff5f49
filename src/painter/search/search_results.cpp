#include "painter/search/search_results.h"

#include <algorithm>
#include <optional>

#include "base/kinds.h"
#include "base/library_file.h"
#include "base/location.h"
#include "base/messages.h"
#include "platform/vm_runtime.h"

namespace {

constexpr std::string_view kUserObjectService = "user object";
constexpr std::size_t kEntriesPerStatus = 64;

std::string_view LibraryOf(const UtilEntry& entry) {
  const char* library = entry.libraryRecord ? entry.libraryRecord->path : nullptr;
  return library && *library ? library : TextOf(entry.path);
}

/// "w_main.srw" for "w_main.win"; nothing for a name without a known type code.
std::optional<std::string> SourceNameOf(std::string_view name) {
  const std::size_t dot = FindChar(name, '.');
  if (dot == kNotFound) return std::nullopt;
  const KindInfo* kind = KindOfObjectName(name);
  if (!kind) return std::nullopt;
  return std::string(name.substr(0, dot + 1)).append(kind->sourceExtension);
}

/// The sections that the run time finds in a source, as parts of it and of the copy that the pattern
/// searches.
class SourceSections {
 public:
  SourceSections(IUB_Environment& environment, std::string_view source, std::string_view prepared)
      : pool_(environment.pool), source_(source), prepared_(prepared) {
    if (!environment.runtime) return;
    starts_ =
        SplitSourceSections(environment.runtime, source.data(), UINT(source.size() + 1), &infos_, &count_);
  }
  ~SourceSections() {
    vm_PoolFree(pool_, starts_);
    vm_PoolFree(pool_, infos_);
  }
  SourceSections(const SourceSections&) = delete;
  SourceSections& operator=(const SourceSections&) = delete;

  /// Puts the sections into `sections`, whose room is used again. Stops at a start that is not in the source
  /// or lies before the one before it. No line before `firstHit`, where the whole source first holds the
  /// text, is searched again.
  void Into(std::vector<SourceSectionText>& sections, std::size_t firstHit) const {
    sections.clear();
    for (UINT i = 0; starts_ && infos_ && i < count_; ++i) {
      const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(starts_[i]);
      const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(source_.data());
      if (start < first || start - first > source_.size()) break;
      const std::size_t offset = start - first;
      if (!sections.empty() && offset < Offset(sections.back())) break;
      sections.push_back({infos_[i].kind, source_.substr(offset), prepared_.substr(offset)});
    }
    // Each section ends where the next one starts.
    for (std::size_t i = 0; i < sections.size(); ++i) {
      SourceSectionText& section = sections[i];
      const std::size_t start = Offset(section);
      const std::size_t length = (i + 1 < sections.size() ? Offset(sections[i + 1]) : source_.size()) - start;
      section.text = section.text.substr(0, length);
      section.prepared = section.prepared.substr(0, length);
      section.firstCandidate = firstHit > start ? std::min(firstHit - start, length) : 0;
    }
  }

 private:
  Pool* pool_;
  std::string_view source_;
  std::string_view prepared_;
  char** starts_ = nullptr;
  SourceSectionInfo* infos_ = nullptr;
  UINT count_ = 0;

  std::size_t Offset(const SourceSectionText& section) const { return section.text.data() - source_.data(); }
};

class SearchRun {
 public:
  explicit SearchRun(PainterStateBlock& state)
      : state_(state),
        pattern_(TextOf(state.SearchText), state.MatchCase != FALSE),
        scope_{state.SearchProperties != FALSE, state.SearchScripts != FALSE,
               state.SearchVariables != FALSE} {}

  void Search(const SearchedEntry& searched) {
    const UtilEntry& entry = *searched.record;
    ShowProgress(entry);
    const std::string_view library = LibraryOf(entry);
    const std::string_view name = TextOf(entry.name);
    const std::optional<std::string> sourceName = SourceNameOf(name);
    if (!sourceName) return;
    if (!Read(library, *sourceName)) return;

    const std::string_view workName = name.substr(0, FindChar(name, '.'));
    // The run time finds sections only in the sources of its classes.
    if (IsStoredAsEntries(entry.kind)) {
      Search_ScanText(pattern_, workName, source_, found_);
    } else {
      // A line holds the text only where the whole source does, so a source without it is not split.
      if (pattern_.spansLines()) return;
      const std::string_view prepared = pattern_.Prepared(source_, folded_);
      const std::size_t firstHit = pattern_.Find(prepared);
      if (firstHit == kNotFound) return;
      SourceSections(*state_.environment, source_, prepared).Into(sections_, firstHit);
      Search_ScanSource(pattern_, scope_, workName, entry.kind, sections_, found_);
    }
    Keep(searched, library, workName, found_);
  }

 private:
  /// The status bar names the entry being searched once in so many entries, and always when the library
  /// changes, since its every change would cost more than the search of a small entry.
  void ShowProgress(const UtilEntry& entry) {
    if (searched_++ % kEntriesPerStatus != 0 && LibraryOf(entry) == openPath_) return;
    Lib_StatusText(state_.environment, entry, IDS_STATUS_SEARCHING);
  }

  /// Reads the entry's source into `source_`. Consecutive entries of one library share its opening.
  bool Read(std::string_view library, const std::string& name) {
    if (!open_ || openPath_ != library) {
      open_.reset();
      open_.emplace(state_.pool, std::string(library));
      openPath_ = library;
    }
    return *open_ && open_->ReadInto(name, source_);
  }

  void Keep(const SearchedEntry& searched, std::string_view library, std::string_view name,
            std::vector<FoundLocation>& found) {
    if (found.empty()) return;
    SearchEntryResult* hit = Search_NewEntryResult(state_, library, name, searched.record->kind);
    for (FoundLocation& place : found) {
      state_.MatchCount += static_cast<std::uint32_t>(place.lines.size());
      Search_LocationName(state_, *hit, place, searched.open, places_);
    }
  }

  PainterStateBlock& state_;
  const SearchPattern pattern_;
  const SearchScope scope_;
  std::optional<LibraryFile> open_;
  std::string openPath_;
  std::size_t searched_ = 0;
  PlaceComposer places_;
  // One entry's source after another, and its folded copy where the pattern needs one, its sections and
  // what was found in them, in the same room.
  std::string source_;
  std::string folded_;
  std::vector<SourceSectionText> sections_;
  std::vector<FoundLocation> found_;
};

void Search_FreeLocation(Pool* pool, SearchLocation* location) {
  for (SearchResultLine* line : ListRange<SearchResultLine>(location->lines))
    Search_FreeResultLine(pool, line);
  ListHandle(std::exchange(location->lines, nullptr)).reset();
  FreePoolBlock(pool, location->name);
  FreePoolBlock(pool, location->event);
  FreePoolBlock(pool, location->openUrl);
  FreePoolBlock(pool, location);
}

void Search_FreeEntryResult(Pool* pool, SearchEntryResult* hit) {
  for (SearchLocation* location : ListRange<SearchLocation>(hit->locations))
    Search_FreeLocation(pool, location);
  ListHandle(std::exchange(hit->locations, nullptr)).reset();
  FreePoolBlock(pool, hit->name);
  FreePoolBlock(pool, hit->library);
  FreePoolBlock(pool, hit);
}

}  // namespace

void Search_RunSearch(PainterStateBlock& state) {
  ListHandle list(std::exchange(state.SearchEntries, nullptr));
  std::vector<SearchedEntry> entries;
  for (const UtilEntry* entry : ListItems<UtilEntry>(list.get())) {
    const std::string_view url = TextOf(entry->openUrl);
    entries.push_back({entry, url.empty() ? std::nullopt : Location::TryParse(url)});
  }
  Search_RunEntries(state, entries);
}

void Search_RunEntries(PainterStateBlock& state, std::span<const SearchedEntry> entries) {
  state.MatchCount = 0;
  Search_FreeResults(state);
  state.SearchResults = MakeList(state.pool).release();
  {
    SearchRun run(state);
    for (const SearchedEntry& entry : entries) run.Search(entry);
  }
  ResetStatus(state.environment);
}

SearchEntryResult* Search_NewEntryResult(PainterStateBlock& state, std::string_view library,
                                         std::string_view name, EntryKind kind) {
  auto hit = MakeInPool<SearchEntryResult>(state.pool);
  ListHandle locations = MakeList(state.pool);
  auto nameText = MakePoolText(state.pool, name);
  auto libraryText = MakePoolText(state.pool, library);
  AppendToList(state.SearchResults, hit.get());
  *hit = {kind, nameText.release(), libraryText.release(), locations.release()};
  return hit.release();
}

StringPtr Search_LocationUrl(const std::optional<Location>& entryLocation, std::string_view entryName,
                             EntryKind kind, FoundLocation& place, PlaceComposer& places) {
  if (!entryLocation) return {};
  // A copy into the room of the places before, which is seldom too small.
  Location& location = places.room = *entryLocation;
  if (place.name == entryName) {
    if (!place.function.empty()) {
      place.name = place.function;
      location.Set("function", place.function).Set("functionproto", place.prototype);
    } else if (!place.event.empty()) {
      location.Set("event", place.event);
    } else if (place.sectionKind == SectionKind::Descriptor) {
      location.Set("view", "INSTANCE");
    } else if (place.sectionKind == SectionKind::Variables) {
      location.Set("view", "SHARED");
    }
  } else if (place.sectionKind == SectionKind::Type && kind == EntryKind::Structure) {
    if (!place.name.empty()) location.Set("structure", place.name);
  } else {
    location.Set("control", place.name);
    if (!place.event.empty()) location.Set("event", place.event);
  }
  if (location.View("service") == kUserObjectService) location.Remove("service").Set("service", "userobject");
  location.Set("line", std::to_string(place.lineNumber));
  return places.composer.UrlObject(location);
}

SearchLocation* Search_LocationName(PainterStateBlock& state, SearchEntryResult& entry, FoundLocation& place,
                                    const std::optional<Location>& entryLocation, PlaceComposer& places) {
  const StringPtr url = Search_LocationUrl(entryLocation, TextOf(entry.name), entry.kind, place, places);
  auto location = MakeInPool<SearchLocation>(state.pool);
  ListHandle lines = MakeList(state.pool);
  for (const FoundLine& line : place.lines)
    Search_AddResultLine(state.pool, lines.get(), line.text, line.number);
  auto name = MakePoolText(state.pool, place.name);
  auto event = MakePoolText(state.pool, place.event);
  auto openUrl = MakePoolText(state.pool, UB_StringText(url.get()));
  AppendToList(entry.locations, location.get());
  *location = {name.release(), event.release(), lines.release(), place.sectionClass, 0, 0, openUrl.release()};
  return location.release();
}

void Search_FreeResults(PainterStateBlock& state) {
  for (SearchEntryResult* hit : ListRange<SearchEntryResult>(state.SearchResults))
    Search_FreeEntryResult(state.pool, hit);
  ListHandle(std::exchange(state.SearchResults, nullptr)).reset();
}

ListRange<SearchEntryResult> SearchHits(const PainterStateBlock& state) {
  return ListRange<SearchEntryResult>(state.SearchResults);
}

ListRange<SearchLocation> LocationsOf(const SearchEntryResult& hit) {
  return ListRange<SearchLocation>(hit.locations);
}
