#include <gmock/gmock.h>

#include "base/paths.h"
#include "library/launcher/launcher_project.h"
#include "library/launcher/launcher_sources.h"

namespace {

using testing::HasSubstr;
using testing::Not;

const ProjectTags& Tags() {
  static const ProjectTags tags = LoadProjectTags();
  return tags;
}

TEST(LauncherProject, IsReadBackAsItWasWritten) {
  const LauncherProject project{
      .executable = "c:\\apps\\shop.exe",
      .icon = "c:\\apps\\shop.ico",
      .title = "Shop",
      .visualStyle = 1,
      .productVersionText = "1.0 beta",
      .productVersion = "1,0,0,1",
      .fileVersionText = "",
      .fileVersion = "2,0,0,0",
      .objects = {{"w_orders", 'f', "Orders", "Show the orders", "Custom041!", 0},
                  {"d_sales", 'r', "", "", "", 1}},
  };
  const std::string text = WriteLauncherProject(project, Tags());
  EXPECT_EQ(text,
            "EXE:c:\\apps\\shop.exe,c:\\apps\\shop.ico,Shop,1\r\nPVS:1.0 beta\r\nPVN:1,0,0,1\r\nFVS:\r\n"
            "FVN:2,0,0,0\r\nOBJ:w_orders,f,Orders,Show the orders,Custom041!,0\r\nOBJ:d_sales,r,,,,1\r\n");

  const LauncherProject read = ReadLauncherProject(text, Tags());
  EXPECT_EQ(read.executable, project.executable);
  EXPECT_EQ(read.icon, project.icon);
  EXPECT_EQ(read.title, project.title);
  EXPECT_EQ(read.visualStyle, 1);
  EXPECT_EQ(read.productVersionText, project.productVersionText);
  EXPECT_EQ(read.fileVersionText, "");
  EXPECT_EQ(read.fileVersion, project.fileVersion);
  ASSERT_EQ(read.objects.size(), 2u);
  EXPECT_EQ(read.objects[0].picture, "Custom041!");
  EXPECT_EQ(read.objects[1].hide, 1);
}

struct ReadCase {
  std::string text;
  std::optional<std::string> executable, icon, title, productVersion;
  std::size_t objects;
};

TEST(LauncherProject, ReadsOnlyWholeLinesAndFields) {
  const ReadCase cases[] = {
      // Two fields set the name and the icon; the title stays unset.
      {"EXE:shop.exe,shop.ico\r\n", "shop.exe", "shop.ico", std::nullopt, std::nullopt, 0},
      // A last line without its end is not read.
      {"EXE:a.exe,,T,0\r\nPVN:1,2,0,0", "a.exe", "", "T", std::nullopt, 0},
      // An entry that ends in a lone CR ends there.
      {"PVN:1,2,0,0\r", std::nullopt, std::nullopt, std::nullopt, "1,2,0,0", 0},
      {"KWD:x\r\nSMS:y\r\nnothing\r\nMAC:z\r\n", std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0},
      // Fewer than five fields make no object; the hide flag may be missing.
      {"OBJ:w_a,f,T,M\r\nOBJ:w_b,f,T,M,P\r\n", std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1},
      {"", std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0},
      {"\r", std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0},
  };
  for (const auto& [text, executable, icon, title, productVersion, objects] : cases) {
    SCOPED_TRACE(text);
    const LauncherProject read = ReadLauncherProject(text, Tags());
    EXPECT_EQ(read.executable, executable);
    EXPECT_EQ(read.icon, icon);
    EXPECT_EQ(read.title, title);
    EXPECT_EQ(read.productVersion, productVersion);
    EXPECT_EQ(read.objects.size(), objects);
  }
}

TEST(LauncherVersion, HasFourNumbersOfSixteenBits) {
  const std::pair<std::string, std::string> cases[] = {
      {"1,0,0,1", "1,0,0,1"},   {"1,0,0", "1,0,0,0"}, {"01,0,0,1", "1,0,0,1"}, {"1, 0,0,1", "1,0,0,1"},
      {"1,0,0,1,5", "1,0,0,1"}, {"none", "0,0,0,0"},  {"-1", "65535,0,0,0"},   {"70000,1", "4464,1,0,0"},
      {"1,,2", "1,2,0,0"},      {",,3", "3,0,0,0"},
  };
  for (const auto& [text, canonical] : cases) {
    EXPECT_EQ(CanonicalVersion(text), canonical) << text;
    EXPECT_EQ(IsCanonicalVersion(text), text == canonical) << text;
  }
}

TEST(LauncherExecutable, GetsItsExtensionAndAFullPath) {
  char folder[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, folder);
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"shop", JoinPath(folder, "shop.exe")},
      {"shop.EXE", JoinPath(folder, "shop.EXE")},
      {"shop.ex", JoinPath(folder, "shop.ex.exe")},
      {".exe", JoinPath(folder, ".exe.exe")},
      {"c:\\apps\\shop", "c:\\apps\\shop.exe"},
      {"sh*p", std::nullopt},
      {"sh?p.exe", std::nullopt},
      {"a|b", std::nullopt},
      {"c:\\apps\\", "c:\\apps\\.exe"},
      {"", std::nullopt},
      // The longest path that fits, and one character more.
      {"c:\\" + std::string(MAX_PATH - 8, 'a'), "c:\\" + std::string(MAX_PATH - 8, 'a') + ".exe"},
      {"c:\\" + std::string(MAX_PATH - 7, 'a'), std::nullopt},
  };
  for (const auto& [name, path] : cases) EXPECT_EQ(ExecutablePath(name, "exe"), path) << name;
}

