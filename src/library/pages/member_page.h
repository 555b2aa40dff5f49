#pragma once

// The read-only page of one member of an object: its prototype and the run time's signature of it.

#include <string>

#include "platform/environment.h"

struct MemberPropertiesData {
  const char* prototype;
  const char* signature;
};

/// Runs the "Properties" sheet with the member's page until the user closes it.
void ShowMemberProperties(IUB_Environment* environment, HWND parent, const std::string& prototype,
                          const std::string& signature);

INT_PTR WINAPI MemberPropertiesPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
