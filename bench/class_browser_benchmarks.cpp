// Filling a page of the class browser with the windows of an application, as an inheritance tree.

#include "base/handles.h"
#include "base/module.h"
#include "bench/benchmark.h"
#include "browsers/multi_tree.h"
#include "browsers/object_lists.h"
#include "items/members/object_browser.h"
#include "tests/support/sandbox.h"
#include "tests/support/test_data.h"

namespace {

constexpr int kFew = 500;
constexpr int kMany = 5'000;

/// Window i descends from window i / 4, so that the tree has depth and breadth; the first from "window".
std::vector<support::TestEntry> Windows(int count) {
  std::vector<support::TestEntry> entries = {{"app.sra", "global type app from application\nend type\n"},
                                             {"app.apl", "compiled"}};
  for (int index = 0; index < count; ++index) {
    const std::string name = Format("w_%05d", (index * 7919) % count);
    const std::string ancestor = index == 0 ? "window" : Format("w_%05d", ((index / 4) * 7919) % count);
    entries.push_back({name + ".srw", Format("global type %s from %s\nend type\n", name, ancestor)});
    entries.push_back({name + ".win", "compiled"});
  }
  return entries;
}

double FillWindowPage(int count) {
  const support::Sandbox sandbox;
  IUB_Environment& app = support::OpenTarget({support::MakeLibrary("large.kwl", Windows(count))});
  BrowserRecord record;
  record.environment = &app;
  record.pool = app.pool;
  record.applicationType =
      FindClassType(app.runtime, app.currentApplication->library, "app", kObjectKindApplication);
  BrowseDlgState state;
  state.record = &record;
  MultiTree_RegisterClasses(ModuleInstance());
  const WindowHandle parent(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr,
                                            ModuleInstance(), nullptr));
  const HWND multiTree = CreateWindowExA(0, kMultiTreeClass, "", WS_CHILD, 0, 0, 600, 400, parent.get(),
                                         nullptr, ModuleInstance(), &record);
  const double seconds = SecondsOf([&] { BrowseFillObjectPane(state, multiTree, BrowsePage::Window, true); });
  const HWND left = reinterpret_cast<HWND>(SendMessageA(multiTree, MTM_GETPANE, 1, 0));
  Verify(TreeView_GetCount(left) == static_cast<UINT>(count), "every window has an item");
  Verify(TreeView_GetNextSibling(left, TreeView_GetRoot(left)) == nullptr, "the windows form one tree");
  return seconds;
}

const Benchmark kBrowserListGrowth("browser-list-growth",
                                   [] { return Growth(kFew, kMany, FillWindowPage, 3); });

}  // namespace
