/*
 * Times writing entries into a new library and reading each one back, with the library opened anew
 * for every call, and registers that timing with 3,000 and 30,000 entries.
 */
#include "base/library_file.h"
#include "base/text.h"
#include "bench/benchmark.h"
#include "tests/support/sandbox.h"

namespace {

/// Opens the library for each entry, as most of the module's operations do.
double WriteAndReadBack(int entryCount) {
  const support::Sandbox sandbox;
  const std::string path = support::TestPath("store.kwl");
  Verify(vm_LibCreate(nullptr, path.c_str(), nullptr) == 0, "the library is created");
  const auto nameOf = [](int number) { return Format("w_%d.srw", number); };
  // The number at the end makes each source unique, so that reading back another entry's text
  // fails the comparison.
  const auto sourceOf = [](int number) { return std::string(500, ' ') + std::to_string(number); };

  return SecondsOf([&] {
    for (int i = 0; i < entryCount; ++i)
      Verify(LibraryFile(nullptr, path, LibraryAccess::Write).Write(nameOf(i), sourceOf(i)),
             "an entry is written");
    for (int i = 0; i < entryCount; ++i)
      Verify(LibraryFile(nullptr, path).Read(nameOf(i)) == sourceOf(i), "an entry is read back");
  });
}

const Benchmark kStoreGrowth("store-growth", [] { return Growth(3'000, 30'000, WriteAndReadBack, 3); });

}  // namespace
