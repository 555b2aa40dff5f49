#pragma once

#include "base/files.h"
#include "items/file_system/file_details.h"
#include "items/file_system/file_icons.h"
#include "items/item_source_control.h"

/// Makes the items of the files in one folder, and finds out only once what they have in common.
class FileItemFactory {
 public:
  FileItemFactory(IUB_ServiceContainer* services, std::string_view folder);

  /// A detached workspace or target, a library or a plain file, as the extension says. A plain file shows
  /// what the listing of its folder found, when it is given, and otherwise reads it from the file.
  ItemPtr CreateByExtension(Location location, const FolderEntry* listed = nullptr);
  ItemPtr CreatePlainFile(Location location, const FolderEntry* listed = nullptr);

  /// Shared by the items that it makes.
  const std::shared_ptr<const FileDates>& dates() const { return dates_; }

 private:
  IUB_ServiceContainer* services_;
  std::string type_;
  std::shared_ptr<const FileDates> dates_;
  FileIcons icons_;
  ItemSourceControl scc_;
  bool showsStatus_;
};
