#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/files.h"
#include "framework/item_base.h"

/// Writes the times of files in the environment's format. The items of one listing share one.
class FileDates {
 public:
  FileDates();

  /// As in "03/07/2001 9:05:02 PM".
  std::string Of(const SYSTEMTIME& time) const;
  /// In local time; empty when the time cannot be converted.
  std::string Of(const FILETIME& time) const;

 private:
  std::string am_;
  std::string pm_;
};

/// A file's time, written each time that it is asked for, so that an item keeps no text for it.
struct FileDate {
  std::optional<FILETIME> time;            ///< Nothing when it cannot be had.
  std::shared_ptr<const FileDates> dates;  ///< Set wherever the time is.

  /// Empty when there is no time.
  std::string Text() const { return time ? dates->Of(*time) : std::string(); }
};

/// The texts of a file's columns; each is empty when it cannot be had.
struct FileDetails {
  std::string size;
  FileDate modified;
  std::string attributes;
};

/// As a listing of the folder found the file.
FileDetails DetailsOf(const FolderEntry& entry, std::shared_ptr<const FileDates> dates);
FileDetails ReadFileDetails(const std::string& path);

/// True for a text like "sales (C:\work)" that stands where a path would, and names no file.
bool IsDisplayName(const std::string& path);

/// An item that stands for one file, and shows its size, date and attributes.
class DiskFileItem : public CUB_BasicItem {
 protected:
  /// Reads the details from the file.
  DiskFileItem(IUB_ServiceContainer* services, const Location& location, UINT typeId);
  /// The type is the text of the item's kind, which the items of one listing share.
  DiskFileItem(IUB_ServiceContainer* services, Location location, std::string_view type, FileDetails details);

  std::optional<std::string> TextProperty(std::string_view name) override;

  /// The file's name, or the whole of a display name.
  std::string ShortLabel() const;
  void SetImage(int image) { images_.normal = images_.selected = images_.expanded = image; }

 private:
  FileDate modified_;
};
