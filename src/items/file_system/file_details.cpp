#include "items/file_system/file_details.h"

#include "base/files.h"
#include "base/paths.h"
#include "base/string_table.h"
#include "resources/shared_ids.h"

namespace {

constexpr char kReadOnly[] = "Read Only";

}  // namespace

FileDates::FileDates() : am_(LoadText(IDS_AM)), pm_(LoadText(IDS_PM)) {}

std::string FileDates::Of(const SYSTEMTIME& time) const {
  constexpr unsigned kNoon = 12;
  return Format("%.2u/%.2u/%.4u %u:%.2u:%.2u %s", time.wMonth, time.wDay, time.wYear,
                time.wHour > kNoon ? time.wHour - kNoon : time.wHour, time.wMinute, time.wSecond,
                (time.wHour < kNoon ? am_ : pm_).c_str());
}

std::string FileDates::Of(const FILETIME& time) const {
  FILETIME local;
  SYSTEMTIME fields;
  if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &fields)) return {};
  return Of(fields);
}

FileDetails DetailsOf(const FolderEntry& entry, std::shared_ptr<const FileDates> dates) {
  return {
      .size = entry.isDirectory() ? "" : FormatText(IDS_SIZE_IN_BYTES, static_cast<DWORD>(entry.size)),
      .modified = {.time = entry.lastWriteTime, .dates = std::move(dates)},
      .attributes = entry.attributes & FILE_ATTRIBUTE_READONLY ? kReadOnly : "",
  };
}

FileDetails ReadFileDetails(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA file;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &file)) return {};
  return DetailsOf({.attributes = file.dwFileAttributes,
                    .lastWriteTime = file.ftLastWriteTime,
                    .size = std::uint64_t{file.nFileSizeHigh} << 32 | file.nFileSizeLow},
                   std::make_shared<const FileDates>());
}

bool IsDisplayName(const std::string& path) {
  return (path.ends_with(')') || EndsWithNoCase(path, ").kww")) && !PathExists(path);
}

DiskFileItem::DiskFileItem(IUB_ServiceContainer* services, const Location& location, UINT typeId)
    : DiskFileItem(services, location, LoadText(typeId), ReadFileDetails(location.path())) {}

DiskFileItem::DiskFileItem(IUB_ServiceContainer* services, Location location, std::string_view type,
                           FileDetails details)
    : CUB_BasicItem(services, std::move(location)), modified_(std::move(details.modified)) {
  SetTypeLabel(type);
  size_ = std::move(details.size);
  attributes_ = std::move(details.attributes);
}

std::optional<std::string> DiskFileItem::TextProperty(std::string_view name) {
  if (EqualsNoCase(name, property::kModificationDate)) return modified_.Text();
  return CUB_BasicItem::TextProperty(name);
}

std::string DiskFileItem::ShortLabel() const {
  const std::string file = path();
  return IsDisplayName(file) ? file : std::string(FileNameOf(file));
}
