/*
 * Exercises the list files (.kwg) that record which objects belong to a library or a web target,
 * from adding a record to reading it back from the archive. A list is opened for change, takes its
 * records and is closed with a commit or a rollback; for a file already under control this means a
 * checkout, then a check-in or its undoing. The first fixture handles single lists directly. The
 * second passes selections of items to the manager, which sorts them into the lists it holds open
 * until SaveTargetLists closes them. Archive revisions and the journal of provider calls show what
 * really happened, beside the returned results.
 */
#include "base/item_properties.h"
#include "base/paths.h"
#include "base/services.h"
#include "base/workspace_targets.h"
#include "framework/provider.h"
#include "scc/targets/web_target_fetch.h"
#include "tests/scc/operations_test.h"
#include "tests/support/bare_painter.h"

namespace {

using Texts = std::vector<std::string>;

class ObjectLists : public OperationsTest {
 protected:
  ObjectLists() { Connect(); }

  // A library's list file has the library's name with another extension, so the default app.kwl
  // leads to the app.kwg that the tests look for.
  ObjectListPtr LibraryList(const std::string& library = "app.kwl") {
    return Scc_CreateLibraryObjectList(&manager(), TestPath(library));
  }

  // The list must already be open for change; on one opened just for reading, AddFile gives
  // E_FAIL.
  static HRESULT Add(const ObjectListPtr& list, const std::string& file, const char* library = "app.kwl") {
    return list->AddFile(UB_MakeString(TestPath(file)).get(), UB_MakeString(TestPath(library)).get());
  }

  /// Opens the list, adds the file and closes it; gives the first failure.
  static HRESULT AddAndClose(const ObjectListPtr& list, const std::string& file, bool commit = true) {
    HRESULT result = list->Open(nullptr, TRUE);
    if (SUCCEEDED(result)) result = Add(list, file);
    // Commits only if both opening and adding worked, so a refused file leads to a rollback. Close
    // runs even after a failed Open, where it has to succeed without calling the provider.
    const HRESULT closed = list->Close(commit && SUCCEEDED(result));
    return FAILED(result) ? result : closed;
  }

  static Texts Names(const ObjectListPtr& list) {
    const auto entries = Fetch(list, &IObjectList::GetEntries);
    // A list that cannot be read yields "(failed)" in place of names, which keeps it apart from a
    // readable list without entries.
    Texts names = entries ? Texts{} : Texts{"(failed)"};
    for (const auto& entry : Elements<IObjectListEntry>(entries))
      names.push_back(FetchText(entry, &IObjectListEntry::GetName));
    return names;
  }

