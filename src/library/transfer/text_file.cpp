/*
 * Reads a whole file into a string; the overloads that take a path end in the one that takes a
 * handle, which does the work.
 */
#include "library/transfer/text_file.h"

#include <algorithm>

#include "platform/vm_text_files.h"

KernelHandle OpenTextFile(const std::string& path) {
  return KernelHandle(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

bool ReadTextFile(Pool* pool, const KernelHandle& file, std::string& text) {
  text.clear();
  LARGE_INTEGER size;
  // The limit keeps the size within the `int` passed below and makes `LowPart` the full size.
  if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart > MAXLONG) return false;

  text.resize(size.LowPart);
  const int length = vm_FileReadText(pool, file.get(), text.data(), static_cast<int>(text.size()));
  // The text may be shorter than the file; a negative length means failure and leaves it empty.
  text.resize(std::max(length, 0));
  return length >= 0;
}

bool ReadTextFile(Pool* pool, const std::string& path, std::string& text) {
  return ReadTextFile(pool, OpenTextFile(path), text);
}

std::optional<std::string> ReadTextFile(Pool* pool, const std::string& path) {
  std::string text;
  if (!ReadTextFile(pool, path, text)) return std::nullopt;
  return text;
}
