/*
 * Tests the memory pools, locations and containers directly, with no items or targets on top. The
 * heap part misuses a guarded pool on purpose and reads back the recorded faults, then starts
 * itself in a child process to do ordinary pool work on an unguarded heap. The location part
 * builds, parses and changes URLs. The container part follows enumerators, lists and nested
 * services while what they stand on is cleared, removed or revoked.
 */
#include <cstring>

#include "base/collection.h"
#include "base/host_string.h"
#include "base/location.h"
#include "base/pool.h"
#include "host/vizi90/controls.h"
#include "platform/service_container.h"
#include "tests/support/environment_test.h"
#include "tests/support/faults.h"
#include "tests/support/plain_heap.h"

namespace {

using Heap = EnvironmentTest;
using Locations = EnvironmentTest;
using Containers = EnvironmentTest;

TEST_F(Heap, RecordsMisuseAndGoesOn) {
  Pool* pool = vm_SubPoolCreate(nullptr);
  auto* block = static_cast<char*>(vm_PoolAlloc(pool, 5, 0));
  // Offset 5 is the first byte past the five requested, which makes the one overrun expected
  // below.
  block[5] = 'x';
  // A pool's block given to the loose free counts as foreign and stays allocated, so the first
  // vm_PoolFree is still a proper free and the second one is the double free.
  vm_MemFree(block);
  vm_PoolFree(pool, block);
  vm_PoolStrDup(pool, "left to the pool", 0);
  vm_PoolFree(pool, block);
  block[1] = 'y';
  // Two blocks were made and one properly freed; neither the foreign nor the repeated free may
  // lower the count further.
  EXPECT_EQ(host::host_PoolBlockCount(pool), 1u);
  vm_SubPoolDestroy(pool);
  host::HeapFaults faults;
  host::host_TakeHeapFaults(&faults);
  EXPECT_EQ(faults,
            (host::HeapFaults{.overruns = 1, .doubleFrees = 1, .foreignFrees = 1, .writesAfterFree = 1}));
}

/// The plain heap keeps no guards, but pools, counts and failures work as on the guarded one.
void UseThePlainHeap() {
  // The process may already hold blocks, so the later counts are compared with these.
  const std::size_t blocks = host::host_LiveBlockCount();
  const std::size_t bytes = host::host_LiveByteCount();
  void* loose = vm_MemAlloc(40);
  EXPECT_EQ(host::host_LiveByteCount(), bytes + 40);

  Pool* pool = vm_SubPoolCreate(nullptr);
  char* pooled[3];
  for (int index = 0; const std::size_t size : {1, 24, 1000}) {
    pooled[index] = static_cast<char*>(vm_PoolAlloc(pool, size, 0));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pooled[index]) % (2 * sizeof(void*)), 0u) << size;
    // Fills the whole requested size, then steps the index on to the next slot.
    std::memset(pooled[index++], 'x', size);
  }
  const char* kept = vm_PoolStrDup(pool, "kept", 0);
  vm_PoolFree(pool, pooled[1]);
  vm_PoolFree(pool, pooled[0]);
  EXPECT_EQ(host::host_PoolBlockCount(pool), 2u);
  EXPECT_STREQ(kept, "kept");
  // Four more than at the start: the loose block, the pool itself, the third block and the copied
  // string. Destroying the pool takes three of them away at once.
  EXPECT_EQ(host::host_LiveBlockCount(), blocks + 4);
  vm_SubPoolDestroy(pool);
  EXPECT_EQ(host::host_LiveBlockCount(), blocks + 1);

  // Makes the next allocation fail, which shows as null; the call with 0 turns the failure off
  // again.
  host::host_FailNthCall(host::CallKind::Allocation, 1);
  EXPECT_EQ(vm_MemAlloc(8), nullptr);
  host::host_FailNthCall(host::CallKind::Allocation, 0);
  vm_MemFree(loose);
  EXPECT_EQ(host::host_LiveBlockCount(), blocks);
  EXPECT_EQ(host::host_LiveByteCount(), bytes);
}