  /// Has a colleague put a list file into the archive.
  void Publish(const std::string& name, const std::string& section,
               const std::vector<std::pair<std::string, std::string>>& records) {
    // Records published this way bypass AddFile, so a test can supply paths that AddFile itself
    // would refuse.
    scc_.Colleague("bob").PublishList(name, section, records);
  }
};

TEST_F(ObjectLists, AreAddedThenCheckedInAndReadBack) {
  const ObjectListPtr list = LibraryList();
  EXPECT_THAT(Names(list), IsEmpty());
  // With no list file anywhere yet, the list reads as empty and counts as out of date, and neither
  // is an error.
  EXPECT_TRUE(FetchValue(list, &IObjectList::IsOutOfDate));
  ASSERT_EQ(AddAndClose(list, "w_a.srw"), S_OK);
  ASSERT_EQ(AddAndClose(list, "sub\\w_b.srw"), S_OK);

  ASSERT_EQ(list->Open(nullptr, FALSE), S_OK);
  EXPECT_EQ(Add(list, "w_c.srw"), E_FAIL);
  // A list open for reading can be opened for change without closing it first. The further Open is
  // answered with kSccListWasOpen, and the single Close below ends them all, as the file is no
  // longer checked out afterwards.
  ASSERT_EQ(list->Open(nullptr, TRUE), S_OK);
  EXPECT_EQ(list->Open(nullptr, FALSE), kSccListWasOpen);
  StringPtr name, library;
  // The record was added as "sub\w_b.srw", so finding it in capitals shows that the search ignores
  // case. The library comes back relative to the local root.
  list->FindFile(UB_MakeString(TestPath("SUB\\W_B.SRW")).get(), name.put(), library.put());
  EXPECT_EQ(OptionalText(library), "app.kwl");
  EXPECT_TRUE(IsCheckedOut("app.kwg"));
  EXPECT_EQ(list->Close(TRUE), S_OK);

  EXPECT_FALSE(IsCheckedOut("app.kwg"));
  // Three commits leave two revisions: the first adds the file, the second records w_b.srw, and
  // the third, which changed nothing, adds no revision.
  EXPECT_THAT(InArchive("app.kwg").revisions,
              ElementsAre(testing::Field(&host::Revision::comment, "New .KWG file"),
                          testing::Field(&host::Revision::comment, "Add/Remove objects")));
  // With the local copy gone, the entries below can come only from the archive.
  RemoveFile(TestPath("app.kwg"));
  const auto entries = Elements<IDirectoryListEntry>(Fetch(list, &IObjectList::GetEntries));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(FetchText(entries[1], &IDirectoryListEntry::GetLeafName), "w_b.srw");
  EXPECT_EQ(FetchText(entries[1], &IDirectoryListEntry::GetContainerPath), TestPath("app.kwl"));
  EXPECT_EQ(Elements<IUB_StringObject>(Fetch(list, &IObjectList::GetLibraries)).size(), 1u);
  EXPECT_FALSE(FetchValue(list, &IObjectList::IsOutOfDate, TRUE));
}

// A rollback means something else for each kind of list: a new one disappears, a local one gets
// its former text back, and a controlled one loses its checkout.
TEST_F(ObjectLists, RollBackWhetherNewLocalOrControlled) {
  EXPECT_EQ(AddAndClose(LibraryList(), "w_a.srw", false), S_OK);
  EXPECT_EQ(FileText("app.kwg"), std::nullopt);

  // The cancelled SccAdd makes the commit fail but leaves the list with w_a.srw on the disk,
  // outside the provider's control. Rolling back w_b.srw must therefore restore that text without
  // an SccUncheckout.
  host::SetProviderResult("SccAdd", SccResult::Cancelled);
  EXPECT_EQ(AddAndClose(LibraryList(), "w_a.srw"), E_FAIL);
  const auto local = FileText("app.kwg");
  EXPECT_EQ(AddAndClose(LibraryList(), "w_b.srw", false), S_OK);
  EXPECT_EQ(FileText("app.kwg"), local);
  EXPECT_THAT(host::TakeProviderJournal("SccUncheckout"), IsEmpty());

  ASSERT_EQ(AddAndClose(LibraryList(), "w_c.srw"), S_OK);
  {
    // This list is released at the end of the block without a Close. That has to act as a
    // rollback: the checkout is gone and w_d.srw is missing from the names below.
    const ObjectListPtr released = LibraryList();
    released->Open(nullptr, TRUE);
    EXPECT_EQ(Add(released, "w_d.srw"), S_OK);
  }
  EXPECT_FALSE(IsCheckedOut("app.kwg"));
  EXPECT_THAT(Names(LibraryList()), ElementsAre("w_a.srw", "w_c.srw"));
}

TEST_F(ObjectLists, ReportEveryFailureAndNeverEditAControlledFileWithoutItsCheckout) {
  ASSERT_EQ(AddAndClose(LibraryList(), "w_first.srw"), S_OK);
  TakeProviderCalls();
  int number = 0;
  for (const CallKind kind : {CallKind::Provider, CallKind::File}) {
    ForEveryFault(kind, [&](Fault& fault) {
      // A new name in each round means that finding it in the archive proves this round's
      // check-in, not an earlier one.
      const std::string name = Format("w_%d.srw", ++number);
      const SccRefreshHold refreshing(&manager());
      // With no cached statuses, each round has to ask the provider again and so meets the calls
      // that are made to fail.
      manager().statuses().Clear();
      const HRESULT result = fault.During([&] { return AddAndClose(LibraryList(), name); });

      const std::string archived = InArchive("app.kwg").revisions.back().bytes;
      if (fault.persists() && result != S_OK && archived.find(name) != kNotFound) {
        // A check-in that the provider could not tell the outcome of is a failure; the repeat finds it done.
        TakeProviderCalls();
        EXPECT_EQ(AddAndClose(LibraryList(), name), S_OK);
        EXPECT_FALSE(IsCheckedOut("app.kwg"));
      } else {
        // Result and archive must agree both ways here: a record archived under a reported failure
        // fails the test just as one that is missing after S_OK.
        EXPECT_EQ(archived.find(name) != kNotFound, result == S_OK);
      }
      EXPECT_THAT(archived, HasSubstr("w_first.srw"));
      const Texts calls = TakeProviderCalls();
      // An SccAdd would mean that a failed query made the controlled list pass for a new file.
      EXPECT_THAT(calls, Not(testing::Contains("SccAdd")));
      // Only a check-in that failed leaves the list out, as one that the user holds.
      if (IsCheckedOut("app.kwg")) {
        EXPECT_THAT(calls, testing::Contains("SccCheckin"));
        // Undone through the client directly, so that the next round starts again with a list that
        // is checked in.
        scc_.Self().client().Uncheckout("app.kwg");
      }
    });
  }
}

// A check-in that failed leaves the list checked out, with a record that never reached the archive.
TEST_F(ObjectLists, AListThatTheUserHoldsIsOpenedAsItIs) {
  ASSERT_EQ(AddAndClose(LibraryList(), "w_a.srw"), S_OK);
  host::SetProviderResult("SccCheckin", SccResult::AccessFailure);
  ASSERT_EQ(AddAndClose(LibraryList(), "w_b.srw"), E_FAIL);
  ASSERT_TRUE(IsCheckedOut("app.kwg"));
  TakeProviderCalls();

  EXPECT_THAT(Names(LibraryList()), ElementsAre("w_a.srw", "w_b.srw"));
  ASSERT_EQ(AddAndClose(LibraryList(), "w_c.srw"), S_OK);

  // An SccGet would replace the local copy by the archived one and lose w_b.srw, which so far
  // stands only in the local file. Without it, the next check-in carries both new records.
  EXPECT_THAT(TakeProviderCalls(), Not(testing::Contains("SccGet")));
  EXPECT_FALSE(IsCheckedOut("app.kwg"));
  EXPECT_THAT(InArchive("app.kwg").revisions.back().bytes, AllOf(HasSubstr("w_b.srw"), HasSubstr("w_c.srw")));
}

// A user may have made the local copy writable; the list stays as the archive has it all the same.
TEST_F(ObjectLists, AreNotWrittenWhileTheProviderCannotTellWhetherItControlsThem) {
  ASSERT_EQ(AddAndClose(LibraryList(), "w_a.srw"), S_OK);
  const std::string file = TestPath("app.kwg");
  // While the file is read-only, the attribute alone could stop a write. With it cleared, the
  // unchanged text shows that the list itself held back.
  ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL));
  const auto local = FileText("app.kwg");
  // The error is given on every call, since a single one would be used up and a repeated query
  // could then find out the truth.
  host::SetProviderResult("SccQueryInfo", SccResult::NonSpecificError, host::kEveryCall);
  TakeProviderCalls();

  EXPECT_TRUE(FAILED(AddAndClose(LibraryList(), "w_b.srw")));
  EXPECT_EQ(FileText("app.kwg"), local);
  EXPECT_THAT(TakeProviderCalls(), Not(testing::Contains("SccAdd")));
  EXPECT_THAT(InArchive("app.kwg").revisions.back().bytes, Not(HasSubstr("w_b.srw")));
}

