#pragma once

#include <optional>
#include <string>

#include "base/host_string.h"
#include "base/interface_ptr.h"
#include "base/text.h"

struct IUB_PropertySet;

/// The parts of an item's location, as a value. The grammar of its text is the environment's.
class Location {
 public:
  Location() = default;
  Location(std::string_view service, std::string_view path);

  /// Nothing for a text that is no location.
  static std::optional<Location> TryParse(std::string_view url);
  /// Throws the parser's failure.
  static Location Parse(std::string_view url);

  bool Has(std::string_view name) const;
  /// Empty when the part is absent.
  std::string Get(std::string_view name) const;
  /// The same, as a view into the location, which lasts while the location stays as it is.
  std::string_view View(std::string_view name) const;
  std::string path() const;

  Location& Set(std::string_view name, std::string_view value);
  /// A copy with the part set: one block, where a copy and `Set` take two.
  Location With(std::string_view name, std::string_view value) const;
  Location& Remove(std::string_view name);

  std::string Url() const;

  /// Composes the texts of many locations through one set of parts.
  class Composer;

 private:
  /// Where a part stands in `parts_`, or where it would stand.
  struct Slot {
    std::size_t start;
    std::size_t end;
    std::string_view name;
    std::optional<std::string_view> value;  ///< Nothing for a part that is absent.
  };

  /// Until `visit` gives false.
  template <class Visit>
  void ForEachPart(Visit visit) const;
  Slot Find(std::string_view name) const;

  /// For each part in the order of the names, ignoring case: the length of its name, the name, the length of
  /// its value and the value, each length a std::uint32_t. Every item holds a location, so its parts take one
  /// block of about their size, rather than blocks for each part and its texts.
  std::string parts_;
};

/// Writes the texts of locations one after another through one set of parts, in which it sets again only
/// the parts that differ from those of the location before: the places of one object, which share most of
/// their parts, take no new set each. The texts are those that `Url` gives.
class Location::Composer {
 public:
  Composer();
  ~Composer();
  Composer(const Composer&) = delete;
  Composer& operator=(const Composer&) = delete;

  std::string Url(const Location& location);
  /// The same text in the environment's string object.
  StringPtr UrlObject(const Location& location);

 private:
  /// Brings the set from the parts of `composed_` to those of `location`.
  void Update(const Location& location);

  UB_InterfacePtr<IUB_PropertySet> parts_;
  Location composed_;  ///< Whose parts the set holds.
};
