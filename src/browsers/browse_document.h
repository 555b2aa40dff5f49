#pragma once

// The class browser's output as an RTF document: the list of the current tab and the data of the selected
// object, with the panes' icons as pictures. Every text that comes from the panes is escaped.

#include <string>
#include <string_view>

#include "platform/linkage.h"

/// The document of the two-pane control, headed by the text of the tab control's current tab.
std::string BrowseDoc_Build(HWND tabs, HWND twoPaneTree);
/// The items of one pane that are shown, each with the picture of its icon.
std::string BrowseDoc_WriteTree(HWND tree);
/// The picture group of one image of the list; empty when the list has no image of that index.
std::string BrowseDoc_Picture(HWND tree, HIMAGELIST images, int index);
/// Two lowercase hexadecimal digits for each byte.
void BrowseDoc_AppendHex(std::string& text, std::string_view bytes);
/// Text in which "\", "{" and "}" stand for themselves, and every byte above 127 as \'hh.
std::string RtfEscaped(std::string_view text);
