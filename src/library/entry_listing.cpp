/*
 * Reads the entries of libraries into child records and keeps the painter's entry list box in step
 * with them. ListChildren builds the records of one library from a sorted listing. EntryListUpdate
 * wraps a change to the list box: it notes the old lines, Relist replaces the children of one
 * library after another, Show rewrites the lines, and the destructor frees the replaced records.
 * Show therefore has to run before the update goes out of scope. The last two functions add single
 * lines to a separate work list.
 */
#include "library/entry_listing.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "base/controls.h"
#include "base/kinds.h"
#include "base/library_file.h"
#include "base/paths.h"
#include "base/pool.h"
#include "base/scope_guards.h"
#include "base/text.h"
#include "library/entry_lines.h"
#include "library/entry_records.h"

namespace {

using Lines = std::vector<UtilEntry*>;

// Travels through the enumeration as its untyped context.
struct Listing {
  const PainterStateBlock& state;
  std::vector<EntryLine> lines;
  bool isComplete = true;
};

int WINAPI CollectLine(EntryInfo* entry, void* context) {
  auto& listing = *static_cast<Listing*>(context);
  // An exception is stopped here so that it does not pass through the enumerating library. The
  // enumeration goes on, but the flag stays false and ListLines then drops the whole listing
  // instead of returning part of it.
  listing.isComplete &=
      SUCCEEDED(Guarded([&] { listing.lines.push_back(MakeEntryLine(listing.state, *entry)); }));
  return 0;
}

/// By kind and name. None when the library cannot be read.
std::vector<EntryLine> ListLines(const PainterStateBlock& state, const char* path) {
  const LibraryFile library(state.pool, path);
  const std::string pattern = PatternOfNameFilter(state.nameFilter ? state.nameFilter : "*");
  Listing listing{state};
  if (!library || vm_LibEntryEnum(library.get(), pattern.c_str(), CollectLine, &listing) != 0 ||
      !listing.isComplete)
    return {};
  std::ranges::sort(listing.lines, [](const EntryLine& left, const EntryLine& right) {
    if (left.letter != right.letter) return left.letter < right.letter;
    return CompareNoCase(left.name, right.name) < 0;
  });
  // The move is needed because lines is a member, which a plain return would copy.
  return std::move(listing.lines);
}

/// An object shows the status, the comment and the date of its source.
void AddChild(IUB_Environment& environment, UtilEntry& library, EntryKind kind, const EntryLine& line,
              const EntryLine* source) {
  // There are three cases. An entry that is its own source has its comment passed separately; an
  // object with another source shows its own date and comment in the date text and the source's
  // comment beside it; an entry without a source passes a null comment.
  const bool isOwnSource = source == &line;
  const std::string date = isOwnSource ? line.dateAndTime : line.dateAndTime + " " + line.comment;
  const std::string comment = source ? " " + source->comment : "";
  UtilEntry* child = CheckAllocated(
      KL_UtilEntryAdd(&environment, &library, kind, line.name.c_str(), line.name.c_str(), date.c_str(),
                      Format("(%u)", line.size).c_str(), source ? comment.c_str() : nullptr,
                      library.level + 1, (source ? source->dateAndTime : date).c_str()));
  if (!vm_ListAppend(library.children, child)) {
    // No list owns the child yet, so it has to be freed here before the exception leaves.
    Lib_FreeEntryFields(environment, child);
    throw std::bad_alloc();
  }
  // Set for every child; ListChildren clears it on the last one when all have been added.
  child->hasNextSibling = TRUE;
  if (const char status = (source ? *source : line).statusLetter; status != kNoStatusLetter) {
    child->statusCode = status;
    library.hasStatusEntries = TRUE;
  }
}

int WidestLabel(HWND listBox, HFONT font, const Lines& entries) {
  const WindowDc dc(listBox);
  const HGDIOBJ previousFont = SelectObject(dc.get(), font);
  // Declared after the device context, so the old font is back before the context is released.
  const ScopeExit restore([&] { SelectObject(dc.get(), previousFont); });
  const TEXTMETRICA metrics = dc.Metrics();
  int width = 0;
  for (const UtilEntry* entry : entries)
    width = std::max<int>(width, dc.TextWidth(WithoutExtension(entry->name)) + 2 * metrics.tmAveCharWidth);
  return width;
}

/// For a library record without children.
bool ListChildren(PainterStateBlock& state, UtilEntry& library) {
  library.kind = EntryKind::Library;
  library.childTextWidth = 0;
  const std::vector<EntryLine> lines = ListLines(state, library.path);
  // A library that cannot be read and one where nothing matches the filter both end here,
  // collapsed and without a child list.
  if (lines.empty()) return false;

  std::unordered_map<std::string, const EntryLine*> byName;
  // The map points into lines, which must not change while it is in use. The lower-case keys let
  // an object find its source whatever the case of either name.
  for (const EntryLine& line : lines) byName.emplace(ToLower(line.name), &line);
  const auto sourceOf = [&](const EntryLine& line, const KindInfo* kind) -> const EntryLine* {
    if (!kind || !kind->isCompiled) return kind ? &line : nullptr;
    const auto found = byName.find(ToLower(WithExtension(line.name, kind->sourceExtension)));
    return found == byName.end() ? nullptr : found->second;
  };

  library.children = MakeList(state.environment->pool).release();
  for (const EntryLine& line : lines)
    if (const auto kind = ListedKindOf(state, line))
      AddChild(*state.environment, library, *kind, line, sourceOf(line, FindKind(*kind)));

  const Lines children = ListItems<UtilEntry>(library.children);
  // Entries were found but their kinds are all left out: that is a success, yet the library stays
  // collapsed.
  if (children.empty()) return true;
  children.back()->hasNextSibling = FALSE;
  library.kind = EntryKind::ExpandedLibrary;
  library.childTextWidth = WidestLabel(state.entryListBox, state.listFont, children);
  return true;
}

/// The list box as it was before some libraries are listed anew; `Show` then brings it up to date in one go.
class EntryListUpdate : ScopeGuard {
 public:
  explicit EntryListUpdate(PainterStateBlock& state)
      : state_(state), redraw_(state.entryListBox), top_(Send(LB_GETTOPINDEX)) {
    const LRESULT count = Send(LB_GETCOUNT);
    for (LRESULT index = 0; index < count; ++index) {
      lines_.push_back(reinterpret_cast<UtilEntry*>(Send(LB_GETITEMDATA, index)));
      // LB_GETSEL answers a negative number on failure, so only values above 0 count as selected.
      if (Send(LB_GETSEL, index) > 0) selected_.insert(lines_.back());
    }
    if (const LRESULT caret = Send(LB_GETCARETINDEX); caret >= 0 && caret < count) caret_ = lines_[caret];
  }

