#include <algorithm>
#include <array>
#include <unordered_map>

#include "base/text.h"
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

  double LookUpAll() {
    const std::vector<std::string> asked = AskedOrder();
    return SecondsOf([&] {
      SccStatus status = 0;
      char version[kSccVersionSize];
      for (const std::string& file : asked)
        Verify(manager_->GetStatus(file.c_str(), &status, version) == S_OK, "a status is found");
    });
  }

  /// Asks for the statuses of every file in one query, as a pane does for its rows.
  double QueryAll() {
    const std::vector<std::string> asked = AskedOrder();
    std::vector<const char*> names;
    for (const std::string& file : asked) names.push_back(file.c_str());
    std::vector<SccStatus> statuses(asked.size());
    std::vector<std::array<char, kSccVersionSize>> versionTexts(asked.size());
    std::vector<char*> versions;
    for (auto& text : versionTexts) versions.push_back(text.data());
    const double seconds = SecondsOf([&] {
      Verify(manager_->operations()->Status2002(static_cast<LONG>(names.size()), names.data(), 0,
                                                statuses.data(), versions.data(), nullptr) == S_OK,
             "the statuses are answered");
    });
    Verify(std::ranges::count(statuses, kSccControlled) == static_cast<long>(statuses.size()) &&
               std::string_view(versions.back()) == "1.4",
           "every status comes from the table");
    return seconds;
  }

  /// The same look-ups in a plain hash table of the names as they were stored.
  double LookUpAllInHashTable() {
    struct Known {
      SccStatus status;
      std::string version;
    };
    std::unordered_map<std::string, Known> table;
    for (const std::string& file : files_) table.emplace(file, Known{kSccControlled, "1.4"});
    const std::vector<std::string> asked = AskedOrder();
    std::vector<SccStatus> statuses(asked.size());
    std::vector<std::array<char, kSccVersionSize>> versions(asked.size());
    return SecondsOf([&] {
      for (std::size_t i = 0; i < asked.size(); ++i) {
        const auto found = table.find(asked[i]);
        Verify(found != table.end(), "a status is found");
        statuses[i] = found->second.status;
        CopyText(versions[i], found->second.version);
      }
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
  /// Every file once, in another order than they were stored in.
  std::vector<std::string> AskedOrder() const {
    constexpr std::size_t kStride = 7919;
    std::vector<std::string> asked;
    for (std::size_t i = 0; i < files_.size(); ++i) asked.push_back(files_[i * kStride % files_.size()]);
    return asked;
  }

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

const Benchmark kStatusLookupVsHash("status-lookup-vs-hash", [] {
  FilledCache cache(kLarge);
  return Ratio([&] { return cache.QueryAll(); }, [&] { return cache.LookUpAllInHashTable(); });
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
