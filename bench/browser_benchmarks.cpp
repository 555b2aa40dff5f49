// How the times of the painter's browsers grow from 3,000 items to 30,000, through KWLIB90.dll: a folder on
// disk with that many files, and a library with that many objects. Each figure is the larger of the two
// growths; both are printed on stderr.

#include <algorithm>
#include <cstdio>

#include "bench/through_dll.h"

namespace {

constexpr int kFew = 3'000;
constexpr int kMany = 30'000;
constexpr int kRuns = 3;

using Kind = DllBrowser::Kind;

/// The seconds that one run took for a folder or library of that many items.
using Run = double (*)(const support::Sandbox& sandbox, const std::string& path, int items);

double FillList(const support::Sandbox& sandbox, const std::string& path, int items) {
  const DllBrowser list(sandbox, Kind::DetailList, path);
  const double seconds = list.Show();
  Verify(list.ShownCount() == items, "every item has a row");
  return seconds;
}

double SelectInList(const support::Sandbox& sandbox, const std::string& path, int items) {
  const DllBrowser list(sandbox, Kind::DetailList, path);
  list.Show();
  return SecondsOf([&] {
    Check(list.get()->SelectAll());
    Verify(list.SelectedCount() == items, "every row is selected");
  });
}

double RefreshList(const support::Sandbox& sandbox, const std::string& path, int items) {
  const DllBrowser list(sandbox, Kind::DetailList, path);
  list.Show();
  Check(list.get()->SelectAll());
  const double seconds = SecondsOf([&] { Check(list.get()->Refresh()); });
  Verify(list.SelectedCount() == items, "every row is selected again");
  return seconds;
}

double RefreshTree(const support::Sandbox& sandbox, const std::string& path, int items) {
  const DllBrowser tree(sandbox, Kind::Tree, path);
  tree.Show();
  const double seconds = SecondsOf([&] { Check(tree.get()->Refresh()); });
  Verify(tree.ShownCount() == items + 1, "every item has a node again");
  return seconds;
}

/// The larger growth of the run on a folder of files and on a library.
template <Run run>
double FolderAndLibraryGrowth() {
  const support::Sandbox sandbox;
  const std::string folders[] = {FolderOfFiles(kFew), FolderOfFiles(kMany)};
  const std::string libraries[] = {MakeLargeLibrary(sandbox, kFew, "few.kwl"),
                                   MakeLargeLibrary(sandbox, kMany, "many.kwl")};
  const auto growthIn = [&](const std::string(&paths)[2]) {
    return Growth(
        kFew, kMany, [&](int items) { return run(sandbox, paths[items == kMany], items); }, kRuns);
  };
  const double folder = growthIn(folders);
  const double library = growthIn(libraries);
  std::fprintf(stderr, "  growth in a folder %.3f, in a library %.3f\n", folder, library);
  return std::max(folder, library);
}

const Benchmark kListFill("list-fill-growth", FolderAndLibraryGrowth<FillList>);
const Benchmark kListSelect("list-select-growth", FolderAndLibraryGrowth<SelectInList>);
const Benchmark kListRefresh("list-refresh-growth", FolderAndLibraryGrowth<RefreshList>);
const Benchmark kTreeRefresh("tree-refresh-growth", FolderAndLibraryGrowth<RefreshTree>);

}  // namespace
