#pragma once

#include <memory>
#include <span>

#include "api/object_kinds.h"
#include "base/library_file.h"

/// An object of a library, which is stored as a compiled entry and a source entry.
struct ListedObject {
  std::string name;  ///< Without an extension.
  std::uint32_t size;
  std::int32_t compiled;
  std::int32_t modified;
  std::string_view comment;  ///< In the listing's `comments()`.
};

class LibraryReader;

/// The objects of every kind in a library, sorted out from one listing of it.
class LibraryObjects {
 public:
  /// None for a library that is not open.
  explicit LibraryObjects(const LibraryReader& library);

  /// In the order of their names. An object that is compiled is listed when its compiled entry is there;
  /// its comment and modification time are its source's.
  std::span<const ListedObject> OfKind(const KindInfo& kind) const;
  /// What holds the comments of the objects, which may outlive the listing.
  std::shared_ptr<const std::string> comments() const { return comments_; }

 private:
  struct Role {
    std::uint32_t kind;  ///< A row of `kKinds`.
    bool isSource;
  };

  /// An entry of a kind. Its name before the extension lies in `stems_` and, in lower case, at the same place
  /// in `keys_`; its comment lies in `comments_`. One text for each spares a block for each entry, and the
  /// items of the entries share the comments rather than keeping a copy each.
  struct Noted {
    Role role;
    std::uint32_t stemStart, stemLength, commentStart, commentLength;
    std::int32_t time;
    std::uint32_t size;
  };

  /// The entries of one object, as places in `noted_`.
  struct Group {
    std::uint32_t named;                            ///< The last compiled entry, or else the first entry.
    std::optional<std::uint32_t> compiled, source;  ///< The last of each.
  };

  static std::optional<Role> RoleOf(std::string_view extension);
  void Note(const LibDirRecord& entry);
  /// The objects in the order in which the listing first names them: one look-up an entry, where a sort of
  /// the entries takes many comparisons each.
  std::vector<Group> GroupByObject() const;
  void ListObject(const Noted& named, const Noted& compiled, const Noted* source);
  std::string_view Key(const Noted& entry) const;

  std::string stems_, keys_;
  std::shared_ptr<std::string> comments_ = std::make_shared<std::string>();
  std::vector<Noted> noted_;
  std::vector<ListedObject> objects_[std::size(kKinds)];
};
