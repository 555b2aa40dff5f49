#pragma once

#include <string>

#include "base/files.h"
#include "framework/item_base.h"

/// The texts of a file's columns; each is empty when it cannot be had.
struct FileDetails {
  std::string size;
  std::string modificationDate;
  std::string attributes;
};

/// As a listing of the folder found the file.
FileDetails DetailsOf(const FolderEntry& entry);
FileDetails ReadFileDetails(const std::string& path);

/// As in "03/07/2001 9:05:02 PM".
std::string FormatFileDate(const SYSTEMTIME& time);

/// True for a text like "sales (C:\work)" that stands where a path would, and names no file.
bool IsDisplayName(const std::string& path);

/// An item that stands for one file, and shows its size, date and attributes.
class DiskFileItem : public CUB_BasicItem {
 protected:
  /// Reads the details from the file.
  DiskFileItem(IUB_ServiceContainer* services, const Location& location, UINT typeId);
  DiskFileItem(IUB_ServiceContainer* services, Location location, UINT typeId, FileDetails details);

  /// The file's name, or the whole of a display name.
  std::string ShortLabel() const;
  void SetImage(int image) { images_.normal = images_.selected = images_.expanded = image; }
};