// This test runs again in a process of its own, where the setting makes the heap plain.
TEST(PlainHeap, ServesPoolsAndCounts) {
  if (host::host_IsHeapPlain()) return UseThePlainHeap();
  // A child that ignored the setting would get here too; stopping before the launch keeps it from
  // starting children without end.
  ASSERT_EQ(GetEnvironmentVariableA(host::kHeapModeSetting, nullptr, 0), 0u) << "the setting is not honoured";
  EXPECT_EQ(support::RunOnPlainHeap("--gtest_brief=1 --gtest_filter=PlainHeap.ServesPoolsAndCounts"), 0u);
}

TEST_F(Locations, RoundTripAnyValue) {
  for (const char* value :
       {"C:\\a b\\c.kwl", "\\\\server\\share", "^?&=%[],{}/", "%41", " x ", "a\r\nb", "\x95\x5C\x81\x5D"}) {
    const std::string url =
        Location("kwl", value).Set("host", value).Set("object", value).Set("empty", "").Url();
    // Brackets, braces and commas must be escaped in the URL, whichever part they came from.
    EXPECT_EQ(FindAnyChar(url, "[]{},"), kNotFound) << url;
    const Location parsed = Location::Parse(url);
    for (const char* part : {"path", "host", "object"}) EXPECT_EQ(parsed.Get(part), value) << url;
    // A part set to empty text is still there, unlike one that was never set.
    EXPECT_TRUE(parsed.Has("empty"));
  }
}

TEST_F(Locations, HaveOneSpelling) {
  for (const char* url : {"file://", "file://?type=Computer", "file:///bogus.kww?type=Workspace"})
    EXPECT_EQ(Location::Parse(url).Url(), url);
  // Parsing drops the slash of an empty path, puts part names in lower case and sorts them, so
  // equal locations compare equal as text.
  EXPECT_EQ(Location::Parse("kwl:///?Type=a&object=b").Url(), "kwl://?object=b&type=a");
  EXPECT_FALSE(Location::Parse("file:///?type=Computer").Has("path"));
  EXPECT_FALSE(Location::Parse("file:///C:").Has("host"));
  for (const char* text : {"", "C:\\app.kwl", "://x"}) EXPECT_FALSE(Location::TryParse(text)) << text;
}

TEST_F(Locations, ChangeInPlace) {
  // Part names ignore case: "Object" replaces the "object" set here instead of adding a second
  // part.
  Location location = Location("kwl", "C:\\a.kwl").Set("object", "w_a");
  location.Set("Object", "w_main").Set("type", "Window").Set("action", "");
  EXPECT_EQ(location.Url(), "kwl:///C:\\a.kwl?action=&object=w_main&type=Window");
  // A value that the location holds itself.
  location.Set("entry", location.View("object")).Set("object", location.View("type"));
  // The views point into the location that is being changed, so a value must survive both the
  // insertion of a new part and the overwriting of its own source.
  EXPECT_EQ(location.View("entry"), "w_main");
  EXPECT_EQ(location.View("object"), "Window");
}

TEST_F(Locations, OneComposerWritesEachLocationAsItsOwnSet) {
  const Location entry = Location("Window", "C:\\a.kwl").Set("action", "open").Set("entry", "w_a");
  const Location first = Location(entry).Set("event", "open").Set("line", "3");
  // Neighbours share some parts and differ in others: the line grows from "3" to "12", a control
  // comes in, parts vanish, scheme and path change, and the first location returns. Anything the
  // composer carries over wrongly would show in the next URL.
  const std::vector<Location> locations = {
      first,
      Location(first).Set("line", "12"),
      Location(entry).Set("entry", "w_b").Set("control", "cb_1").Set("line", "12"),
      Location(entry).Remove("action").Remove("entry").Set("view", "SHARED").Set("line", ""),
      Location("userobject", "C:\\b.kwl").Set("entry", "u_a"),
      first,
  };
  Location::Composer composer;
  for (const Location& location : locations) EXPECT_EQ(composer.Url(location), location.Url());
}