TEST_F(ObjectLists, ADamagedFileIsRefusedAndNotLeftCheckedOut) {
  // The text breaks off inside a quoted name, so the list cannot be parsed.
  scc_.Colleague("bob").Add("app.kwg", "@begin Objects\r\n \"w_a");
  const ObjectListPtr list = LibraryList();
  EXPECT_THAT(Names(list), ElementsAre("(failed)"));
  EXPECT_TRUE(FAILED(list->Open(nullptr, TRUE)));
  EXPECT_FALSE(IsCheckedOut("app.kwg"));

  TakeProviderCalls();
  // Closing after the failed Open is not an error and, even with a commit asked for, calls no
  // provider function.
  EXPECT_EQ(list->Close(TRUE), S_OK);
  EXPECT_THAT(TakeProviderCalls(), IsEmpty());
}

TEST_F(ObjectLists, SkipWhatLiesOutsideTheLocalRoot) {
  // The folder is a neighbour of the local root whose name starts with the root's own: for a root
  // "c:\t" it is "c:\t.scc\outside". A comparison of leading characters alone would take it for a
  // path inside. The climbing path reaches the same place through "..".
  const std::string outside = TestPath() + ".scc\\outside";
  const std::string climbing = "..\\" + std::string(FileNameOf(TestPath())) + ".scc\\outside";
  // Apart from the two outside paths, "a.srw:stream" names an alternate data stream, and b.srw has
  // a proper name but a library outside the root. Just c.srw passes on both counts.
  Publish("app.kwg", "Objects",
          {{outside, ""}, {climbing, ""}, {"a.srw:stream", ""}, {"b.srw", climbing}, {"c.srw", "app.kwl"}});
  EXPECT_THAT(Names(LibraryList()), ElementsAre("c.srw"));
  EXPECT_EQ(AddAndClose(LibraryList(), outside), E_FAIL);

  // The third record starts inside the root and leaves it again, so a path has to be resolved
  // before it is judged. The record "web" stays and is expanded into the files that the archive
  // holds in that folder.
  Publish("site.kwg", "Directories",
          {{outside, ""}, {climbing, ""}, {"web\\..\\" + climbing, ""}, {"web", ""}});
  scc_.Colleague("bob").Add("web\\index.htm");
  const ObjectListPtr site = Scc_CreateObjectList(&manager(), MakeWebTarget("site.kwt", "JspWeb"));
  EXPECT_THAT(Names(site), ElementsAre("web\\index.htm"));
  EXPECT_FALSE(PathExists(outside));

  manager().Terminate();
  // Without a connection the web list gives no entries, which differs from the "(failed)" of a
  // list that cannot be read.
  EXPECT_THAT(Names(site), IsEmpty());
}

