#pragma once

// Browse options say, for each "Type" of item, which categories of its children a browser shows and which
// of its labels. They travel as a text of records: "Library,None,*,Windows,Menus;Window,None,w_*;".

#include <optional>
#include <string>

#include "base/text.h"

/// A pattern for a whole label. "*" and "?" are wildcards; the rest goes to the pattern compiler as it is.
class NamePattern {
 public:
  /// Nothing when the compiler refuses the pattern.
  static std::optional<NamePattern> Compile(std::string_view wildcards);

  bool Matches(const std::string& label) const;

 private:
  std::string compiled_;
};

std::string UB_WildcardToRegex(std::string_view wildcards);

enum class BrowseResponse { None, Select, Root };

/// The options of one type of item.
struct CUB_BrowserOptions {
  /// `record` comes without its ";". Nothing for one that is invalid.
  static std::optional<CUB_BrowserOptions> ParseRecord(std::string_view record);

  std::string name;
  BrowseResponse response = BrowseResponse::None;
  std::optional<NamePattern> pattern;  ///< Without one every label passes.
  NoCaseSet childCategories;
};

/// The options of one browser: those its owner has set, and what the user has made of them.
class BrowseOptionTables {
 public:
  /// Replaces everything by the records before the first invalid one. False when there is none.
  bool Load(std::string_view text);

  /// Those that the owner has set options for.
  std::vector<std::string> Types() const;
  /// The options in effect, or null.
  const CUB_BrowserOptions* Find(std::string_view type) const;

  /// A type without options shows every category and every label.
  bool IsCategoryShown(std::string_view type, std::string_view category) const;
  bool MatchesName(std::string_view type, const std::string& label) const {
    return MatchesName(Find(type), label);
  }
  /// The same for the options that `Find` gave.
  static bool MatchesName(const CUB_BrowserOptions* options, const std::string& label);

  bool HasOverride(std::string_view type) const { return overrides_.contains(type); }
  /// Lets the user choose the categories of the type, beginning with all of `present`.
  void AddOverride(const std::string& type, NoCaseSet present);
  /// False when the type has no override.
  bool ShowCategory(std::string_view type, const std::string& category, bool shown);

 private:
  NoCaseMap<CUB_BrowserOptions> defaults_;
  NoCaseMap<CUB_BrowserOptions> overrides_;
};

/// `filter` is like "*.kwl;*.kwd". Without one, and with "*.*", every name passes.
bool MatchesFileFilter(const std::optional<std::string>& filter, std::string_view name);