  /// The old entries outlive their lines.
  ~EntryListUpdate() {
    for (UtilEntry& holder : retired_) Lib_FreeChildRecords(*state_.environment, holder);
  }

  // The old children move to retired_ instead of being freed, because the list box and lines_
  // still point to them. While they live, no new record can have the address of an old one, which
  // keeps the pointer comparisons in Show and selected_ valid. A listing that fails leaves the
  // library without these children, and Show removes their lines.
  bool Relist(UtilEntry& library) {
    const Lines previous = ListItems<UtilEntry>(library.children);
    retired_.push_back({.children = library.children});
    library.children = nullptr;
    relisted_.insert(&library);
    const bool isListed = ListChildren(state_, library);
    CarrySelection(previous, ListItems<UtilEntry>(library.children));
    return isListed;
  }

  void Show(bool keepTop) const {
    if (relisted_.empty()) return;
    const Lines lines = NewLines();
    // Lines go and come at the end alone, where a list box need not move any others.
    const auto kept = static_cast<std::size_t>(std::ranges::mismatch(lines, lines_).in1 - lines.begin());
    // Runs from the end, so the indexes still to be deleted do not shift.
    for (std::size_t index = lines_.size(); index > kept; --index) Send(LB_DELETESTRING, index - 1);
    Send(LB_INITSTORAGE, lines.size() - kept);
    for (std::size_t index = kept; index < lines.size(); ++index) {
      // The record's pointer itself is stored as the item, which the constructor later reads back
      // with LB_GETITEMDATA.
      SendPointer(state_.entryListBox, LB_INSERTSTRING, index, lines[index]);
      if (selected_.contains(lines[index])) Send(LB_SETSEL, TRUE, index);
    }
    if (const auto caret = std::ranges::find(lines, caret_); caret != lines.end())
      Send(LB_SETCARETINDEX, caret - lines.begin());
    // Comes last, since setting the caret can scroll the list.
    if (keepTop) Send(LB_SETTOPINDEX, top_);
  }

