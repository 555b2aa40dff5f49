#pragma once

// The class browser's Regenerate: the selected object and the objects shown under it are compiled again,
// and what failed is listed once at the end.

#include <optional>
#include <span>

#include "browsers/browse_pages.h"
#include "library/entry_records.h"

/// Compiles the left pane's selected object and then, in tree order, the objects under it: in the
/// hierarchy view those that inherit from it. The run time is in its compile mode only meanwhile.
void BrowseRegenerate(HWND dialog, const BrowseDlgState& state);

/// Appends the entry of `item` and of the items under it; an object found in no library adds nothing,
/// and neither do the items under it.
void BrowseCollectEntries(const BrowserRecord& record, HWND left, std::vector<UtilEntryPtr>& entries,
                          HTREEITEM item, const BrowseRegeneration& regeneration);

/// Regenerates the entries in list order. Failures become compiler messages, shown once at the end; only a
/// Recordpane that fails asks whether to go on.
void BrowseRegenerateEntries(IUB_Environment& environment, std::span<const UtilEntryPtr> entries, HWND owner);

/// The first of `libraries` that holds the entry "NAME.TYPE", as the run time finds it.
std::optional<std::string> BrowseFindEntryLibrary(Pool* pool, const std::string& name,
                                                  std::string_view typeCode,
                                                  std::span<const std::string> libraries);
