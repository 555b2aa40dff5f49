#pragma once

#include "base/text.h"
#include "platform/service_container.h"

/// The pictures that Windows associates with files. It remembers them by extension, so it should last for
/// one listing only.
class FileIcons {
 public:
  explicit FileIcons(IUB_ServiceContainer* services) : services_(services) {}

  int ImageOf(std::string_view path);

 private:
  IUB_ServiceContainer* services_;
  NoCaseMap<int> images_;
};