TEST_F(ObjectLists, AWebTargetIsHandedOverOnlyWithAllItsFiles) {
  const ArchiveUser bob = scc_.Colleague("bob");
  // The target's text is made under another name, so that no local site.kwt exists before the
  // fetch.
  bob.Add("site.kwt", FileText(MakeWebTarget("draft.kwt")).value());
  bob.Add("other.kwt", FileText("app.kwt").value());
  for (const char* name : {"web\\a.htm", "web\\b.htm", "web\\deep\\c.htm"}) bob.Add(name);
  Publish("site.kwg", "Directories", {{"web", ""}});
  // The user's own checkout must survive the fetch: at the end b.htm is still writable while a.htm
  // arrives read-only.
  scc_.Self().CheckOut("web\\b.htm");
  const auto isInWorkspace = [&] {
    return bool(FindTarget(GetService<IUB_Workspace>(sys_GetWorkspace()).get(), TestPath("site.kwt")));
  };

  // The file exists in the archive but holds an ordinary target, so it is refused.
  EXPECT_FALSE(Scc_FetchWebTarget("other.kwt"));
  // Makes the first, the second and the third SccGet fail in turn. Whichever it is, the fetch
  // reports failure and the workspace does not get the target; the full fetch afterwards shows
  // that no failed attempt stands in the way of a repeat.
  for (const unsigned call : {1, 2, 3}) {
    host::SetProviderResult("SccGet", SccResult::Cancelled, call);
    EXPECT_FALSE(Scc_FetchWebTarget("site.kwt") || isInWorkspace()) << call;
  }
  EXPECT_TRUE(Scc_FetchWebTarget("site.kwt") && isInWorkspace());
  EXPECT_THAT(FileNames("web"), ElementsAre("a.htm", "b.htm"));
  EXPECT_TRUE(IsReadOnly(TestPath("web\\a.htm")));
  EXPECT_FALSE(IsReadOnly(TestPath("web\\b.htm")));
}

