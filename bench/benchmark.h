#pragma once

// A benchmark is a function that gives one figure. Its file registers it under the figure's name:
//
//   const Benchmark kStoreGrowth("store-growth", [] { return Growth(3'000, 30'000, WriteAndReadBack); });
//
// Every figure is measured on the stand-in's guarded heap, which tests use. A figure that allocates much is
// measured on its plain heap as well, in a process of its own, and printed a second time as
// "<name>/plain-heap".

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Benchmark {
 public:
  using Figure = double (*)();

  enum class Heaps { Guarded, GuardedAndPlain };

  /// Must be of static duration.
  Benchmark(std::string_view name, Figure figure, Heaps heaps = Heaps::Guarded);
  Benchmark(const Benchmark&) = delete;
  Benchmark& operator=(const Benchmark&) = delete;

  /// In the order of their names.
  static const Benchmark* First() { return first_; }
  const Benchmark* next() const { return next_; }

  std::string_view name() const { return name_; }
  Heaps heaps() const { return heaps_; }
  double Measure() const { return figure_(); }

 private:
  static inline Benchmark* first_ = nullptr;

  std::string_view name_;
  Figure figure_;
  Heaps heaps_;
  Benchmark* next_;
};

template <class Body>
double SecondsOf(Body&& body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// One run: prepares what it needs and gives the `SecondsOf` the part that counts.
using TimedRun = std::function<double()>;

inline constexpr int kDefaultRuns = 5;

double Median(const TimedRun& run, int runs = kDefaultRuns);

/// The median of `measured` over `reference`. They take turns, so that a change of load hits both.
double Ratio(const TimedRun& measured, const TimedRun& reference, int runs = kDefaultRuns);

/// The medians of `measured` over each reference, all taking turns in one run.
std::vector<double> Ratios(const TimedRun& measured, const std::vector<TimedRun>& references,
                           int runs = kDefaultRuns);

/// A second figure of the benchmark that is running, printed after its own as "<name>/<suffix>".
void Beside(std::string_view suffix, double figure);
/// What `Beside` was given since the last call.
std::vector<std::pair<std::string, double>> TakeFiguresBeside();

/// The time per element at the large size over that at the small size.
double Growth(int smallSize, int largeSize, const std::function<double(int size)>& run,
              int runs = kDefaultRuns);

/// Fails the benchmark when the work that it times was not really done.
void Verify(bool condition, const char* what);
