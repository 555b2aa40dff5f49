#pragma once

// The pictures of the items, as indexes into the shared image list. Each is `kNoImage` when the container
// lacks the service that it comes from.

#include <initializer_list>

#include "framework/item_base.h"

/// Names a run of pictures in the shared image list, so that every item and module finds the same ones.
using UB_ImageKey = GUID;

/// The first of the module's icons that stand one after the other under the key. They are added when the
/// list does not know the key yet.
int RegisteredIcons(IUB_ServiceContainer* services, const UB_ImageKey& key,
                    std::initializer_list<UINT> iconIds);
int RegisteredBitmap(IUB_ServiceContainer* services, const UB_ImageKey& key, UINT bitmapId);

/// The image that stands `offset` places after `first`.
inline int ImageAfter(int first, int offset) { return first == kNoImage ? kNoImage : first + offset; }

/// The environment's picture for one of its kinds of object.
int ObjectTypeImage(IUB_ServiceContainer* services, int kind);
