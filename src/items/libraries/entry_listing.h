#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "api/object_kinds.h"
#include "base/text_blocks.h"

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
  std::shared_ptr<const TextBlocks> comments() const { return comments_; }

 private:
  std::shared_ptr<TextBlocks> comments_ = std::make_shared<TextBlocks>();
  std::vector<ListedObject> objects_[std::size(kKinds)];
};