// A set that a failure left half changed is not taken for the one before.
TEST_F(Locations, AComposerThatFailedStartsAfresh) {
  const Location first = Location("Window", "C:\\a.kwl").Set("entry", "w_a").Set("line", "3");
  const Location second = Location("Window", "C:\\a.kwl").Set("entry", "w_b").Set("line", "4");
  // The first URL fills the composer before the fault is armed, so the failure strikes while it
  // moves from one set to the next.
  support::ForEveryFault(host::CallKind::Allocation, [&](support::Fault& fault) {
    Location::Composer composer;
    composer.Url(first);
    std::optional<std::string> url;
    fault.During([&] {
      try {
        url = composer.Url(second);
      } catch (const ResultError&) {
      }
    });
    // A failed composition leaves the URL empty and passes; one that succeeds must be right in
    // full.
    EXPECT_EQ(url.value_or(second.Url()), second.Url());
    EXPECT_EQ(composer.Url(first), first.Url());
  });
}

TEST_F(Containers, AnEnumeratorOutlastsTheClearingOfItsCollection) {
  UB_InterfacePtr<IUB_Collection> collection;
  ASSERT_EQ(vm_CollectionCreate(collection.put()), S_OK);
  for (const char* text : {"b", "a"}) collection->Add(UB_MakeString(text).get());
  // The enumerator must keep the elements alive by itself, as the collection is cleared and
  // released before the first read.
  const auto enumerator = Fetch(collection, &IUB_Collection::Enumerate);
  collection->Clear();
  collection.reset();

  for (int pass = 0; pass < 2; ++pass, enumerator->Reset()) {
    std::string texts;
    for (const StringPtr& element : Elements<IUB_StringObject>(enumerator))
      texts += UB_StringText(element.get());
    // The order is that of adding, not of the alphabet, and the second pass shows that a reset
    // starts again at the first element.
    EXPECT_EQ(texts, "ba");
  }
}

TEST_F(Containers, AListGoesOnAfterARemovedItem) {
  int items[] = {1, 2, 3, 4, 5};
  const ListHandle list = MakeList(nullptr);
  for (int& item : items) AppendToList(list.get(), &item);
  // Removing the current item must not make the walk skip its successor: 1 and 2 go, 3 stays, 4
  // and 5 go.
  while (const auto* item = static_cast<int*>(vm_ListNext(list.get())))
    if (*item != 3) vm_ListRemoveCurrent(list.get());
  AppendToList(list.get(), &items[0]);
  // Compares addresses, since the list holds the caller's pointers. The append also has to work
  // after the walk reached the end and the last item was removed.
  EXPECT_THAT(ListItems<int>(list.get()), testing::ElementsAre(&items[2], &items[0]));
}

TEST_F(Containers, AServiceHidesItsParentsUntilItIsRevoked) {
  UB_InterfacePtr<IUB_ServiceContainer> parent, child;
  vm_ServiceContainerCreate(nullptr, parent.put());
  vm_ServiceContainerCreate(parent.get(), child.put());
  const auto serviceText = [&] {
    StringPtr service;
    // The result code is ignored, because a service that is not found leaves the pointer empty,
    // which reads as no text.
    child->GetService(IUB_StringObject::kIid, service.putVoid());
    return OptionalText(service);
  };
  EXPECT_EQ(serviceText(), std::nullopt);
  // The string's own pointer ends with this statement, so the container has to hold a reference.
  parent->RegisterService(IUB_StringObject::kIid, UB_MakeString("outer").get());
  child->RegisterService(IUB_StringObject::kIid, UB_MakeString("inner").get());
  EXPECT_EQ(serviceText(), "inner");
  // Revoking takes away the child's registration alone; the lookup then goes on to the parent.
  child->RevokeService(IUB_StringObject::kIid);
  EXPECT_EQ(serviceText(), "outer");
}

}  // namespace
