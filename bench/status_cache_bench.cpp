#include "bench/benchmark.h"
#include "scc/manager.h"
#include "scc/status/stored_statuses.h"
#include "tests/support/sandbox.h"
#include "tests/support/source_control.h"
#include "tests/support/test_data.h"
#include "tests/support/waiting.h"

namespace {

constexpr int kSmall = 10'000;
constexpr int kLarge = 100'000;

/// A connected workspace whose cache knows so many files.
class FilledCache {
 public:
  explicit FilledCache(int size)
      : manager_(CSccManager::Of(scc_.Connect(support::MakeWorkspace("test.kww")).get())) {
    for (int i = 0; i < size; ++i) {
      files_.push_back(support::TestPath(Format("Library%d\\w_Window%d.srw", i / 100, i)));
      manager_->SetRefreshStatus(files_.back().c_str(), kSccControlled, "1.4");
    }
  }

  CSccManager& manager() { return *manager_; }

  /// Asks for every file once, in another order than they were stored in.
  double LookUpAll() {
    constexpr std::size_t kStride = 7919;
    std::vector<std::string> asked;
    for (std::size_t i = 0; i < files_.size(); ++i) asked.push_back(files_[i * kStride % files_.size()]);
    return SecondsOf([&] {
      SccStatus status = 0;
      char version[kSccVersionSize];
      for (const std::string& file : asked)
        Verify(manager_->GetStatus(file.c_str(), &status, version) == S_OK, "a status is found");
    });
  }

  double Save() {
    return SecondsOf([&] { Verify(manager_->UpdateOfflineStatusCache(0, 1) == S_OK, "the cache is saved"); });
  }

  /// The lines of the cache file, formatted and written to a file of its own with one plain write.
  double WriteLines() {
    const std::string path = support::TestPath("plain.kwc");
    return SecondsOf([&] {
      std::string text;
      for (const std::string& file : files_)
        text.append(file).append(",").append(std::to_string(kSccControlled)).append(",1.4\r\n");
      const HANDLE written =
          CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      DWORD size = 0;
      Verify(written != INVALID_HANDLE_VALUE &&
                 WriteFile(written, text.data(), static_cast<DWORD>(text.size()), &size, nullptr) &&
                 size == text.size(),
             "the lines are written");
      CloseHandle(written);
    });
  }

  double SaveAndLoad() {
    SccStatusTable loaded;
    const double seconds = SecondsOf([&] {
      Verify(manager_->UpdateOfflineStatusCache(0, 1) == S_OK, "the cache is saved");
      Scc_RestoreOfflineStatusCache(loaded, support::TestPath("test.kwc"), {.keepsVersions = true});
    });
    Verify(loaded.Find(files_.back()).has_value(), "the cache is loaded");
    return seconds;
  }

 private:
  support::Sandbox sandbox_;
  support::SourceControlRig scc_;
  UB_InterfacePtr<CSccManager> manager_;
  std::vector<std::string> files_;
};

double LookUpWhileRefreshing(FilledCache& cache) {
  host::HoldProviderCalls("SccQueryInfoEx");
  cache.manager().refresh().Queue({support::TestPath("new.txt")});
  cache.manager().ControlRefresh(RefreshCommand::Run);
  Verify(support::WaitUntil(host::IsProviderCallHeld), "the refresh is inside the provider");
  const double seconds = cache.LookUpAll();
  host::ReleaseProviderCalls();
  support::FinishRefresh();
  return seconds;
}

const Benchmark kStatusGrowth("status-growth", [] {
  return Growth(kSmall, kLarge, [](int size) { return FilledCache(size).LookUpAll(); });
});

const Benchmark kCacheGrowth("cache-growth", [] {
  return Growth(kSmall, kLarge, [](int size) { return FilledCache(size).SaveAndLoad(); });
});

const Benchmark kCacheSaveVsWrite("cache-save-vs-write", [] {
  FilledCache cache(kLarge);
  return Ratio([&] { return cache.Save(); }, [&] { return cache.WriteLines(); });
});

const Benchmark kBusyVsIdle("status-busy-vs-idle", [] {
  FilledCache cache(kLarge);
  return Ratio([&] { return LookUpWhileRefreshing(cache); }, [&] { return cache.LookUpAll(); });
});

}  // namespace
