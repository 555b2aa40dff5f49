#include <filesystem>
#include <fstream>
#include <thread>

#include "api/scc_records.h"
#include "base/files.h"
#include "base/library_file.h"
#include "base/pool.h"
#include "base/text.h"
#include "host/vizi90/controls.h"
#include "platform/vm_dates.h"
#include "tests/support/environment_test.h"

namespace {

using Contents = std::map<std::string, std::string>;
using host::CallKind;

class LibraryStore : public EnvironmentTest {
 protected:
  std::string Create(const std::string& name, const Contents& contents) {
    const std::string path = TestPath(name);
    EXPECT_EQ(vm_LibCreate(nullptr, path.c_str(), "A library"), 0);
    for (const auto& [entry, bytes] : contents)
      EXPECT_TRUE(Writable(path).Write(entry, bytes, "On " + entry));
    return path;
  }

  static LibraryFile Writable(const std::string& path) { return {nullptr, path, LibraryAccess::Write}; }

  /// Nothing when the library does not open or an entry cannot be read.
  static std::optional<Contents> ContentsOf(const std::string& path) {
    const LibraryFile library(nullptr, path);
    const auto entries = library.List();
    if (!entries) return std::nullopt;
    Contents contents;
    for (const auto& entry : *entries) {
      const auto bytes = library.Read(entry.name);
      if (!bytes) return std::nullopt;
      contents[entry.name] = *bytes;
    }
    return contents;
  }

  static std::string VersionOf(const std::string& path, const char* name) {
    char version[kSccVersionSize];
    vm_LibEntryGetSccVersion(nullptr, path.c_str(), name, version);
    return version;
  }

