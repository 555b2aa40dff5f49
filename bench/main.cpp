// usage: bench [NAME]. Prints "<name> <number>" for every figure whose name starts with NAME.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>

#include <cstdio>

#include "bench/benchmark.h"

namespace {

/// Runs the benchmark as a test, so that it can use the tests' fixtures and their checks.
class BenchmarkRun : public testing::Test {
 public:
  explicit BenchmarkRun(const Benchmark& benchmark) : benchmark_(benchmark) {}

  void TestBody() override {
    const double figure = benchmark_.Measure();
    if (HasFailure()) return;
    std::printf("%s %.3f\n", std::string(benchmark_.name()).c_str(), figure);
    std::fflush(stdout);
  }

 private:
  const Benchmark& benchmark_;
};

class FailurePrinter : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& test) override { name_ = test.name(); }

  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (result.failed()) std::fprintf(stderr, "%s failed: %s\n", name_, result.message());
  }

  const char* name_ = "";
};

}  // namespace

int main(int argc, char** argv) {
  const std::string wanted = argc > 1 ? argv[1] : "";
  _setmode(_fileno(stdout), _O_BINARY);
  testing::InitGoogleTest();

  bool isKnown = false;
  for (const Benchmark* benchmark = Benchmark::First(); benchmark; benchmark = benchmark->next()) {
    if (!benchmark->name().starts_with(wanted)) continue;
    isKnown = true;
    testing::RegisterTest("Benchmarks", std::string(benchmark->name()).c_str(), nullptr, nullptr, __FILE__,
                          __LINE__, [benchmark] { return new BenchmarkRun(*benchmark); });
  }
  if (!isKnown) {
    std::fprintf(stderr, "No figure is named %s.\n", wanted.c_str());
    return 2;
  }

  auto& listeners = testing::UnitTest::GetInstance()->listeners();
  delete listeners.Release(listeners.default_result_printer());
  listeners.Append(new FailurePrinter);
  return RUN_ALL_TESTS();
}
