#include "base/library_file.h"

#include "tests/support/environment_test.h"

namespace {

using LibraryFileTest = EnvironmentTest;

// A store may answer a read with part of what was asked; a read that then stops gives nothing.
TEST_F(LibraryFileTest, AnEntryReadInPartsIsWholeOrNothing) {
  const std::string source(100, 's');
  const std::string path = MakeLibrary("a.kwl", {{"w_a.srw", source}});
  host::host_SetLibraryReadSize(7);
  EXPECT_EQ(LibraryFile(environment().pool, path).Read("w_a.srw"), source);

  for (const FaultTiming timing : {FaultTiming::BeforeEffect, FaultTiming::AfterEffect}) {
    unsigned failedReads = 0;
    ForEveryFault(CallKind::Library, timing, [&](Fault& fault) {
      const LibraryFile library(environment().pool, path);
      const auto read = fault.During([&] { return library.Read("w_a.srw"); });
      if (read) {
        EXPECT_EQ(*read, source);
      } else {
        ++failedReads;
      }
    });
    // The info, the opening and fifteen reads of seven bytes.
    EXPECT_GE(failedReads, 17u);
  }
}

// A store may report that a write failed after it has kept the entry, whose comment it cuts to its field.
// Where the library's calls went on failing, nothing could look, and writing again finishes.
TEST_F(LibraryFileTest, AWriteSucceedsWhereTheLibraryHoldsTheEntryWhateverTheStoreReported) {
  const std::string comment(kMaxCommentLength + 10, 'c');
  const std::vector<TestEntry> old = {{"w_a.srw", "old", "old"}};
  const std::vector<TestEntry> written = {{"w_a.srw", "new", comment.substr(0, kMaxCommentLength)}};
  for (const FaultTiming timing : {FaultTiming::BeforeEffect, FaultTiming::AfterEffect}) {
    unsigned keptDespiteFault = 0;
    ForEveryFault(CallKind::Library, timing, [&](Fault& fault) {
      const std::string path = MakeLibrary("a.kwl", old);
      LibraryFile library(environment().pool, path, LibraryAccess::ReadWrite);
      const bool isWritten = fault.During([&] { return library.Write("w_a.srw", "new", comment); });
      const auto entries = Entries(path);
      EXPECT_TRUE(entries == (isWritten ? written : old) || (fault.persists() && entries == written));
      keptDespiteFault += isWritten && fault.happened();
      EXPECT_TRUE(isWritten || (library.Write("w_a.srw", "new", comment) && Entries(path) == written));
    });
    EXPECT_EQ(keptDespiteFault > 0, timing == FaultTiming::AfterEffect);
  }
}

}  // namespace