TEST(LauncherText, IsEscapedForAStringLiteral) {
  EXPECT_EQ(Launcher_EscapeText("say \"hi\", it's ~ok"), "say ~\"hi~\", it~'s ~~ok");
  EXPECT_EQ(Launcher_EscapeText(""), "");
}

TEST(DoubleByteLauncherText, EscapesOnlyTheTildesThatAreCharacters) {
  ASSERT_EQ(GetACP(), 932u);
  EXPECT_EQ(Launcher_EscapeText("\x81\x7E~\x81\x7E\""), "\x81\x7E~~\x81\x7E~\"");
}

TEST(LauncherPipeline, NamesItsProfilesOnlyWhenBothAreWhole) {
  const std::string longName(256, 'n');
  const std::pair<std::string, std::optional<std::pair<std::string, std::string>>> cases[] = {
      {"PIPELINE(source_connect=Sales,destination_connect=Archive,type=append)", {{"Sales", "Archive"}}},
      {"PIPELINE(source_connect=Sales,type=append)", std::nullopt},
      {"PIPELINE(source_connect=Sales", std::nullopt},
      {"PIPELINE(source_connect=Sales,destination_connect=Archive", std::nullopt},
      {"PIPELINE(source_connect=" + longName + ",destination_connect=Archive,", std::nullopt},
      {"PIPELINE(source_connect=Sales,destination_connect=" + longName + ",", std::nullopt},
      {"pipeline(source_connect=Sales,destination_connect=Archive,", std::nullopt},
  };
  for (const auto& [source, names] : cases) {
    const auto profiles = ParsePipelineProfiles(source);
    ASSERT_EQ(profiles.has_value(), names.has_value()) << source;
    if (names) {
      EXPECT_EQ(profiles->source, names->first);
      EXPECT_EQ(profiles->destination, names->second);
    }
  }
}

LaunchItem Item(std::string name, LaunchKind kind, bool hide = false) {
  return {.name = std::move(name), .kind = kind, .hide = hide};
}

