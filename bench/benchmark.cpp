#include "bench/benchmark.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

Benchmark::Benchmark(std::string_view name, Figure figure, Heaps heaps)
    : name_(name), figure_(figure), heaps_(heaps) {
  Benchmark** link = &first_;
  while (*link && (*link)->name_ < name) link = &(*link)->next_;
  next_ = std::exchange(*link, this);
}

double Median(const TimedRun& run, int runs) {
  std::vector<double> results(runs);
  std::ranges::generate(results, run);
  std::ranges::sort(results);
  return results[results.size() / 2];
}

double Ratio(const TimedRun& measured, const TimedRun& reference, int runs) {
  const auto quotient = [&] {
    const double referenceSeconds = reference();
    return measured() / referenceSeconds;
  };
  return Median(quotient, runs);
}

double Growth(int smallSize, int largeSize, const std::function<double(int size)>& run, int runs) {
  return Ratio([&] { return run(largeSize) / largeSize; }, [&] { return run(smallSize) / smallSize; }, runs);
}

void Verify(bool condition, const char* what) {
  if (!condition) throw std::runtime_error(what);
}
