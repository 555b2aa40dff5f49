// The painter's Search over every window of a library, as the user runs it from the list: its dialog
// answered, the results written to the output window and listed in their own dialog.

#include <windows.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

#include "api/command_ids.h"
#include "base/handles.h"
#include "base/host_string.h"
#include "base/library_file.h"
#include "base/services.h"
#include "base/text.h"
#include "bench/benchmark.h"
#include "platform/output_window.h"
#include "platform/vm_memory.h"
#include "platform/vm_objects.h"
#include "platform/vm_runtime.h"
#include "resources/painter/library_command_ids.h"
#include "tests/support/painter_driver.h"
#include "tests/support/sandbox.h"
#include "tests/support/test_data.h"
#include "tests/support/user.h"

namespace {

using namespace support;

constexpr int kSearchedEntries = 10'000;
constexpr char kWanted[] = "needle";

/// About 10 KB of script, with one match near its end.
std::string Source(int number) {
  std::string source = Format("global type w_%d from window\r\nend type\r\n\r\nevent open;", number);
  while (source.size() < 10'000) source += "  if ll_row > 0 then Send(Handle(this), 256, 9, 0)\r\n";
  return source + "  ls_text = \"Needle\"\r\nend event\r\n";
}

/// A workspace whose target has the library "a.kwl" of so many windows, written once: a library written just
/// before each turn left its writing to compete with the reads of the turn.
struct SearchedLibrary {
  SearchedLibrary() {
    std::vector<TestEntry> entries;
    for (int i = 0; i < kSearchedEntries; ++i) {
      entries.push_back({Format("w_%d.win", i), "x"});
      entries.push_back({Format("w_%d.srw", i), Source(i)});
    }
    library = MakeLibrary("a.kwl", entries);
    OpenWorkspace(MakeWorkspace("w.kww", {MakeTarget("t.kwt", {"a.kwl"})}));
  }

  Sandbox sandbox;
  std::string library;
};

using Clock = std::chrono::steady_clock;

/// When the first dialog of the thread is activated after its construction: it has answered WM_INITDIALOG
/// and shows what it made. A hook on the creation and activation of windows, which the messages in between
/// do not pass through.
class DialogShown {
 public:
  DialogShown() : hook_(SetWindowsHookExA(WH_CBT, OnEvent, nullptr, GetCurrentThreadId())) {
    Verify(hook_.get(), "the dialog is watched");
    shown_.reset();
  }

  Clock::time_point time() const {
    Verify(shown_.has_value(), "the dialog is shown");
    return *shown_;
  }

 private:
  static LRESULT CALLBACK OnEvent(int code, WPARAM wParam, LPARAM lParam) {
    std::array<char, sizeof kDialogClass> name{};
    if (code == HCBT_ACTIVATE && !shown_ &&
        GetClassNameA(reinterpret_cast<HWND>(wParam), name.data(), int(name.size())) &&
        std::string_view(name.data()) == kDialogClass)
      shown_ = Clock::now();
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static constexpr char kDialogClass[] = "#32770";
  static inline std::optional<Clock::time_point> shown_;
  UniqueHandle<HHOOK, UnhookWindowsHookEx> hook_;
};

/// The time from the command to its dialog shown and from the dialog's OK to the end, without the script
/// that answers the dialog, which waits for a timer.
double PainterSearch() {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("t/a.kwl");
  painter.Command(ID_SELECT_ALL);
  Clock::time_point confirmed;
  ExpectDialog([&](DialogDriver& dialog) {
    dialog.SetText(IDC_SEARCH_TEXT, kWanted);
    confirmed = Clock::now();
    dialog.Click(IDOK);
  });
  const DialogShown dialogShown;
  const Clock::time_point start = Clock::now();
  painter.Command(ID_SEARCH);
  const Clock::time_point end = Clock::now();
  const double seconds =
      std::chrono::duration<double>((dialogShown.time() - start) + (end - confirmed)).count();
  const std::string found = Format("%d Matches Found On \"%s\":", kSearchedEntries, kWanted);
  const auto lines = OutputLines("Search");
  Verify(std::ranges::any_of(lines, [&](const std::string& line) { return line.find(found) != line.npos; }),
         "every entry matches once");
  Verify(lines.size() > kSearchedEntries, "each match is written to the output window");
  return seconds;
}

double NaiveScan(const SearchedLibrary& searched) {
  int found = 0;
  const double seconds = SecondsOf([&] {
    const LibraryFile library(searched.sandbox.environment().pool, searched.library);
    for (int i = 0; i < kSearchedEntries; ++i) {
      const std::string source = ToLower(library.Read(Format("w_%d.srw", i)).value());
      const std::string_view wanted = kWanted;
      found += std::search(source.begin(), source.end(), wanted.begin(), wanted.end()) != source.end();
    }
  });
  Verify(found == kSearchedEntries, "every entry is found");
  return seconds;
}

/// The name of a section's object as its header line gives it: "open" for "event open;".
std::string_view SectionName(std::string_view header) {
  const std::size_t blank = header.find(' ');
  const std::size_t start = blank == header.npos ? 0 : blank + 1;
  return header.substr(start, header.find_first_of(";( \r\n", start) - start);
}

/// The least that the search must do, through the same stand-in: each source read, folded and searched; a
/// source that holds the text split into the environment's sections; and for each match one location
/// composed from a set of parts kept for the run, and one linked line in the output window.
double Floor(const SearchedLibrary& searched) {
  IUB_Environment& environment = TargetEnvironment("t.kwt");
  const auto window = GetService<IUB_OutputWindow>(environment.services);
  UB_InterfacePtr<IUB_OutputPane> pane;
  Verify(window && SUCCEEDED(window->GetPane(UB_MakeString(kDefaultOutputPane).get(), 0, pane.put())),
         "the output window has its pane");
  const auto set = [](IUB_PropertySet& parts, std::string_view name, std::string_view value) {
    Verify(SUCCEEDED(parts.Set(UB_MakeString(name).get(), UB_MakeString(value).get())), "a part is set");
  };
  int found = 0;
  const double seconds = SecondsOf([&] {
    UB_InterfacePtr<IUB_PropertySet> parts;
    Verify(SUCCEEDED(vm_PropertySetCreate(parts.put())), "a set of parts is made");
    set(*parts, "action", "open");
    set(*parts, "path", searched.library);
    set(*parts, "service", "Window");
    const StringPtr category = UB_MakeString("Search");
    pane->BeginSection(category.get(), nullptr);
    const LibraryFile library(environment.pool, searched.library);
    const std::string_view wanted = kWanted;
    std::string source;
    std::string folded;
    for (int i = 0; i < kSearchedEntries; ++i) {
      const std::string name = Format("w_%d", i);
      if (!library.ReadInto(name + ".srw", source)) continue;
      folded.resize(source.size());
      ToLowerIn(folded, source);
      const auto match = std::search(folded.begin(), folded.end(), wanted.begin(), wanted.end());
      if (match == folded.end()) continue;
      const std::size_t at = match - folded.begin();

      SourceSectionInfo* infos = nullptr;
      UINT count = 0;
      char** starts =
          SplitSourceSections(environment.runtime, source.data(), UINT(source.size() + 1), &infos, &count);
      std::size_t start = 0;
      for (UINT section = 0; section < count && std::size_t(starts[section] - source.data()) <= at; ++section)
        start = starts[section] - source.data();
      vm_PoolFree(environment.pool, starts);
      vm_PoolFree(environment.pool, infos);

      const std::size_t lineStart = source.rfind('\n', at) + 1;
      const std::string_view line(source.data() + lineStart, source.find('\r', at) - lineStart);
      set(*parts, "entry", name);
      set(*parts, "event", SectionName(std::string_view(source).substr(start)));
      set(*parts, "line", std::to_string(std::count(source.begin() + start, source.begin() + at, '\n') + 1));
      StringPtr url;
      Verify(SUCCEEDED(vm_UrlCompose(parts.get(), url.put())), "a location is composed");
      pane->AddLinkedLine(UB_MakeString(name + ": " + std::string(line)).get(), url.get(), &environment);
      ++found;
    }
    pane->EndSection();
  });
  Verify(found == kSearchedEntries, "every entry is found");
  return seconds;
}

const Benchmark kSearchVsFloor(
    "search-vs-floor",
    [] {
      const SearchedLibrary searched;
      return Ratio(PainterSearch, [&] { return Floor(searched); });
    },
    Benchmark::Heaps::GuardedAndPlain);
const Benchmark kSearchVsScan(
    "search-vs-scan",
    [] {
      const SearchedLibrary searched;
      return Ratio(PainterSearch, [&] { return NaiveScan(searched); });
    },
    Benchmark::Heaps::GuardedAndPlain);

}  // namespace
