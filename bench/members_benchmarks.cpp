// Expanding the functions of an object in the object browser, as a tree's node asks for its children and
// their labels.

#include "api/item_creators.h"
#include "base/location.h"
#include "base/text.h"
#include "bench/benchmark.h"
#include "bench/through_dll.h"
#include "tests/support/sandbox.h"
#include "tests/support/test_data.h"

namespace {

// The sizes are ten times apart, so work in proportion to the functions takes about ten times as
// long at the larger one.
constexpr int kFew = 200;
constexpr int kMany = 2'000;

/// A window with that many functions, each with arguments and a throws clause.
std::string WindowSource(const std::string& name, int functions) {
  std::string source = Format("global type %s from window\nend type\nglobal %s %s\n\n", name, name, name);
  // The padded number keeps every name equally long, from of_f00000 to of_f01999, so the source
  // grows evenly with the count.
  for (int index = 0; index < functions; ++index)
    source += Format(
        "public function long of_f%05d (integer ai_a, ref string as_b[], long al_c[1 to 3]) "
        "throws ex_one, ex_two;return 0\nend function\n\n",
        index);
  return source;
}

double ExpandFunctions(int functions) {
  const support::Sandbox sandbox;
  // The small window stands in the same library, so that it can be expanded before the clock
  // starts without touching the large one.
  const std::string library =
      support::MakeLibrary("large.kwl", {{"w_large.srw", WindowSource("w_large", functions)},
                                         {"w_large.win", "compiled"},
                                         {"w_small.srw", WindowSource("w_small", 1)},
                                         {"w_small.win", "compiled"}});
  const std::string target = support::TestPath("app.kwt");
  support::OpenTarget({library});
  UB_InterfacePtr<IUB_Provider> provider;
  Check(DLL_EXPORT(KL_CreateLibraryProvider)(sandbox.environment().services, IUB_Provider::kIid,
                                             provider.putVoid()));
  const auto expand = [&](const char* object) {
    // The location is composed anew for each call, so composing it is part of the timed work.
    const Location location = Location(kLibraryService, library)
                                  .Set(part::kObject, object)
                                  .Set(part::kType, "Window")
                                  .Set(part::kTarget, target)
                                  .Set(part::kBrowse, "f");
    ItemPtr category;
    Check(provider->CreateItem(UB_MakeString(location.Url()).get(), category.put()));
    std::size_t shown = 0;
    // Walks two levels, the members and then their children, and asks each child for its label, as
    // only labels that are not empty are counted.
    for (const ItemPtr& member : ChildrenOf(category.get()))
      for (const ItemPtr& text : ChildrenOf(member.get())) shown += LabelOf(text.get()).size() > 0;
    return shown;
  };
  // The first expansion of the application starts its run time, whatever the object.
  Verify(expand("w_small") >= 1, "the small window's function is listed");
  // Declared outside the timed lambda, so that the count outlives it and can be checked once the
  // clock has stopped.
  std::size_t shown = 0;
  const double seconds = SecondsOf([&] { shown = expand("w_large"); });
  // A lower bound, since a member may have more than one child: 200 functions must give 200 labels
  // or more.
  Verify(shown >= static_cast<std::size_t>(functions), "every function is listed");
  return seconds;
}

const Benchmark kMembersGrowth("members-growth", [] { return Growth(kFew, kMany, ExpandFunctions); });

}  // namespace