  const Contents old_ = {{"empty.srq", ""}, {"w_main.srw", std::string("one\0two", 7)}};
  const std::string path_ = Create("app.kwl", old_);
};

TEST_F(LibraryStore, KeepsEverythingInItsFile) {
  host::host_SetClock(1'000'000'000);
  ASSERT_EQ(vm_LibEntrySetSccVersion(nullptr, path_.c_str(), "w_main.srw", "1.7"), 0);
  ASSERT_EQ(WriteLibraryHeaderBlock(nullptr, path_.c_str(), "head", 4), 0);
  {
    LibraryFile library = Writable(path_);
    ASSERT_TRUE(library.Write("W_MAIN.SRW", "new"));
    ASSERT_EQ(SetEntryComment(library.get(), "w_main.srw", {"Changed"}), 0);
    ASSERT_TRUE(library.Delete("Empty.srq"));
    const LibInfo info{.comment = "Renamed"};
    ASSERT_EQ(vm_LibSetComment(library.get(), &info), 0);
  }

  const std::string copy = TestPath("copy.kwl");
  ASSERT_TRUE(WriteWholeFile(copy, *ReadWholeFile(path_)));
  EXPECT_EQ(ContentsOf(copy), (Contents{{"W_MAIN.SRW", "new"}}));
  EXPECT_EQ(VersionOf(copy, "w_main.srw"), "1.7");
  const LibraryFile library(nullptr, copy);
  EXPECT_EQ(library.Info("w_main.srw")->comment, "Changed");
  EXPECT_EQ(library.Info("w_main.srw")->time, 1'000'000'000);
  LibInfo info;
  ASSERT_EQ(vm_LibGetInfo(library.get(), &info), 0);
  EXPECT_STREQ(info.comment, "Renamed");
  std::string block(info.headerSize, '\0');
  EXPECT_EQ(ReadLibraryHeaderBlock(library.get(), block.data(), info.headerSize), 0);
  EXPECT_EQ(block, "head");
}

TEST_F(LibraryStore, ACutDamagedOrForeignFileDoesNotOpen) {
  const std::string bytes = *ReadWholeFile(path_);
  for (std::size_t position = 0; position < bytes.size(); ++position) {
    ASSERT_TRUE(WriteWholeFile(path_, bytes.substr(0, position)));
    EXPECT_FALSE(LibraryFile(nullptr, path_)) << "cut at " << position;
    std::string damaged = bytes;
    damaged[position] ^= 0x81;
    ASSERT_TRUE(WriteWholeFile(path_, damaged));
    EXPECT_FALSE(LibraryFile(nullptr, path_)) << "damaged at " << position;
  }
  ASSERT_TRUE(WriteWholeFile(path_, "A text that is long enough to hold a header."));
  EXPECT_FALSE(Writable(path_));
  EXPECT_NE(vm_LibCreate(nullptr, path_.c_str(), nullptr), 0);
}

TEST_F(LibraryStore, AWriterKilledAtAnyByteLeavesTheOldEntryAndAUsableLibrary) {
  const std::string before = *ReadWholeFile(path_);
  ASSERT_TRUE(Writable(path_).Write("w_main.srw", "a replacement of some length"));
  const std::string tail = ReadWholeFile(path_)->substr(before.size());
  for (std::size_t length = 0; length <= tail.size(); ++length) {
    ASSERT_TRUE(WriteWholeFile(path_, before + tail.substr(0, length)));
    EXPECT_EQ(ContentsOf(path_), old_);
    ASSERT_TRUE(Writable(path_).Write("w_main.srw", "x"));
    ForgetLibrary(nullptr, path_.c_str());
    EXPECT_EQ(ContentsOf(path_), (Contents{{"empty.srq", ""}, {"w_main.srw", "x"}}));
  }
}

TEST_F(LibraryStore, AFailedOrUnfinishedWriteLeavesTheEntry) {
  for (unsigned n = 1;; ++n) {
    host::host_FailNthCall(CallKind::Library, n);
    const bool written = Writable(path_).Write("w_main.srw", "new");
    const bool injected = host::host_CallHasFailed(CallKind::Library);
    host::host_ResetControls();
    EXPECT_EQ(written, !injected);
    EXPECT_EQ(ContentsOf(path_) == old_, injected);
    if (!injected) break;
  }
  ASSERT_EQ(vm_LibEntryOpen(Writable(path_).get(), "w_main.srw", EntryAccess::Write, nullptr), 0);
  EXPECT_EQ(LibraryFile(nullptr, path_).Read("w_main.srw"), "new");
}

TEST_F(LibraryStore, FollowsAFileThatIsOverwrittenOrProtected) {
  const Contents other = {{"w_main.srw", std::string(10'000, 'b')}};
  ASSERT_TRUE(Writable(path_).Write("w_main.srw", std::string(10'000, 'a')));
  std::ofstream(path_, std::ios::binary) << *ReadWholeFile(Create("other.kwl", other));
  EXPECT_EQ(ContentsOf(path_), other);

  EXPECT_FALSE(LibraryFile(nullptr, path_).Write("w_main.srw", "read access"));
  SetReadOnly(path_, true);
  EXPECT_FALSE(Writable(path_));
  EXPECT_NE(vm_LibEntryMove(nullptr, "w_main.srw", nullptr, path_.c_str(), TestPath("other.kwl").c_str()), 0);
  EXPECT_EQ(ContentsOf(path_), other);
  SetReadOnly(path_, false);
}

TEST_F(LibraryStore, CopiesAndMovesAnEntryWithItsPropertiesButNotItsHistory) {
  ASSERT_TRUE(Writable(path_).Write("w_main.srw", std::string(10'000, 'x')));
  ASSERT_TRUE(Writable(path_).Write("w_main.srw", "small", "Kept"));
  ASSERT_EQ(vm_LibEntrySetSccVersion(nullptr, path_.c_str(), "w_main.srw", "3"), 0);
  const std::string target = Create("target.kwl", {});

  EXPECT_EQ(vm_LibEntryMove(nullptr, "w_main.srw", nullptr, path_.c_str(), ToUpper(path_).c_str()), 0);
  EXPECT_EQ(vm_LibEntryMove(nullptr, "w_main.srw", nullptr, path_.c_str(), target.c_str()), 0);
  EXPECT_EQ(vm_LibEntryCopy(nullptr, "w_main.srw", "w_two.srw", target.c_str(), target.c_str()), 0);
  EXPECT_EQ(vm_LibEntryCopy(nullptr, "w_main.srw", nullptr, path_.c_str(), target.c_str()),
            kLibraryEntryNotFound);

  EXPECT_EQ(ContentsOf(target), (Contents{{"w_main.srw", "small"}, {"w_two.srw", "small"}}));
  EXPECT_EQ(LibraryFile(nullptr, target).Info("w_two.srw")->comment, "Kept");
  EXPECT_EQ(VersionOf(target, "w_main.srw"), "3");
  EXPECT_LT(std::filesystem::file_size(target), 1'000u);
}

TEST_F(LibraryStore, RecordsOnlyTheFlaggedVersionsOfItsOwnEntries) {
  std::string own = path_, foreign = TestPath("other.kwl");
  char window[] = "w_main.srw", query[] = "empty.srq", version[] = "1.2";
  SccFileRecord records[] = {
      {.fileName = window, .library = own.data(), .version = version, .flags = SccFileRecord::kHasVersion},
      {.fileName = query, .library = own.data(), .version = version},
      {.fileName = query,
       .library = foreign.data(),
       .version = version,
       .flags = SccFileRecord::kHasVersion}};
  const UniqueHandle<Pool*, vm_SubPoolDestroy> pool(vm_SubPoolCreate(nullptr));
  const ListHandle given = MakeList(pool.get()), listed = MakeList(pool.get());
  for (SccFileRecord& record : records) AppendToList(given.get(), &record);

  ASSERT_EQ(RecordRevisions(pool.get(), path_.c_str(), given.get()), 0);
  ASSERT_EQ(vm_LibSccMetadataList(pool.get(), path_.c_str(), listed.get(), 0), 0);
  const auto versions = ListItems<SccFileRecord>(listed.get());
  ASSERT_EQ(versions.size(), 1u);
  EXPECT_STREQ(versions[0]->fileName, window);
  EXPECT_STREQ(versions[0]->version, version);

  ASSERT_EQ(vm_LibSccMetadataDelete(pool.get(), path_.c_str()), 0);
  EXPECT_EQ(VersionOf(path_, window), "");
}

TEST_F(LibraryStore, ThreadsWriteSideBySide) {
  {
    std::vector<std::jthread> writers;
    for (int writer = 0; writer < 4; ++writer) {
      writers.emplace_back([this, writer] {
        for (int i = 0; i < 50; ++i)
          EXPECT_TRUE(Writable(path_).Write(Format("f_%d_%d.srf", writer, i), "x"));
      });
    }
  }
  ForgetLibrary(nullptr, path_.c_str());
  EXPECT_EQ(ContentsOf(path_).value().size(), old_.size() + 200);
}

TEST_F(LibraryStore, ListsALineForEachMatchingEntry) {
  std::tm local{.tm_sec = 9, .tm_min = 5, .tm_hour = 14, .tm_mday = 31, .tm_year = 103, .tm_isdst = -1};
  host::host_SetClock(std::mktime(&local));
  const LibraryFile library(
      nullptr, Create("listed.kwl", {{"a.rpo", "12"}, {"a.srd", "1"}, {"b.srq", ""}, {"c.win", ""}}));
  const WindowHandle listBox(CreateWindowA("listbox", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
  char dateMask[kFormatMaskSize], timeMask[] = "hh:mm:ss";
  vm_GetFormatMask(dateMask, kGeneralFormat, sizeof dateMask);
  EntryListingRecord listing{dateMask, timeMask, listBox.get()};
  ASSERT_EQ(vm_LibEntryEnum(library.get(), "^[AB]", vm_EntryListCollect, &listing), 0);

  std::vector<std::string> lines;
  for (char line[100];
       SendMessageA(listBox.get(), LB_GETTEXT, lines.size(), reinterpret_cast<LPARAM>(line)) > 0;)
    lines.push_back(line);
  EXPECT_THAT(lines, testing::ElementsAre("da.rpo ( ) (2) 01/31/2003 14:05:09 On a.rpo",
                                          "sa.srd ( ) (1) 01/31/2003 14:05:09 On a.srd",
                                          "qb.qry ( ) (0) 01/31/2003 14:05:09 On b.srq"));
}

}  // namespace
