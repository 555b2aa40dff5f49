#pragma once

#include "base/handles.h"
#include "platform/vm_drawing.h"

using ImageListHandle = UniqueHandle<HIMAGELIST, vm_ImageListDestroy>;

/// The source-control marks, in the order of the items' "StateImageIndex". A tree control never shows the
/// first image of its list, and gets a placeholder there.
ImageListHandle LoadStateImages(bool withPlaceholder);
