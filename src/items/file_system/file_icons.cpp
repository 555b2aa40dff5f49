#include "items/file_system/file_icons.h"

#include <cstdlib>

#include "base/host_string.h"
#include "base/paths.h"
#include "base/services.h"
#include "items/item_images.h"
#include "platform/image_services.h"
#include "resources/picture_ids.h"

namespace {

constexpr UB_ImageKey kFileImageKey = MakeGuid("B6932FF1-0F6E-11D3-80F7-00104BA05ED8");
constexpr UB_ImageKey kJspImageKey = MakeGuid("DAE75590-65B4-4B73-9A49-78393DE94231");

/// The default value of a key of HKEY_CLASSES_ROOT; empty when there is none.
std::string ClassValue(const std::string& key) {
  LONG size = 0;
  if (RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), nullptr, &size) != ERROR_SUCCESS) return {};
  std::string value(size, '\0');
  if (RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), value.data(), &size) != ERROR_SUCCESS) return {};
  return std::string(FieldText(value));
}

int AssociatedImage(IUB_ServiceContainer* services, const std::string& extension) {
  const auto cache = GetService<IUB_IconCache>(services);
  const std::string fileType = cache && !extension.empty() ? ClassValue("." + extension) : "";
  if (fileType.empty()) return kNoImage;

  const std::string icon = ClassValue(fileType + "\\DefaultIcon");
  const std::size_t comma = FindChar(icon, ',');
  if (comma == kNotFound) return kNoImage;

  const StringPtr module = UB_MakeString(icon.substr(0, comma));
  int image = kNoImage;
  return SUCCEEDED(cache->GetImageIndex(module.get(), std::atol(&icon[comma + 1]), &image)) ? image
                                                                                            : kNoImage;
}

int OwnImage(IUB_ServiceContainer* services, std::string_view extension) {
  return EqualsNoCase(extension, "jsp") ? RegisteredIcons(services, kJspImageKey, {IDI_SERVER_PAGE})
                                        : RegisteredIcons(services, kFileImageKey, {IDI_FILE});
}

}  // namespace

int FileIcons::ImageOf(std::string_view path) {
  const std::string extension(ExtensionOf(path));
  if (const auto known = images_.find(extension); known != images_.end()) return known->second;
  const int associated = AssociatedImage(services_, extension);
  return images_[extension] = associated != kNoImage ? associated : OwnImage(services_, extension);
}