/// A painter's selection in a workspace with two libraries and a web target.
class TargetLists : public ObjectLists {
 protected:
  // The base constructor has already connected, so that workspace is closed and Connect called
  // once more for the new one. The web target lies in the folder "web", which makes the files
  // below it candidates for its list.
  TargetLists() {
    host::CloseWorkspace();
    MakeWorkspace("test.kww",
                  {MakeTarget("app.kwt", {"app.kwl", "lib.kwl"}), MakeWebTarget("web\\site.kwt")});
    Connect();
    scope_.emplace(sys_GetWorkspace());
    const auto painter = Make<BarePainter>(environment(), container());
    scope_->Register(SID_UBPainter, painter.get());
    UB_InterfacePtr<IUB_ProviderManager> providers;
    Check(KL_CreateProviderManager(container(), IUB_ProviderManager::kIid, providers.putVoid()));
    Check(KL_CreateListBrowser(container(), IUB_Browser::kIid, frame(), FALSE, browser_.putVoid()));
    painter->Activate(browser_.get());
  }

  // Usable only after the constructor has filled scope_, since an empty optional must not be
  // dereferenced.
  IUB_ServiceContainer* container() const { return scope_->get(); }

  ItemPtr File(const std::string& name) {
    // An existing file is left alone, as test.kww and app.kwt are passed through here too and must
    // keep the content that the workspace gave them.
    if (!PathExists(TestPath(name))) MakeFile(name);
    return CreateItemAt(container(), Location(kFileService, TestPath(name)).Url());
  }

  // Stores both source and compiled entry, but the item is addressed by object name and type
  // without an extension. The list records it under its source name, as in "w_b.srw".
  ItemPtr Window(const std::string& library, const std::string& name) {
    PutEntries(library, {{name + ".srw", "source"}, {name + ".win", "compiled"}});
    Location location(kLibraryService, TestPath(library));
    return CreateItemAt(container(), location.Set(part::kObject, name).Set(part::kType, "Window").Url());
  }

  // Changes the lists without checking them in; that waits for SaveTargetLists. With add set to
  // false the items are taken out of their lists.
  HRESULT Record(const std::vector<ItemPtr>& items, bool add = true) {
    ItemCollection selection;
    for (const ItemPtr& item : items) selection.Add(item);
    return manager().RefreshTargetLists(container(), selection.Enumerator().get(), add);
  }

  // Declared before browser_, so it is destroyed after it and the services outlive the browser.
  std::optional<ServiceScope> scope_;
  UB_InterfacePtr<IUB_Browser> browser_;
};

