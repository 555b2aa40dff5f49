#include "base/host_string.h"
#include "base/location.h"
#include "base/services.h"
#include "platform/settings_key.h"
#include "resources/painter/painter_ids.h"
#include "tests/painter/painter_test.h"
#include "tests/support/source_control.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ToolCommandsTest : public PainterTest {
 protected:
  /// Writes the environment's list of recent objects: the order text and the values it may name.
  void SetRecentObjects(const std::string& order, const std::map<std::string, std::string>& values) {
    const auto store = GetService<IUB_SettingsStore>(services());
    ASSERT_TRUE(store);
    UB_InterfacePtr<IUB_SettingsKey> list;
    ASSERT_EQ(store->CreateKey(UB_MakeString("MRUList").get(), KEY_ALL_ACCESS, list.put()), S_OK);
    list->SetValue(UB_MakeString("MRUList").get(), UB_MakeString(order).get());
    for (const auto& [name, value] : values)
      list->SetValue(UB_MakeString(name).get(), UB_MakeString(value).get());
    ASSERT_EQ(list->Flush(), S_OK);
  }

  /// The location that the environment keeps for an object of a library.
  std::string Recent(const std::string& library, const std::string& entry, const std::string& kind,
                     const std::string& target) {
    Location location(kind, TestPath(library));
    location.Set("entry", entry);
    if (!target.empty()) location.Set("target", TestPath(target));
    return location.Url();
  }

  static Texts Requests() { return OutputLines(host::kRequestsTab); }
};

struct MigrateCase {
  std::string node;  ///< Selected in the tree of the workspace; empty for nothing.
  std::string migrated;
};

TEST_F(ToolCommandsTest, MigrateRunsInTheTargetOfTheSelection) {
  const MigrateCase cases[] = {
      // A library: the workspace's current target.
      {"stock/shared.kwl", "Migrate sales (" + TestPath("sales.kwt") + ")"},
      {"stock", "Migrate stock (" + TestPath("stock.kwt") + ")"},
  };
  PainterDriver painter(PainterRoot::Workspace);
  for (const auto& [node, migrated] : cases) {
    SCOPED_TRACE(node);
    painter.tree().Select(node);
    painter.tree().Focus();
    IUB_Environment* before = painter.state().environment;
    const std::size_t shown = Requests().size();

    painter.Command(ID_MIGRATE);

    const Texts requests = Requests();
    ASSERT_EQ(requests.size(), shown + 1);
    EXPECT_EQ(requests.back(), migrated);
    EXPECT_EQ(painter.state().environment, before);
  }
}

TEST_F(ToolCommandsTest, MigrateWithoutAnApplicationRefuses) {
  host::CloseWorkspace();
  PainterDriver painter;
  ExpectMessage("There must be an opened workspace with Kestrelworks targets to complete this operation.");
  painter.Command(ID_MIGRATE);
  EXPECT_THAT(Requests(), IsEmpty());
  EXPECT_EQ(TakeMessages().at(0).caption, "Library");

  // Without a workspace the painter's own environment migrates, once it has an application.
  host::OpenApplication("shop", {TestPath("orders.kwl")});
  painter.Command(ID_MIGRATE_TARGET);
  EXPECT_THAT(Requests(), ElementsAre("Migrate shop"));
}

TEST_F(ToolCommandsTest, ConversionsHandTheApplicationToTheEnvironment) {
  host::CloseWorkspace();
  host::OpenApplication("shop", {TestPath("orders.kwl")});
  PainterDriver painter;
  painter.Command(ID_CONVERT_TO_UNICODE);
  painter.Command(ID_CONVERT_TO_ANSI);
  EXPECT_THAT(Requests(), ElementsAre("Convert to Unicode shop", "Convert to ANSI shop"));
}

TEST_F(ToolCommandsTest, MostRecentObjectShowsTheEntryInTheList) {
  SetRecentObjects("ba", {{"a", Recent("orders.kwl", "w_invoice", "window", "sales.kwt")},
                          {"b", Recent("orders.kwl", "w_orders", "window", "sales.kwt")}});
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("stock/shared.kwl");
  painter.list().Focus();

  painter.Command(ID_MOST_RECENT_OBJECT);

  EXPECT_THAT(painter.list().Selection(), ElementsAre("w_orders"));
  EXPECT_THAT(painter.list().Rows(), ElementsAre("m_orders", "w_invoice", "w_orders"));
}

TEST_F(ToolCommandsTest, MostRecentObjectShowsWhatWasOpenedLast) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"w_invoice"});
  painter.list().DoubleClick("w_invoice");
  painter.list().DoubleClick("m_orders");
  painter.tree().Select("stock/shared.kwl");
  painter.list().Focus();

  painter.Command(ID_MOST_RECENT_OBJECT);

  EXPECT_THAT(painter.list().Selection(), ElementsAre("m_orders"));
}

TEST_F(ToolCommandsTest, MostRecentObjectRevealsTheEntryInTheTree) {
  SetRecentObjects("c", {{"c", Recent("orders.kwl", "w_invoice", "window", "sales.kwt")}});
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("stock");
  painter.tree().Focus();

  painter.Command(ID_MOST_RECENT_OBJECT);

  EXPECT_THAT(painter.tree().Selection(), ElementsAre("w_invoice"));
}

TEST_F(ToolCommandsTest, MostRecentObjectDoesNothingWithoutAWholeLocation) {
  const std::string noTarget = Recent("orders.kwl", "w_orders", "window", "");
  const std::map<std::string, std::string> lists[] = {
      {{"MRUList", ""}},
      {{"MRUList", "x"}},
      {{"MRUList", "a"}, {"a", noTarget}},
      {{"MRUList", "a"}, {"a", "not a location"}},
  };
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("stock/shared.kwl");
  painter.list().Focus();
  for (const auto& list : lists) {
    const auto order = list.at("MRUList");
    auto values = list;
    values.erase("MRUList");
    SetRecentObjects(order, values);
    painter.Command(ID_MOST_RECENT_OBJECT);
    EXPECT_THAT(painter.list().Rows(), ElementsAre("f_total", "p_remote")) << order;
  }
}

class ToolCommandsWithSourceControl : public EnvironmentTest {
 protected:
  ToolCommandsWithSourceControl() {
    MakeLibrary("orders.kwl", {{"w_orders.srw", "global type w_orders from window\r\nend type\r\n"}});
    scc_.Connect(MakeWorkspace("shop.kww", {MakeTarget("sales.kwt", {"orders.kwl"})}));
  }

  SourceControlRig scc_;
};

TEST_F(ToolCommandsWithSourceControl, HandOverToTheProvidersOwnTools) {
  host::ProviderOptions options;
  options.commandsWithOptions = {SccCommand::Options};
  host::SetProviderOptions(options);
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("sales/orders.kwl");
  FinishRefresh();
  host::TakeProviderJournal();

  painter.Command(ID_RUN_SCC_TOOL);
  painter.Command(ID_SCC_ADVANCED_OPTIONS);

  const auto calls = host::TakeProviderJournal();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].function, "SccRunScc");
  EXPECT_THAT(calls[0].files, IsEmpty());
  EXPECT_EQ(calls[1].function, "SccGetCommandOptions");
  EXPECT_EQ(calls[1].flags, static_cast<LONG>(SccCommand::Options));
}

}  // namespace
