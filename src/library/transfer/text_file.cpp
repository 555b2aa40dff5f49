#include "library/transfer/text_file.h"

#include "base/handles.h"
#include "platform/vm_text_files.h"

std::optional<std::string> ReadTextFile(Pool* pool, const std::string& path) {
  const KernelHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  LARGE_INTEGER size;
  if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart > MAXLONG) return std::nullopt;

  std::string text(size.LowPart, '\0');
  const int length = vm_FileReadText(pool, file.get(), text.data(), static_cast<int>(text.size()));
  if (length < 0) return std::nullopt;
  text.resize(length);
  return text;
}
