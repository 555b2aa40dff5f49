// The dates that a list of a library shows, as the environment's list browser shows them.

#include "api/browser.h"
#include "api/item_creators.h"
#include "base/controls.h"
#include "base/handles.h"
#include "base/host_string.h"
#include "base/location.h"
#include "host/vizi90/controls.h"
#include "platform/service_container.h"
#include "tests/support/environment_test.h"
#include "tests/support/test_data.h"

namespace {

using testing::ElementsAre;
using Row = std::vector<std::string>;

constexpr char kLayout[] =
    "Name,string,tna,Label,Modification Date,date,a,Modification Date,Compilation "
    "Date,date,a,CompilationDate,";
constexpr int kColumns = 3;

class ListDates : public EnvironmentTest {
 protected:
  /// The rows that a new list browser shows of the library, with the fault, where one is given, over its
  /// showing of them.
  std::vector<Row> Show(const std::string& library, support::Fault* fault = nullptr) {
    UB_InterfacePtr<IUB_ServiceContainer> scope;
    EXPECT_EQ(vm_ServiceContainerCreate(services(), scope.put()), S_OK);
    const ScopeExit revoke([&] {
      for (const GUID& id : {IUB_ProviderManager::kIid, SID_UBLibraryProvider, SID_UBFileProvider})
        scope->RevokeService(id);
    });
    const WindowHandle parent(CreateWindowA("static", "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 300, nullptr,
                                            nullptr, nullptr, nullptr));
    UB_InterfacePtr<IUB_Browser> browser;
    EXPECT_EQ(MODULE_EXPORT(KL_CreateListBrowser)(scope.get(), IUB_Browser::kIid, parent.get(), TRUE,
                                                  browser.putVoid()),
              S_OK);
    browser->Resize(0, 0, 600, 300);
    const auto properties = Query<IUB_Properties>(browser.get());
    EXPECT_TRUE(properties && properties->SetProperty(UB_MakeString(property::kColumnLayout).get(),
                                                      UB_MakeString(kLayout).get()) == S_OK);
    UB_InterfacePtr<IUB_Provider> files;
    EXPECT_EQ(MODULE_EXPORT(KL_CreateFileProvider)(scope.get(), IUB_Provider::kIid, files.putVoid()), S_OK);
    UB_InterfacePtr<IUB_Item> item;
    EXPECT_EQ(files->CreateItem(UB_MakeString(Location(kFileService, library).Url()).get(), item.put()),
              S_OK);

    const auto show = [&] { return browser->SetRoot(item.get()); };
    if (fault)
      fault->During(show);
    else
      show();
    HWND list = nullptr;
    browser->GetControlWindow(&list);
    std::vector<Row> rows(ListView_GetItemCount(list));
    for (int row = 0; row < std::ssize(rows); ++row) {
      for (int column = 0; column < kColumns; ++column) {
        char text[MAX_PATH] = "";
        ListView_GetItemText(list, row, column, text, sizeof text);
        rows[row].push_back(text);
      }
    }
    return rows;
  }
};

// A library of one object, whose source and compiled entries were saved in one second, has one time to
// write: where memory ran out while its text was written, the row still shows it whole.
TEST_F(ListDates, ARowShowsItsDatesWholeWhereMemoryRanOutWhileTheyWereWritten) {
  host::host_SetClock(1'000'000'000);
  const std::string library =
      support::MakeLibrary("one.kwl", {{"w_one.srw", "source", "A comment"}, {"w_one.win", "compiled"}});
  const std::vector<Row> whole = Show(library);
  ASSERT_EQ(whole.size(), 1u);
  ASSERT_EQ(whole[0][0], "w_one");
  ASSERT_GT(whole[0][1].size(), 1u);
  ASSERT_EQ(whole[0][1], whole[0][2]);

  ForEveryFault(CallKind::Allocation, [&](Fault& fault) {
    for (const Row& row : Show(library, &fault)) EXPECT_EQ(row, whole[0]);
  });
}

}  // namespace
