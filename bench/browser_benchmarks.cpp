// How the browsers' times grow from 3,000 items to 30,000.

#include "bench/benchmark.h"
#include "tests/framework/browser_site.h"
#include "tests/support/sandbox.h"

namespace {

constexpr int kFew = 3'000;
constexpr int kMany = 30'000;
constexpr int kRuns = 3;

/// In no order, as a disk gives them.
std::string FileName(int index) { return Format("file%08x.txt", static_cast<unsigned>(index) * 2654435761u); }

/// A browser and a drive with that many files for it to show.
class Scene {
 public:
  Scene(BrowserKind kind, int files) : site(kind) {
    for (int index = 0; index < files; ++index)
      drive->AddFile(FileName(index)).properties["Size"] = "100 bytes";
  }

  void ShowDrive() const { Verify(site.SetRoot(*drive) == S_OK, "the drive is shown"); }
  int SelectedCount() const { return static_cast<int>(site.SelectedItems().size()); }

  support::Sandbox sandbox;
  std::shared_ptr<Thing> drive = Thing::Drive();
  BrowserSite site;
};

double FillList(int files) {
  const Scene scene(BrowserKind::DetailList, files);
  const double seconds = SecondsOf([&] { scene.ShowDrive(); });
  Verify(ListView_GetItemCount(scene.site.control()) == files, "every file has a row");
  return seconds;
}

double SelectInList(int files) {
  const Scene scene(BrowserKind::DetailList, files);
  scene.ShowDrive();
  return SecondsOf([&] {
    scene.site.browser()->SelectAll();
    Verify(scene.SelectedCount() == files, "every row is selected");
  });
}

double RefreshList(int files) {
  const Scene scene(BrowserKind::DetailList, files);
  scene.ShowDrive();
  scene.site.browser()->SelectAll();
  const double seconds = SecondsOf([&] { scene.site.browser()->Refresh(); });
  Verify(scene.SelectedCount() == files, "every row is selected again");
  return seconds;
}

double RefreshTree(int files) {
  const Scene scene(BrowserKind::Tree, files);
  scene.ShowDrive();
  const double seconds = SecondsOf([&] { scene.site.browser()->Refresh(); });
  Verify(TreeView_GetCount(scene.site.control()) == files + 1u, "every file has a node again");
  return seconds;
}

const Benchmark kListFill("list-fill-growth", [] { return Growth(kFew, kMany, FillList, kRuns); });
const Benchmark kListSelect("list-select-growth", [] { return Growth(kFew, kMany, SelectInList, kRuns); });
const Benchmark kListRefresh("list-refresh-growth", [] { return Growth(kFew, kMany, RefreshList, kRuns); });
const Benchmark kTreeRefresh("tree-refresh-growth", [] { return Growth(kFew, kMany, RefreshTree, kRuns); });

}  // namespace
