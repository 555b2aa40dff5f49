#pragma once

#include <optional>
#include <string>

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

  bool Has(std::string_view name) const { return parts_.contains(name); }
  /// Empty when the part is absent.
  std::string Get(std::string_view name) const;
  std::string path() const;

  Location& Set(std::string_view name, std::string_view value);
  Location& Remove(std::string_view name);

  std::string Url() const;

 private:
  NoCaseMap<std::string> parts_;
};
