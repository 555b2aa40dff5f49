#pragma once

// Text in and out of windows and the standard controls.

#include <span>
#include <string>
#include <vector>

#include "platform/linkage.h"

/// SendMessage for a message whose lParam is a pointer.
inline LRESULT SendPointer(HWND window, UINT message, WPARAM wParam, const void* pointer) {
  return SendMessageA(window, message, wParam, reinterpret_cast<LPARAM>(pointer));
}

std::string WindowText(HWND window);
std::string ControlText(HWND dialog, int id);
void SetControlText(HWND dialog, int id, const std::string& text);
void EnableControl(HWND dialog, int id, bool enabled);
bool IsChecked(HWND dialog, int id);

/// Empty for a line that does not exist.
std::string ListBoxText(HWND listBox, int index);
std::string ComboBoxText(HWND comboBox, int index);
std::vector<std::string> ListBoxLines(HWND listBox);

/// Adds the lines, and lets the list scroll sideways when one is wider than it.
void FillListBox(HWND listBox, std::span<const std::string> lines);
