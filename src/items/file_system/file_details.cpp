#include "items/file_system/file_details.h"

#include "base/files.h"
#include "base/paths.h"
#include "base/string_table.h"
#include "resources/shared_ids.h"

namespace {

constexpr char kReadOnly[] = "Read Only";

std::string LocalDateText(const FILETIME& time) {
  FILETIME local;
  SYSTEMTIME fields;
  if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &fields)) return {};
  return FormatFileDate(fields);
}

}  // namespace

FileDetails DetailsOf(const FolderEntry& entry) {
  return {
      .size = entry.isDirectory() ? "" : FormatText(IDS_SIZE_IN_BYTES, static_cast<DWORD>(entry.size)),
      .modificationDate = LocalDateText(entry.lastWriteTime),
      .attributes = entry.attributes & FILE_ATTRIBUTE_READONLY ? kReadOnly : "",
  };
}

FileDetails ReadFileDetails(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA file;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &file)) return {};
  return DetailsOf({.attributes = file.dwFileAttributes,
                    .lastWriteTime = file.ftLastWriteTime,
                    .size = std::uint64_t{file.nFileSizeHigh} << 32 | file.nFileSizeLow});
}

std::string FormatFileDate(const SYSTEMTIME& time) {
  constexpr unsigned kNoon = 12;
  return Format("%.2u/%.2u/%.4u %u:%.2u:%.2u %s", time.wMonth, time.wDay, time.wYear,
                time.wHour > kNoon ? time.wHour - kNoon : time.wHour, time.wMinute, time.wSecond,
                LoadText(time.wHour < kNoon ? IDS_AM : IDS_PM));
}

bool IsDisplayName(const std::string& path) {
  return (path.ends_with(')') || EndsWithNoCase(path, ").kww")) && !PathExists(path);
}

DiskFileItem::DiskFileItem(IUB_ServiceContainer* services, const Location& location, UINT typeId)
    : DiskFileItem(services, location, typeId, ReadFileDetails(location.path())) {}

DiskFileItem::DiskFileItem(IUB_ServiceContainer* services, Location location, UINT typeId,
                           FileDetails details)
    : CUB_BasicItem(services, std::move(location)) {
  SetTypeLabel(typeId);
  size_ = std::move(details.size);
  modificationDate_ = std::move(details.modificationDate);
  attributes_ = std::move(details.attributes);
}

std::string DiskFileItem::ShortLabel() const {
  const std::string file = path();
  return IsDisplayName(file) ? file : std::string(FileNameOf(file));
}
