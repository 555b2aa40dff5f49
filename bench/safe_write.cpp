/*
 * Writes a whole file in one call, either straight under its name or beside it with a move
 * afterwards; any step that fails ends in a failed Verify.
 */
#include "bench/safe_write.h"

#include <windows.h>

#include "base/handles.h"
#include "bench/benchmark.h"

namespace {

void WriteAll(HANDLE file, std::string_view bytes) {
  DWORD written = 0;
  // WriteFile takes a 32-bit length and may report success with fewer bytes written, so the count
  // is compared with the full size.
  Verify(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
             written == bytes.size(),
         "a file is written");
}

}  // namespace

void WriteInPlace(const std::string& path, std::string_view bytes) {
  const KernelHandle file(
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  Verify(static_cast<bool>(file), "a file is made");
  WriteAll(file.get(), bytes);
}

void WriteSafely(const std::string& path, std::string_view bytes) {
  const bool isOld = GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  const std::string beside = path + ".new";
  {
    // The inner block closes the handle before the move: opened with no sharing, the file could
    // not be renamed while it is held. CREATE_ALWAYS empties any leftover of that name.
    const KernelHandle file(CreateFileA(beside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    Verify(static_cast<bool>(file), "a file is made beside");
    WriteAll(file.get(), bytes);
  }
  // A new file takes its name only where none has appeared meanwhile.
  Verify(MoveFileExA(beside.c_str(), path.c_str(), isOld ? MOVEFILE_REPLACE_EXISTING : 0),
         "a file is moved into place");
}
