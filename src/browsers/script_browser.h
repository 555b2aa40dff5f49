#pragma once

// The script browser: a read-only reference of the language in one of the host's own tree views. Its items
// are hidden from the host's code, and a drag of one hands its paste text to the host's painter site.

#include "platform/service_container.h"

extern "C" {
/// `tree` must have a normal image list and a parent window. The browser lives until that parent is
/// destroyed. E_FAIL, with nothing attached, when either window already has an object of this module.
HRESULT WINAPI KL_KestrelScriptBrowser(IUB_ServiceContainer* owner, HWND tree);
}
