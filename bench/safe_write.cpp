#include "bench/safe_write.h"

#include <windows.h>

#include "base/handles.h"
#include "bench/benchmark.h"

namespace {

void WriteAll(HANDLE file, std::string_view bytes) {
  DWORD written = 0;
  Verify(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
             written == bytes.size(),
         "a file is written");
}

bool SetDeleteOnClose(HANDLE file, bool deletes) {
  FILE_DISPOSITION_INFO disposition{deletes};
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

}  // namespace

void WriteInPlace(const std::string& path, std::string_view bytes) {
  const KernelHandle file(
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  Verify(static_cast<bool>(file), "a file is made");
  WriteAll(file.get(), bytes);
}

void WriteSafely(const std::string& path, std::string_view bytes) {
  KernelHandle file(CreateFileA(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file) {
    Verify(SetDeleteOnClose(file.get(), true), "a new file is marked");
    WriteAll(file.get(), bytes);
    Verify(SetDeleteOnClose(file.get(), false), "a new file is kept");
    return;
  }
  Verify(GetLastError() == ERROR_FILE_EXISTS, "a file is made");
  const std::string beside = path + ".new";
  file = KernelHandle(
      CreateFileA(beside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  Verify(static_cast<bool>(file), "a file is made beside");
  WriteAll(file.get(), bytes);
  file.reset();
  Verify(MoveFileExA(beside.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING), "a file is moved into place");
}
