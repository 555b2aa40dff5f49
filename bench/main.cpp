// usage: bench [NAME]. Prints "<name> <number>" for every figure whose name starts with NAME, with the
// figures that it gives beside as "<name>/<suffix> <number>", and "<name>/plain-heap <number>" for those of
// them that are measured on the plain heap as well.
//        bench --plain-heap NAME: measures that figure alone, on the plain heap, which the environment must
//        have chosen.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>

#include <cstdio>
#include <string_view>

#include "bench/benchmark.h"
#include "host/vizi90/controls.h"
#include "tests/support/plain_heap.h"

namespace {

constexpr std::string_view kOnPlainHeap = "--plain-heap";
constexpr std::string_view kPlainSuffix = "/plain-heap";

/// Runs the benchmark as a test, so that it can use the tests' fixtures and their checks; or has it run in a
/// process of this program whose heap is plain, which prints the figure.
class BenchmarkRun : public testing::Test {
 public:
  BenchmarkRun(const Benchmark& benchmark, bool isElsewhere)
      : benchmark_(benchmark), isElsewhere_(isElsewhere) {}

  void TestBody() override {
    if (isElsewhere_) return RunOnPlainHeap();
    const double figure = benchmark_.Measure();
    const auto beside = TakeFiguresBeside();
    if (HasFailure()) return;
    const std::string heap(host::host_IsHeapPlain() ? kPlainSuffix : "");
    const std::string name(benchmark_.name());
    std::printf("%s%s %.3f\n", name.c_str(), heap.c_str(), figure);
    for (const auto& [suffix, second] : beside)
      std::printf("%s/%s%s %.3f\n", name.c_str(), suffix.c_str(), heap.c_str(), second);
    std::fflush(stdout);
  }

 private:
  void RunOnPlainHeap() {
    const std::string arguments = std::string(kOnPlainHeap) + ' ' + std::string(benchmark_.name());
    EXPECT_EQ(support::RunOnPlainHeap(arguments), 0u) << "on the plain heap";
  }

  const Benchmark& benchmark_;
  bool isElsewhere_;
};

class FailurePrinter : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& test) override { name_ = test.name(); }

  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (result.failed()) std::fprintf(stderr, "%s failed: %s\n", name_, result.message());
  }

  const char* name_ = "";
};

void Register(const Benchmark& benchmark, bool isPlain, bool isElsewhere) {
  const std::string name = std::string(benchmark.name()) + std::string(isPlain ? kPlainSuffix : "");
  testing::RegisterTest("Benchmarks", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                        [&benchmark, isElsewhere] { return new BenchmarkRun(benchmark, isElsewhere); });
}

}  // namespace

int main(int argc, char** argv) {
  const bool isPlain = host::host_IsHeapPlain();
  const bool isOnPlainHeap = argc > 2 && argv[1] == kOnPlainHeap;
  const std::string wanted = isOnPlainHeap ? argv[2] : argc > 1 ? argv[1] : "";
  if (isOnPlainHeap != isPlain) {
    std::fprintf(stderr, "The heap is %s, with %s%s.\n", isPlain ? "plain" : "guarded",
                 host::kHeapModeSetting, isPlain ? " set" : " not honoured");
    return 2;
  }
  _setmode(_fileno(stdout), _O_BINARY);
  testing::InitGoogleTest();

  bool isKnown = false;
  for (const Benchmark* benchmark = Benchmark::First(); benchmark; benchmark = benchmark->next()) {
    if (isPlain ? benchmark->name() != wanted : !benchmark->name().starts_with(wanted)) continue;
    const bool isBoth = benchmark->heaps() == Benchmark::Heaps::GuardedAndPlain;
    if (isPlain && !isBoth) continue;
    isKnown = true;
    Register(*benchmark, isPlain, false);
    if (isBoth && !isPlain) Register(*benchmark, true, true);
  }
  if (!isKnown) {
    std::fprintf(stderr, "No figure is named %s%s.\n", wanted.c_str(), isPlain ? " on the plain heap" : "");
    return 2;
  }

  auto& listeners = testing::UnitTest::GetInstance()->listeners();
  delete listeners.Release(listeners.default_result_printer());
  listeners.Append(new FailurePrinter);
  return RUN_ALL_TESTS();
}
