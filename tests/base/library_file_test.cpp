#include "base/library_file.h"

#include "base/files.h"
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

// A store may stop part way through a new library and report the failure. What it left is made where it
// opens as a library and goes where it does not; a file that stood under the name, or may have, stays.
TEST_F(LibraryFileTest, ALibraryLeftHalfMadeCountsWhereItOpensAndGoesWhereItDoesNot) {
  Pool* const pool = environment().pool;
  const std::string path = TestPath("new.kwl");
  const std::size_t whole = FileText(MakeLibrary("whole.kwl"))->size();
  for (std::size_t cut = 0; cut <= whole; ++cut) {
    SCOPED_TRACE(cut);
    host::host_SetLibraryCreateCut(static_cast<int>(cut));
    const bool isMade = CreateLibrary(pool, path) == LibraryCreation::Made;
    EXPECT_EQ(isMade, cut == whole);
    EXPECT_EQ(PathExists(path), isMade);
    EXPECT_EQ(static_cast<bool>(LibraryFile(pool, path)), isMade);
    DeleteFileA(path.c_str());
  }

  host::host_SetLibraryCreateCut(0);
  EXPECT_EQ(Fault(CallKind::LookUp, 1).During([&] { return CreateLibrary(pool, path); }),
            LibraryCreation::NotMade);
  EXPECT_EQ(FileText(path), "");
  host::host_SetLibraryCreateCut(-1);
  const std::string notes = MakeFile("notes.kwl", "notes");
  EXPECT_EQ(CreateLibrary(pool, notes), LibraryCreation::FileWasThere);
  EXPECT_EQ(FileText(notes), "notes");
}

}  // namespace
