// Expanding the functions of an object in the object browser, as a tree's node asks for its children and
// their labels.

#include "base/item_properties.h"
#include "base/services.h"
#include "bench/benchmark.h"
#include "items/members/object_browser.h"
#include "tests/support/sandbox.h"
#include "tests/support/test_data.h"

namespace {

constexpr int kFew = 200;
constexpr int kMany = 2'000;

/// A window with that many functions, each with arguments and a throws clause.
std::string WindowSource(int functions) {
  std::string source = "global type w_large from window\nend type\nglobal w_large w_large\n\n";
  for (int index = 0; index < functions; ++index)
    source += Format(
        "public function long of_f%05d (integer ai_a, ref string as_b[], long al_c[1 to 3]) "
        "throws ex_one, ex_two;return 0\nend function\n\n",
        index);
  return source;
}

double ExpandFunctions(int functions) {
  const support::Sandbox sandbox;
  const std::string library = support::MakeLibrary(
      "large.kwl", {{"w_large.srw", WindowSource(functions)}, {"w_large.win", "compiled"}});
  const std::string target = support::TestPath("app.kwt");
  support::OpenTarget({library});
  IUB_ServiceContainer* services = sandbox.environment().services;
  const Location category = Location(kLibraryService, library)
                                .Set(part::kObject, "w_large")
                                .Set(part::kType, "Window")
                                .Set(part::kTarget, target)
                                .Set(part::kBrowse, "f");
  std::size_t shown = 0;
  const double seconds = SecondsOf([&] {
    for (const ItemPtr& member : ChildrenOf(UB_CreateClassItem(services, category).get()))
      for (const ItemPtr& text : ChildrenOf(member.get())) shown += LabelOf(text.get()).size() > 0;
  });
  Verify(shown >= static_cast<std::size_t>(functions), "every function is listed");
  return seconds;
}

const Benchmark kMembersGrowth("members-growth", [] { return Growth(kFew, kMany, ExpandFunctions); });

}  // namespace
