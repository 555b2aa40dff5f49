/*
 * Keeps the registered benchmarks in one list sorted by name and reduces repeated timings to
 * medians, on which the ratio and growth figures are built.
 */
#include "bench/benchmark.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

// Runs during static initialization. The list head is a constant-initialized null, so benchmarks
// of different files may register in any order.
Benchmark::Benchmark(std::string_view name, Figure figure, Heaps heaps)
    : name_(name), figure_(figure), heaps_(heaps) {
  // Walks the links rather than the nodes, so inserting at the head needs no case of its own.
  Benchmark** link = &first_;
  while (*link && (*link)->name_ < name) link = &(*link)->next_;
  next_ = std::exchange(*link, this);
}

double Median(const TimedRun& run, int runs) {
  std::vector<double> results(runs);
  std::ranges::generate(results, run);
  std::ranges::sort(results);
  // With an even number of runs this is the upper of the two middle values; `runs` must be at
  // least 1.
  return results[results.size() / 2];
}

// The median is taken of the quotients of the single runs, not of the two times separately.
double Ratio(const TimedRun& measured, const TimedRun& reference, int runs) {
  const auto quotient = [&] {
    const double referenceSeconds = reference();
    return measured() / referenceSeconds;
  };
  return Median(quotient, runs);
}

std::vector<double> Ratios(const TimedRun& measured, const std::vector<TimedRun>& references, int runs) {
  std::vector<std::vector<double>> quotients(references.size());
  for (int run = 0; run < runs; ++run) {
    std::vector<double> referenceSeconds;
    for (const TimedRun& reference : references) referenceSeconds.push_back(reference());
    const double seconds = measured();
    for (std::size_t index = 0; index < references.size(); ++index)
      quotients[index].push_back(seconds / referenceSeconds[index]);
  }
  std::vector<double> medians;
  for (std::vector<double>& figures : quotients) {
    std::ranges::sort(figures);
    medians.push_back(figures[figures.size() / 2]);
  }
  return medians;
}

namespace {

std::vector<std::pair<std::string, double>> figuresBeside;

}  // namespace

void Beside(std::string_view suffix, double figure) { figuresBeside.emplace_back(suffix, figure); }

std::vector<std::pair<std::string, double>> TakeFiguresBeside() { return std::exchange(figuresBeside, {}); }

// For example, 0.2 s for 200 and 4 s for 2,000 give 0.002 / 0.001 = 2; linear work gives 1.
double Growth(int smallSize, int largeSize, const std::function<double(int size)>& run, int runs) {
  return Ratio([&] { return run(largeSize) / largeSize; }, [&] { return run(smallSize) / smallSize; }, runs);
}

void Verify(bool condition, const char* what) {
  if (!condition) throw std::runtime_error(what);
}
