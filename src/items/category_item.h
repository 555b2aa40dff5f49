#pragma once

#include "framework/item_base.h"

/// A category that is labelled with its type.
class CategoryItem : public CUB_ParentsItem {
 protected:
  CategoryItem(IUB_ServiceContainer* services, Location location, UINT typeId)
      : CUB_ParentsItem(services, std::move(location)) {
    SetTypeLabel(typeId);
    label_ = type();
  }
};
