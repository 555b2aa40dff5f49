#include "framework/options/browse_options.h"

#include <algorithm>

#include "base/string_table.h"
#include "framework/text_fields.h"
#include "platform/vm_regex.h"
#include "resources/shared_ids.h"

namespace {

/// The fields of a record, in their order; the categories fill the rest.
enum RecordField : std::size_t { kTypeField, kResponseField, kPatternField, kFirstCategoryField };

std::optional<BrowseResponse> ParseResponse(std::string_view word) {
  if (EqualsNoCase(word, "None")) return BrowseResponse::None;
  if (EqualsNoCase(word, "Select")) return BrowseResponse::Select;
  if (EqualsNoCase(word, "Root")) return BrowseResponse::Root;
  return std::nullopt;
}

}  // namespace

std::string UB_WildcardToRegex(std::string_view wildcards) {
  std::string regex = "^";
  for (const char character : wildcards) {
    if (character == '*') regex += '.';
    regex += character == '?' ? '.' : character;
  }
  return regex + '$';
}

std::optional<NamePattern> NamePattern::Compile(std::string_view wildcards) {
  const std::string regex = UB_WildcardToRegex(wildcards);
  NamePattern pattern;
  pattern.compiled_.resize(RegexBufferSize(regex.size()));
  if (vm_RegexCompile(pattern.compiled_.data(), regex.c_str(), static_cast<int>(regex.size())) != 0)
    return std::nullopt;
  return pattern;
}

bool NamePattern::Matches(const std::string& label) const {
  return vm_RegexMatch(label.c_str(), compiled_.c_str()) != 0;
}

std::optional<CUB_BrowserOptions> CUB_BrowserOptions::ParseRecord(std::string_view record) {
  const std::vector<std::string_view> fields = SplitFields(record);
  if (fields.size() < kFirstCategoryField) return std::nullopt;
  const auto response = ParseResponse(fields[kResponseField]);
  const auto pattern = NamePattern::Compile(fields[kPatternField]);
  if (!response || !pattern) return std::nullopt;
  return CUB_BrowserOptions{std::string(fields[kTypeField]), *response, pattern,
                            NoCaseSet(fields.begin() + kFirstCategoryField, fields.end())};
}

bool BrowseOptionTables::Load(std::string_view text) {
  defaults_.clear();
  overrides_.clear();
  for (std::size_t end; (end = FindChar(text, ';')) != kNotFound; text.remove_prefix(end + 1)) {
    const auto options = CUB_BrowserOptions::ParseRecord(text.substr(0, end));
    if (!options) break;
    defaults_.insert_or_assign(options->name, *options);
  }
  return !defaults_.empty();
}

bool BrowseOptionTables::IsCategoryShown(std::string_view type, std::string_view category) const {
  const CUB_BrowserOptions* options = Find(type);
  return !options || options->childCategories.contains(category);
}

bool BrowseOptionTables::MatchesName(const CUB_BrowserOptions* options, const std::string& label) {
  return !options || !options->pattern || options->pattern->Matches(label);
}

void BrowseOptionTables::AddOverride(const std::string& type, NoCaseSet present) {
  const bool isTarget = EqualsNoCase(type, LoadText(IDS_TYPE_TARGETS));
  if (isTarget) present.insert({LoadText(IDS_TYPE_WORKSPACES), LoadText(IDS_TYPE_LIBRARIES)});
  if (isTarget || EqualsNoCase(type, LoadText(IDS_TYPE_WORKSPACES)))
    present.insert(LoadText(IDS_TYPE_TARGETS));

  CUB_BrowserOptions options{.name = type, .childCategories = std::move(present)};
  if (const CUB_BrowserOptions* base = Find(type)) options.pattern = base->pattern;
  overrides_.emplace(type, std::move(options));
}

bool BrowseOptionTables::ShowCategory(std::string_view type, const std::string& category, bool shown) {
  const auto found = overrides_.find(type);
  if (found == overrides_.end()) return false;
  if (shown)
    found->second.childCategories.insert(category);
  else
    found->second.childCategories.erase(category);
  return true;
}

std::vector<std::string> BrowseOptionTables::Types() const {
  std::vector<std::string> types;
  for (const auto& [type, options] : defaults_) types.push_back(type);
  return types;
}

const CUB_BrowserOptions* BrowseOptionTables::Find(std::string_view type) const {
  for (const auto* table : {&overrides_, &defaults_})
    if (const auto found = table->find(type); found != table->end()) return &found->second;
  return nullptr;
}

bool MatchesFileFilter(const std::optional<std::string>& filter, std::string_view name) {
  if (!filter || *filter == "*.*") return true;
  const std::size_t dot = FindLastChar(name, '.');
  return dot != kNotFound && std::ranges::any_of(Split(*filter, ';'), [&](std::string_view pattern) {
           if (pattern.starts_with('*')) pattern.remove_prefix(1);
           return EqualsNoCase(pattern, name.substr(dot));
         });
}
