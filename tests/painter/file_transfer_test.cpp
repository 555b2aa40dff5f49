#include "tests/painter/painter_test.h"

#include "base/files.h"
#include "base/text.h"

namespace {

using testing::ElementsAre;
using FileTransferTest = PainterTest;

/// The same folder under its short name, which only the file system knows to be the same.
std::string ShortPath(const std::string& name) {
  std::string path(MAX_PATH, '\0');
  path.resize(GetShortPathNameA(TestPath(name).c_str(), path.data(), MAX_PATH));
  return path;
}

TEST_F(FileTransferTest, AFileOverTheFolderThatHoldsItOffersNothingAndStaysWithoutAQuestion) {
  MakeFile("a long folder\\notes.txt", "n");
  const std::string spelledOtherwise = ShortPath("a long folder") + "\\notes.txt";
  ASSERT_NE(lstrcmpiA(spelledOtherwise.c_str(), TestPath("a long folder\\notes.txt").c_str()), 0);
  PainterDriver painter;

  for (const DWORD keys : {DWORD(MK_LBUTTON), DWORD(MK_LBUTTON | MK_SHIFT)}) {
    const POINT folder = painter.list().PointOn("a long folder");
    EXPECT_EQ(OfferFiles(painter.list().control(), {spelledOtherwise}, folder, keys), DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(DropFiles(painter.list().control(), {spelledOtherwise}, folder, keys), DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(FileText("a long folder\\notes.txt"), "n");
  }
  MakeFile("elsewhere.txt", "e");
  EXPECT_EQ(OfferFiles(painter.list().control(), {spelledOtherwise, TestPath("elsewhere.txt")},
                       painter.list().PointOn("a long folder")),
            DWORD(DROPEFFECT_COPY));
}

TEST_F(FileTransferTest, ACopyOverAFileKeepsTheSourceAndWhatLiesBesideTheTarget) {
  MakeFile("notes.txt", "new");
  MakeFile("place\\notes.txt", "old");
  MakeFile("place\\notes.txt.new", "the user's own");
  PainterDriver painter;

  ExpectMessage("notes.txt already exists. Do you want to overwrite it?", IDYES);
  EXPECT_EQ(DropFiles(painter.list().control(), {TestPath("notes.txt")}, painter.list().PointOn("place")),
            DWORD(DROPEFFECT_COPY));

  EXPECT_EQ(FileText("place\\notes.txt"), "new");
  EXPECT_EQ(FileText("notes.txt"), "new");
  EXPECT_THAT(FileNames("place"), ElementsAre("notes.txt", "notes.txt.new"));
  EXPECT_EQ(FileText("place\\notes.txt.new"), "the user's own");
}

TEST_F(FileTransferTest, AMoveOfTwoFilesWithOneDeclinedReportsNoMoveAndLeavesTheDeclinedOne) {
  MakeFile("a.txt", "new a");
  MakeFile("b.txt", "new b");
  MakeFile("place\\a.txt", "old a");
  PainterDriver painter;

  ExpectMessage("a.txt already exists. Do you want to overwrite it?", IDNO);
  EXPECT_EQ(DropFiles(painter.list().control(), {TestPath("a.txt"), TestPath("b.txt")},
                      painter.list().PointOn("place"), MK_LBUTTON | MK_SHIFT),
            DWORD(DROPEFFECT_NONE));

  EXPECT_EQ(FileText("a.txt"), "new a");
  EXPECT_EQ(FileText("place\\a.txt"), "old a");
  EXPECT_EQ(FileText("place\\b.txt"), "new b");
  EXPECT_FALSE(FileText("b.txt"));
}

TEST_F(FileTransferTest, AfterADropTheListShowsTheFolderWithTheDroppedFileSelected) {
  MakeFile("notes.txt", "n");
  MakeFile("place\\older.txt", "o");
  PainterDriver painter;

  for (const bool ontoTree : {false, true}) {
    SCOPED_TRACE(ontoTree ? "onto the tree" : "onto the list");
    const PaneDriver pane = ontoTree ? painter.tree() : painter.list();
    const std::string name = ontoTree ? "again.txt" : "notes.txt";
    if (ontoTree) MakeFile(name, "a");
    painter.tree().Select("");
    ASSERT_EQ(DropFiles(pane.control(), {TestPath(name)}, pane.PointOn("place")), DWORD(DROPEFFECT_COPY));

    EXPECT_THAT(painter.list().Title(), testing::StartsWith("place"));
    EXPECT_THAT(painter.list().Rows(), testing::Contains("older.txt"));
    EXPECT_THAT(painter.list().Selection(), ElementsAre(name));
    EXPECT_EQ(GetFocus(), painter.list().control());
  }
}

TEST_F(FileTransferTest, AFileDraggedWithTheMouseIsCopiedIntoTheFolderUnderThePointer) {
  MakeFile("notes.txt", "n");
  MakeFolder("place");
  PainterDriver painter;

  DragWithMouse(painter.list().PointOn("notes.txt"), painter.tree().PointOn("place"));

  EXPECT_EQ(FileText("place\\notes.txt"), "n");
  EXPECT_EQ(FileText("notes.txt"), "n");
  EXPECT_THAT(painter.list().Title(), testing::StartsWith("place"));
  EXPECT_THAT(painter.list().Selection(), ElementsAre("notes.txt"));
}

TEST_F(FileTransferTest, ATreeThatWasDroppedOnWithoutEffectStillAnnouncesItsSelection) {
  MakeFile("notes.txt", "n");
  MakeFolder("place");
  MakeFile("other\\inside.txt", "i");
  PainterDriver painter;

  for (const bool onFolder : {true, false}) {
    SCOPED_TRACE(onFolder ? "menu cancelled" : "dropped beside the folders");
    painter.tree().Select("place");
    if (onFolder) ExpectMenu([](PopupMenu&) {});
    const POINT point = onFolder ? painter.tree().PointOn("place") : painter.tree().PointBeside();
    DropFiles(painter.tree().control(), {TestPath("notes.txt")}, point, MK_RBUTTON);
    painter.tree().Select("other");
    EXPECT_THAT(painter.list().Rows(), ElementsAre("inside.txt"));
  }
  EXPECT_EQ(FileText("notes.txt"), "n");
  EXPECT_FALSE(FileText("place\\notes.txt"));
}

}  // namespace

namespace {

/// The files below a folder with their texts, as in "docs\a.txt=a"; folders end in "\".
Texts Tree(const std::string& folder) {
  Texts lines;
  for (const std::string& name : FileNames(folder)) {
    const std::string path = folder.empty() ? name : folder + "\\" + name;
    if (const DWORD attributes = GetFileAttributesA(TestPath(path).c_str());
        attributes & FILE_ATTRIBUTE_DIRECTORY) {
      lines.push_back(path + "\\");
      for (const std::string& line : Tree(path)) lines.push_back(line);
    } else {
      lines.push_back(path + "=" + FileText(path).value_or("?"));
    }
  }
  return lines;
}

void RemoveTree(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(TestPath(folder), ignored);
}

/// The places of the files and folders, whatever their texts.
Texts PathsOf(const Texts& tree) {
  Texts paths;
  for (const std::string& line : tree) paths.push_back(line.substr(0, line.find('=')));
  std::ranges::sort(paths);
  return paths;
}

/// The texts of the files, whatever their places.
Texts ContentsOf(const Texts& tree) {
  Texts contents;
  for (const std::string& line : tree)
    if (const std::size_t equals = line.find('='); equals != std::string::npos)
      contents.push_back(line.substr(equals + 1));
  std::ranges::sort(contents);
  return contents;
}

struct FileStory {
  std::string name;
  /// True when it told of a failure: a drop by its effect, a command by a message that asks nothing.
  std::function<bool(PainterDriver&)> act;
  Texts after;  ///< Of the folder "work", when everything succeeds.
};

// A drop makes some twenty to fifty file calls, and under a fault that goes on each try takes longer: those
// faults are tried at every tenth call, to keep in time.
constexpr auto kLaterModes = {FaultMode::Persistent, FaultMode::CannotTell, FaultMode::LostShare};
constexpr FaultShare kEveryTenthCall{0, 10};

bool SaidSomething() {
  return std::ranges::any_of(TakeMessages(), [](const ShownMessage& message) {
    return message.text.find('?') == std::string::npos;
  });
}

// A drop tells its source that the files arrived exactly when they did, for the source deletes its originals
// after a move that arrived.
TEST_F(FileTransferTest, ADropReportsAFileAsPlacedOnlyWhereItIs) {
  AnswerEveryMessage(IDYES);
  for (const bool isMove : {false, true}) {
    for (const bool replaces : {false, true}) {
      SCOPED_TRACE(Format("%s %s", isMove ? "move" : "copy", replaces ? "over a file" : "to a free name"));
      const auto story = [&](Fault& fault) {
        RemoveTree("work");
        const std::string source = MakeFile("work\\notes.txt", "new");
        MakeFile("work\\place\\" + std::string(replaces ? "notes.txt" : "other.txt"), "old");
        PainterDriver painter;
        painter.list().DoubleClick("work");
        const DWORD effect = fault.During([&] {
          return DropFiles(painter.list().control(), {source}, painter.list().PointOn("place"),
                           isMove ? MK_LBUTTON | MK_SHIFT : MK_LBUTTON);
        });

        const auto placed = FileText("work\\place\\notes.txt");
        const bool isDone = placed == "new" && (!isMove || !PathExists(source));
        // Where the disk cannot tell, a file may have arrived that is not reported, never the other way.
        EXPECT_TRUE(effect == DROPEFFECT_NONE || isDone);
        EXPECT_TRUE(effect != DROPEFFECT_NONE || !isDone || fault.blinds());
        const auto old = replaces ? std::optional<std::string>("old") : std::nullopt;
        EXPECT_THAT(placed, testing::AnyOf(std::optional<std::string>("new"), old));
        EXPECT_TRUE(placed == "new" || FileText(source) == "new");
        Texts names = FileNames("work\\place");
        if (fault.persists())
          std::erase_if(names, [](const std::string& name) { return name.starts_with("~kw"); });
        EXPECT_EQ(names.size(), 1u + (!replaces && placed));
      };
      // Where the disk cannot tell is where a drop could lose a file, so that mode fails every call.
      ForEveryFault(CallKind::File, {FaultMode::OneCall, FaultMode::CannotTell}, story);
      ForEveryFault(CallKind::File, {FaultMode::Persistent, FaultMode::LostShare}, story, kEveryTenthCall);
    }
  }
}

// Every file call fails in turn. Each file is then as it was or as the command makes it, whole, no file is
// gone that the command keeps, and a command that did not finish says so.
TEST_F(FileTransferTest, AFailingFileCallLeavesEveryFileAsItWasOrAsTheCommandMadeIt) {
  const Texts before = {"work\\docs\\",  "work\\docs\\a.txt=a",        "work\\notes.txt=new",
                        "work\\place\\", "work\\place\\notes.txt=old", "work\\place\\notes.txt.new=own"};
  const auto drop = [](DWORD keys) {
    return [keys](PainterDriver& painter) {
      return DropFiles(painter.list().control(), {TestPath("work\\notes.txt"), TestPath("work\\docs")},
                       painter.list().PointOn("place"), keys) == DROPEFFECT_NONE;
    };
  };
  const FileStory stories[] = {
      {"drop of a file and a folder",
       drop(MK_LBUTTON),
       {"work\\docs\\", "work\\docs\\a.txt=a", "work\\notes.txt=new", "work\\place\\", "work\\place\\docs\\",
        "work\\place\\docs\\a.txt=a", "work\\place\\notes.txt=new", "work\\place\\notes.txt.new=own"}},
      {"move of a file and a folder",
       drop(MK_LBUTTON | MK_SHIFT),
       {"work\\place\\", "work\\place\\docs\\", "work\\place\\docs\\a.txt=a", "work\\place\\notes.txt=new",
        "work\\place\\notes.txt.new=own"}},
      {"import of a folder",
       [](PainterDriver& painter) {
         painter.list().Select("place");
         ExpectFolderChooser(TestPath("work\\docs"));
         painter.Command(ID_IMPORT_FOLDER);
         // The shell tells of its own failures; the command has nothing to add.
         return true;
       },
       {"work\\docs\\", "work\\docs\\a.txt=a", "work\\notes.txt=new", "work\\place\\", "work\\place\\docs\\",
        "work\\place\\docs\\a.txt=a", "work\\place\\notes.txt=old", "work\\place\\notes.txt.new=own"}},
      {"delete of a folder",
       [](PainterDriver& painter) {
         painter.list().Select("place");
         painter.Command(ID_DELETE);
         return SaidSomething();
       },
       {"work\\docs\\", "work\\docs\\a.txt=a", "work\\notes.txt=new"}},
  };
  AnswerEveryMessage(IDYES);

  for (const FileStory& story : stories) {
    SCOPED_TRACE(story.name);
    Texts kept, stay;
    std::ranges::set_intersection(ContentsOf(before), ContentsOf(story.after), std::back_inserter(kept));
    std::ranges::set_intersection(PathsOf(before), PathsOf(story.after), std::back_inserter(stay));
    const auto check = [&](Fault& fault) {
      RemoveTree("work");
      MakeFile("work\\docs\\a.txt", "a");
      MakeFile("work\\notes.txt", "new");
      MakeFile("work\\place\\notes.txt", "old");
      MakeFile("work\\place\\notes.txt.new", "own");
      PainterDriver painter;
      painter.list().DoubleClick("work");
      const bool told = fault.During([&] { return story.act(painter); });
      TakeMessages();

      // What nothing could delete any more is an unfinished copy of the new content.
      Texts now = Tree("work");
      if (fault.persists())
        std::erase_if(now, [](const std::string& line) { return line.starts_with("work\\place\\~kw"); });
      for (const std::string& line : now)
        EXPECT_TRUE(std::ranges::count(before, line) || std::ranges::count(story.after, line)) << line;
      EXPECT_TRUE(std::ranges::includes(ContentsOf(now), kept)) << testing::PrintToString(now);
      EXPECT_TRUE(std::ranges::includes(PathsOf(now), stay)) << testing::PrintToString(now);
      EXPECT_TRUE(now == story.after || told) << testing::PrintToString(now);
    };
    ForEveryFault(CallKind::File, {FaultMode::OneCall}, check);
    ForEveryFault(CallKind::File, kLaterModes, check, kEveryTenthCall);
  }
}

}  // namespace