TEST(LauncherSources, NumberTheMenuItemsOfEachGroup) {
  std::vector<LaunchItem> items = {
      Item("w_orders", LaunchKind::Form),    Item("d_hidden", LaunchKind::Report, true),
      Item("d_sales", LaunchKind::Report),   Item("w_stock", LaunchKind::Form),
      Item("f_total", LaunchKind::Function), Item("q_all", LaunchKind::Query)};
  const LauncherSources sources = MakeLauncherSources(items, {.title = "Shop", .executableName = "shop.exe"});

  EXPECT_THAT(sources.menu,
              HasSubstr("type m_form1 from menu within m_objects\r\nend type\r\n"
                        "type m_report1 from menu within m_objects\r\nend type\r\n"
                        "type m_form2 from menu within m_objects\r\nend type\r\n"
                        "type m_report2 from menu within m_objects\r\nend type\r\nend forward\r\n"));
  EXPECT_THAT(sources.menu, HasSubstr("OpenSheet(w_Local,\"w_stock\", w_Frame, 4, Layered!)"));
  // A function opens as a report.
  EXPECT_THAT(sources.menu, HasSubstr("OpenSheetWithParm(w_Local,\"f_total\",\"w_kwstyle_report\""));
  EXPECT_THAT(sources.menu, HasSubstr("this.tag=\"r,f_total\""));
  EXPECT_THAT(sources.menu, Not(HasSubstr("d_hidden")));
  EXPECT_THAT(sources.menu, Not(HasSubstr("q_all")));
  EXPECT_THAT(sources.menu, Not(HasSubstr("m_openform")));
  EXPECT_THAT(sources.frame, HasSubstr("ib_hidepipelines=true\r\n"));
  EXPECT_THAT(sources.frame, Not(HasSubstr("ib_hideforms")));
  EXPECT_THAT(sources.frame, Not(HasSubstr("ib_hidereports")));
  EXPECT_THAT(sources.application, HasSubstr("ExeName=\"shop.exe\"\r\nIniName=\"shop.ini\"\r\n"));

  const LauncherSources onlyHidden =
      MakeLauncherSources({Item("d_hidden", LaunchKind::Report, true)}, {.hidesOpenForm = true});
  EXPECT_THAT(onlyHidden.frame,
              HasSubstr("ib_hideforms=true\r\nib_hidereports=true\r\nib_hidepipelines=true\r\n"));
  EXPECT_THAT(onlyHidden.menu, HasSubstr("m_file.m_openform.visible=false"));
}

TEST(LauncherSources, TakeTheButtonTextsAsTyped) {
  LaunchItem typed = Item("w_orders", LaunchKind::Form);
  typed.text = "  Or\"ders~, ok ";
  typed.microhelp = "Say 'hi'";
  typed.picture = "Custom\"1";
  LaunchItem commented = Item("p_copy", LaunchKind::Pipeline);
  commented.comment = "Copies the rows";
  LaunchItem blank = Item("d_sales", LaunchKind::Report);
  blank.text = "   ";
  blank.comment = "two\r\nlines";
  const LauncherSources sources = MakeLauncherSources(
      {typed, commented, blank}, {.title = "The \"Shop\" ~", .executableName = "sh'op.exe"});

  EXPECT_THAT(
      sources.menu,
      HasSubstr("on m_form1.create\r\nthis.Text=\"Or~\"ders~~, ok\"\r\n"
                "this.MicroHelp=\"Say ~'hi~'\"\r\nthis.tag=\"f,w_orders\"\r\n"
                "this.ToolBarItemName=\"Custom~\"1\"\r\nthis.ToolBarItemText=\"Or~\"ders~~, ok\"\r\n"));
  EXPECT_THAT(
      sources.menu,
      HasSubstr("on m_pipeline1.create\r\nthis.Text=\"p_copy\"\r\nthis.MicroHelp=\"Copies the rows\""));
  EXPECT_THAT(sources.menu, HasSubstr("f_openpipeline(\"p_copy\")"));
  // A text of blanks names the object in the menu, and leaves the button without one.
  EXPECT_THAT(sources.menu, HasSubstr("this.Text=\"d_sales\"\r\nthis.MicroHelp=\"\"\r\n"));
  EXPECT_THAT(sources.menu, HasSubstr("this.ToolBarItemName=\"\"\r\nthis.ToolBarItemText=\"\"\r\n"));
  EXPECT_THAT(sources.frame, HasSubstr("string Title=\"The ~\"Shop~\" ~~\"\r\n"));
  EXPECT_THAT(sources.application, HasSubstr("ExeName=\"sh~'op.exe\"\r\nIniName=\"sh~'op.ini\"\r\n"));
}

}  // namespace
