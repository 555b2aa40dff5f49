#include "library/transfer/text_file.h"

#include <algorithm>

#include "base/handles.h"
#include "platform/vm_text_files.h"

bool ReadTextFile(Pool* pool, const std::string& path, std::string& text) {
  text.clear();
  const KernelHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  LARGE_INTEGER size;
  if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart > MAXLONG) return false;

  text.resize(size.LowPart);
  const int length = vm_FileReadText(pool, file.get(), text.data(), static_cast<int>(text.size()));
  text.resize(std::max(length, 0));
  return length >= 0;
}

std::optional<std::string> ReadTextFile(Pool* pool, const std::string& path) {
  std::string text;
  if (!ReadTextFile(pool, path, text)) return std::nullopt;
  return text;
}
