#pragma once

#include "items/item_source_control.h"

/// The texts of an entry's columns.
struct EntryDetails {
  std::string size = " ";
  std::string compilationDate = " ";
  std::string modificationDate = " ";
  std::string comment = " ";
};

/// Makes the items of one kind in one library, and finds out only once what they have in common.
class EntryItemFactory {
 public:
  /// The "path" of `library` is the library's file.
  EntryItemFactory(IUB_ServiceContainer* services, Location library, const KindInfo& kind);

  ItemPtr Create(const std::string& name, EntryDetails details);

 private:
  /// The state image and version of the entry's source file; none outside the libraries of a target.
  SccMark ReadSourceControlState(const std::string& name) const;

  IUB_ServiceContainer* services_;
  Location library_;
  const KindInfo& kind_;
  std::string type_;
  Location entry_;  ///< What every entry's location holds but its name.
  int image_;
  ItemSourceControl scc_;
  bool showsStatus_;
};
