#pragma once

// The script text of what the class browser selects: an object's name, or the expression by which a script
// of the shown object reaches a member.

#include <string>

#include "browsers/browser_record.h"

/// Empty when nothing that has a script text is selected. `focus` tells which pane the text is of.
std::string BrowseScriptText(const BrowserRecord& record, HWND multiTree, HWND focus);
/// Puts the script text on the clipboard for the owner; false when there was none or the clipboard did not
/// open, which leaves the clipboard as it was.
bool BrowseCopyText(const BrowserRecord& record, HWND multiTree, HWND owner);
/// "cb_ok." for a control of the shown object, "w_main.cb_ok." for one of another object, "w_main." for
/// another object, and nothing for the shown object itself.
std::string BrowseBuildObjectPath(Runtime* runtime, TypeId selected, TypeId shown);
