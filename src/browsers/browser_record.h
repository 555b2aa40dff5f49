#pragma once

// The record of one run of the class browser.

#include "platform/linkage.h"

struct Pool;

struct BrowserRecord {
  HWND dialog;  ///< From WM_INITDIALOG to WM_DESTROY.
  std::uint32_t isStarted;
  char** libraries;
  Pool* pool;  ///< Of the environment; every block of the run comes from it.
};
