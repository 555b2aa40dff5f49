// The status cache of a connected workspace, through the source control that KWLIB90.dll gives the
// environment.

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>
#include <tuple>
#include <unordered_map>

#include "api/scc_records.h"
#include "api/source_control.h"
#include "base/pool.h"
#include "base/scope_guards.h"
#include "base/text.h"
#include "bench/benchmark.h"
#include "bench/file_records.h"
#include "bench/safe_write.h"
#include "host/provider/controls.h"
#include "platform/vm_memory.h"
#include "resources/scc/scc_ids.h"
#include "tests/support/sandbox.h"
#include "tests/support/source_control.h"
#include "tests/support/test_data.h"
#include "tests/support/user.h"
#include "tests/support/waiting.h"

namespace {

constexpr int kSmall = 10'000;
constexpr int kLarge = 100'000;
constexpr char kWorkspace[] = "test.kww";

/// A connected workspace whose cache knows so many files.
class FilledCache {
 public:
  explicit FilledCache(int size) : sourceControl_(scc_.Connect(support::MakeWorkspace(kWorkspace))) {
    for (int i = 0; i < size; ++i) {
      files_.push_back(support::TestPath(Format("Library%d\\w_Window%d.srw", i / 100, i)));
      sourceControl_->SetRefreshStatus(files_.back().c_str(), kSccControlled, "1.4");
    }
  }

  ISccSourceControl& sourceControl() { return *sourceControl_; }
  Pool* pool() const { return sandbox_.environment().pool; }

  double LookUpAll() {
    const std::vector<std::string> asked = AskedOrder();
    return SecondsOf([&] {
      SccStatus status = 0;
      char version[kSccVersionSize];
      for (const std::string& file : asked)
        Verify(sourceControl_->GetStatus(file.c_str(), &status, version) == S_OK, "a status is found");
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
    const auto operations = Query<ISccOperations>(sourceControl_.get());
    const double seconds = SecondsOf([&] {
      Verify(operations->Status2002(static_cast<LONG>(names.size()), names.data(), 0, statuses.data(),
                                    versions.data(), nullptr) == S_OK,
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
    return SecondsOf(
        [&] { Verify(sourceControl_->UpdateOfflineStatusCache(0, 1) == S_OK, "the cache is saved"); });
  }

  /// The lines of the cache file, formatted in one block and written to a file of its own.
  template <void (*write)(const std::string&, std::string_view)>
  double WriteLines() {
    const std::string path = support::TestPath("plain.kwc");
    return SecondsOf([&] {
      std::size_t size = 0;
      for (const std::string& file : files_) size += file.size() + 16;
      std::string text;
      text.reserve(size);
      for (const std::string& file : files_)
        text.append(file).append(",").append(std::to_string(kSccControlled)).append(",1.4\r\n");
      write(path, text);
    });
  }

  /// Saves the cache, and opens the workspace again offline, from what was saved.
  double SaveAndLoad() {
    const double saving = Save();
    host::CloseWorkspace();
    support::SetWorkspaceValue(kWorkspace, "SourceControl", "Offline", "1");
    support::ExpectDialog([](support::DialogDriver& dialog) {
      dialog.Check(IDC_SCC_OFFLINE);
      dialog.Click(IDOK);
    });
    const double loading = SecondsOf([&] { support::OpenWorkspace(kWorkspace); });
    sourceControl_ = support::CurrentSourceControl();
    SccStatus status = 0;
    char version[kSccVersionSize] = "";
    Verify(sourceControl_->PeekStatus(files_.back().c_str(), &status, version) == S_OK &&
               std::string_view(version) == "1.4",
           "the cache is loaded");
    return saving + loading;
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
  UB_InterfacePtr<ISccSourceControl> sourceControl_;
  std::vector<std::string> files_;
};

/// A refresh of one file, with its records and names made as a pane makes them.
RefreshStatusParams RefreshOf(Pool* pool, const std::string& path) {
  const std::string file = ToLower(path);
  FileRecords records(pool);
  records.Add(file);
  VmHash* names = vm_HashCreate(121, nullptr, TRUE, 0, pool, 0);
  vm_HashInsert(names, MakePoolText(pool, file).release());
  return {records.release(), names};
}

/// The look-ups while a refresh of one file, asked for on another thread, waits inside the provider. The
/// refresh may send to the frame's window, so that this thread goes on dispatching until it ends.
double LookUpWhileRefreshing(FilledCache& cache) {
  host::HoldProviderCalls("SccQueryInfoEx");
  RefreshStatusParams refresh = RefreshOf(cache.pool(), support::TestPath("new.txt"));
  std::atomic<HRESULT> refreshed = E_PENDING;
  std::thread refreshing([&] { refreshed = cache.sourceControl().RefreshStatusList(&refresh); });
  double seconds = 0;
  {
    const ScopeExit end([&] {
      host::ReleaseProviderCalls();
      // The refresh ends once the provider lets it go; its result is checked below.
      std::ignore = support::WaitUntil([&] { return refreshed != E_PENDING; });
      refreshing.join();
    });
    Verify(support::WaitUntil(host::IsProviderCallHeld), "the refresh is inside the provider");
    seconds = cache.LookUpAll();
  }
  Verify(refreshed == S_OK, "the refresh ends");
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

// The cache is written beside and moved into place; so is the baseline. The figure against a write in place
// is printed beside.
const Benchmark kCacheSaveVsWrite(
    "cache-save-vs-write",
    [] {
      FilledCache cache(kLarge);
      const std::vector<double> figures =
          Ratios([&] { return cache.Save(); }, {[&] { return cache.WriteLines<WriteSafely>(); },
                                                [&] { return cache.WriteLines<WriteInPlace>(); }});
      Beside("raw", figures[1]);
      return figures[0];
    },
    Benchmark::Heaps::GuardedAndPlain);

const Benchmark kBusyVsIdle("status-busy-vs-idle", [] {
  FilledCache cache(kLarge);
  return Ratio([&] { return LookUpWhileRefreshing(cache); }, [&] { return cache.LookUpAll(); });
});

}  // namespace