 private:
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessageA(state_.entryListBox, message, wParam, lParam);
  }

  // New records have new addresses, so the old selection is matched by name, ignoring case. The
  // caret moves along only if its old line was selected too.
  void CarrySelection(const Lines& previous, const Lines& current) {
    NoCaseMap<const UtilEntry*> wasSelected;
    for (const UtilEntry* entry : previous)
      if (selected_.contains(entry)) wasSelected.emplace(entry->name, entry);
    for (const UtilEntry* entry : current) {
      const auto found = wasSelected.find(entry->name);
      if (found == wasSelected.end()) continue;
      selected_.insert(entry);
      if (found->second == caret_) caret_ = entry;
    }
  }

  Lines NewLines() const {
    Lines lines;
    for (UtilEntry* line : lines_) {
      // Drops the old children of a relisted library; its own line stays, and the new children are
      // put right behind it.
      if (relisted_.contains(line->libraryRecord)) continue;
      lines.push_back(line);
      if (relisted_.contains(line))
        std::ranges::copy(ListItems<UtilEntry>(line->children), std::back_inserter(lines));
    }
    return lines;
  }

  PainterStateBlock& state_;
  WaitCursor wait_;
  RedrawLock redraw_;
  LRESULT top_;
  Lines lines_;
  std::unordered_set<const UtilEntry*> selected_;
  const UtilEntry* caret_ = nullptr;
  std::unordered_set<const UtilEntry*> relisted_;
  std::vector<UtilEntry> retired_;
};

void Lib_RefreshEntries(EntryListUpdate& update, UtilEntry& record,
                        const std::function<bool(const char*)>& hasChanged) {
  // Anything but an expanded library is only searched for expanded ones below it, so a collapsed
  // library is not read again.
  if (record.kind != EntryKind::ExpandedLibrary) {
    for (UtilEntry* child : ListItems<UtilEntry>(record.children))
      Lib_RefreshEntries(update, *child, hasChanged);
  } else if (hasChanged(record.path)) {
    // One library that fails must not keep the lines of freed records in the list box.
    Guarded([&] { update.Relist(record); });
  }
}

// Gives the root of the first list that has a name; the result can be null.
UtilEntry* Lib_FirstSetRecord(const PainterStateBlock& state) {
  for (const LibraryListRecord* list : ListItems<LibraryListRecord>(state.libraryLists))
    if (!TextOf(list->name).empty()) return list->root;
  return nullptr;
}

int AddWorkLine(const PainterStateBlock& state, const std::string& line) {
  return static_cast<int>(SendPointer(state.workListBox, LB_ADDSTRING, 0, line.c_str()));
}

}  // namespace

bool Lib_FillEntryListBox(PainterStateBlock& state, UtilEntry& library) {
  EntryListUpdate update(state);
  // An exception counts as a failed listing, and Show still runs, because the old records are
  // freed when update is destroyed.
  const bool isListed = Guarded(false, [&] { return update.Relist(library); });
  update.Show(true);
  return isListed;
}

void RefreshEntryList(PainterStateBlock& state, const std::function<bool(const char*)>& hasChanged,
                      bool keepTop) {
  UtilEntry* root = Lib_FirstSetRecord(state);
  if (!root || !state.entryListBox) return;
  EntryListUpdate update(state);
  Lib_RefreshEntries(update, *root, hasChanged);
  update.Show(keepTop);
}

void WINAPI KL_LibRefresh(PainterStateBlock* state, VmHash* changed, BOOL keepTop) {
  Guarded([&] {
    // A null hash means that every expanded library is listed again.
    RefreshEntryList(
        *state, [&](const char* path) { return !changed || vm_HashFind(changed, path); }, keepTop);
  });
}

int WINAPI KL_LibEntryList(LibDirRecord* entry, void* state) {
  const auto& block = *static_cast<PainterStateBlock*>(state);
  // A failure is reported with LB_ERRSPACE, the value the list box itself returns when it runs out
  // of room, so the caller sees one kind of error.
  return Guarded(LB_ERRSPACE, [&] { return AddWorkLine(block, DirectoryLineText(block, *entry)); });
}

int WINAPI KL_UtilLibEntryListExt(EntryInfo* entry, void* state) {
  const auto& block = *static_cast<PainterStateBlock*>(state);
  return Guarded(LB_ERRSPACE, [&] { return AddWorkLine(block, MakeEntryLine(block, *entry).Text()); });
}
