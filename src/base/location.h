#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"

/// The parts of an item's location, as a value. The grammar of its text is the environment's.
class Location {
 public:
  Location() = default;
  Location(std::string_view service, std::string_view path);

  /// Nothing for a text that is no location.
  static std::optional<Location> TryParse(std::string_view url);
  /// Throws the parser's failure.
  static Location Parse(std::string_view url);

  bool Has(std::string_view name) const { return Find(name) != parts_.end(); }
  /// Empty when the part is absent.
  std::string Get(std::string_view name) const;
  std::string path() const;

  Location& Set(std::string_view name, std::string_view value);
  Location& Remove(std::string_view name);

  std::string Url() const;

 private:
  using Part = std::pair<std::string, std::string>;

  std::vector<Part>::const_iterator Find(std::string_view name) const;

  /// In the order of their names, ignoring case. Every item holds a location, so its parts take one block,
  /// exactly as large as they need, rather than a block each.
  std::vector<Part> parts_;
};
