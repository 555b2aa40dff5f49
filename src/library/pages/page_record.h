#pragma once

#include "api/object_kinds.h"
#include "platform/environment.h"

/// The data of the file, folder and entry pages.
struct PageRecord {
  BOOL isEditable;
  const char* container;  ///< The folder, or the library.
  const char* name;       ///< Of an entry: without an extension.
  ObjectKind kind;
  IUB_Environment* environment;
  Pool* pool;
  int image;
};
