#pragma once

// KWRPE90.dll: the Recordpane engine. A control of it shows a Recordpane object, and answers questions
// about the object's presentation in the engine's query form: "recordpane.objects" gives the names of
// its controls, "NAME.type" a control's type, "NAME.attributes" and "recordpane.attributes" the names of
// their attributes. Names in an answer are separated by tabs and line ends.

#include "platform/linkage.h"

/// What a control needs to show a Recordpane object; the control takes it over, also when it fails.
struct RecordpaneCreationData;

inline constexpr char kRecordpaneControlClass[] = "kwrp80";

extern "C" {

RecordpaneCreationData* WINAPI rpe_Ord112(char** libraries, int count, const char* object, int reserved);
HWND WINAPI rpe_CreateControl(const char* windowClass, const char* text, DWORD style, int x, int y, int width,
                              int height, HWND parent, UINT id, HINSTANCE instance,
                              RecordpaneCreationData* data);
/// Null for a question that the control cannot answer.
char* WINAPI rpe_Describe(HWND control, const char* query);
void WINAPI rpe_FreeText(HWND control, char* text);
}

/// Where the control finds the object: the first of the libraries that holds it.
inline RecordpaneCreationData* PrepareRecordpane(char** libraries, int count, const char* object) {
  return rpe_Ord112(libraries, count, object, 0);
}
