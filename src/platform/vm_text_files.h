#pragma once

// VIZI90.dll: text files in the encodings that the environment offers.

#include "platform/vm_memory.h"

extern "C" {

/// Reads at most `size` bytes of ANSI text; the count, or -1.
int WINAPI vm_FileReadText(Pool* pool, HANDLE file, char* buffer, int size);

int WINAPI vm_Ord5334(Pool* pool, HANDLE file, const char* text, int length, int* state, int fileType);
}

/// `fileType` is the profile's choice of encoding, 0 for ANSI. False unless everything was written.
inline bool WriteEncodedText(Pool* pool, HANDLE file, std::string_view text, int fileType) {
  constexpr int kStartOfFile = 2;
  int state = kStartOfFile;
  return vm_Ord5334(pool, file, text.data(), static_cast<int>(text.size()), &state, fileType) != -1;
}