TEST_F(TargetLists, RecordEachItemWithItsLibraryOrTarget) {
  // A workspace, target or library file below the web target is in no list, like one at the root.
  ASSERT_EQ(Record({File("web\\other.kww"), File("web\\other.kwt"), File("web\\other.kwl")}), S_OK);
  ASSERT_EQ(manager().SaveTargetLists(TRUE), S_OK);
  EXPECT_THAT(scc_.archive().Files(), IsEmpty());

  const ItemPtr a = Window("app.kwl", "w_a");
  // Of these eight items, test.kww, app.kwt, lib.kwl and loose.txt go into no list. The two
  // windows go into app.kwg and the two pages into web\site.kwg, which makes the two archived
  // files expected below.
  ASSERT_EQ(Record({File("test.kww"), File("app.kwt"), File("lib.kwl"), a, Window("app.kwl", "w_b"),
                    File("web\\a.htm"), File("web\\b.htm"), File("loose.txt")}),
            S_OK);
  ASSERT_EQ(manager().SaveTargetLists(TRUE), S_OK);
  EXPECT_EQ(scc_.archive().Files().size(), 2u);
  EXPECT_THAT(InArchive("web\\site.kwg").revisions.at(0).bytes, HasSubstr("web"));

  // Taking out an object that was never recorded is no error. Taking out a.htm leaves the web list
  // at its single revision, since that list records directories and not pages.
  ASSERT_EQ(Record({a, Window("app.kwl", "w_never_added"), File("web\\a.htm")}, false), S_OK);
  ASSERT_EQ(manager().SaveTargetLists(TRUE), S_OK);
  EXPECT_THAT(Names(LibraryList()), ElementsAre("w_b.srw"));
  EXPECT_EQ(InArchive("web\\site.kwg").revisions.size(), 1u);
}

TEST_F(TargetLists, ReportAListThatIsLockedAndAreAllClosedWhateverFails) {
  const std::vector items = {Window("app.kwl", "w_a"), Window("lib.kwl", "w_b")};
  Record(items);
  ASSERT_EQ(manager().SaveTargetLists(TRUE), S_OK);

  Record(items, false);
  // The failure hits one check-in, that of app.kwg. The call as a whole reports E_FAIL, yet
  // lib.kwg is still checked in, so one failed list does not keep the others from being closed.
  host::SetProviderResult("SccCheckin", SccResult::AccessFailure);
  EXPECT_EQ(manager().SaveTargetLists(TRUE), E_FAIL);
  EXPECT_FALSE(IsCheckedOut("lib.kwg"));
  scc_.Self().client().Uncheckout("app.kwg");

  // With lib.kwg held by bob, recording fails as a whole although app.kwg may already be out.
  // Saving with FALSE then rolls back what was opened, and app.kwg must not stay checked out.
  scc_.Colleague("bob").CheckOut("lib.kwg");
  EXPECT_EQ(Record(items), E_FAIL);
  EXPECT_EQ(manager().SaveTargetLists(FALSE), S_OK);
  EXPECT_FALSE(IsCheckedOut("app.kwg"));
}

TEST_F(TargetLists, EndWithTheConnectionAndBeginWithTheNext) {
  // The result of OpenTargetList is dropped; an empty pointer is what tells that no list was
  // handed out.
  const auto open = [&] {
    UB_InterfacePtr<IObjectList> list;
    manager().OpenTargetList(container(), UB_MakeString(TestPath("app.kwg")).get(), kSccLibraryList,
                             list.put());
    return list;
  };
  ASSERT_EQ(AddAndClose(LibraryList(), "w_first.srw"), S_OK);
  const auto list = open();
  ASSERT_EQ(Record({Window("app.kwl", "w_a")}), S_OK);
  // Record has already opened this very list for change through the manager, so opening it once
  // more is answered with kSccListWasOpen.
  EXPECT_EQ(list->Open(nullptr, TRUE), kSccListWasOpen);

  // Ending the connection undoes the checkout of a list that was never saved, even while the test
  // still holds a pointer to it. Target lists are handed out again once the manager is initialized
  // anew.
  manager().Terminate();
  EXPECT_FALSE(IsCheckedOut("app.kwg"));
  EXPECT_FALSE(open());
  manager().Initialize();
  EXPECT_TRUE(open());
}

}  // namespace
