#pragma once

// What the benchmarks that go through KWLIB90.dll share: its exports, a window to hold a browser, a large
// library, and a browser of the DLL showing a folder or a library. There the standard containers live on the
// host's heap too.

#include <optional>
#include <string>

#include "api/browser.h"
#include "api/item.h"
#include "base/collection.h"
#include "base/handles.h"
#include "base/host_string.h"
#include "bench/benchmark.h"
#include "bench/module_exports.h"
#include "tests/support/sandbox.h"

inline constexpr RECT kBounds{0, 0, 800, 500};

using ItemPtr = UB_InterfacePtr<IUB_Item>;

/// A container of the environment's for a browser, as a painter makes one: at its end it revokes the
/// providers that the browsers have left in it, which hold the container.
class BrowserServices {
 public:
  explicit BrowserServices(IUB_ServiceContainer* parent);
  BrowserServices(const BrowserServices&) = delete;
  BrowserServices& operator=(const BrowserServices&) = delete;
  ~BrowserServices();

  IUB_ServiceContainer* get() const { return container_.get(); }

 private:
  UB_InterfacePtr<IUB_ServiceContainer> container_;
};

/// What an object's `IUB_Properties` answers; fails the benchmark when it refuses.
void SetProperty(IUnknown* object, const char* name, const std::string& value);
void SetIntProperty(IUnknown* object, const char* name, int value);
std::string LabelOf(IUB_Item* item);
std::vector<ItemPtr> ChildrenOf(IUB_Item* item);

/// The item that the DLL's provider of files and libraries makes for a location.
ItemPtr FileItem(IUB_ServiceContainer* services, const std::string& url);

WindowHandle MakeParent();

/// Objects of four kinds, each written at a time of its own, each with its source and its compiled form.
std::string MakeLargeLibrary(const support::Sandbox& sandbox, int objects,
                             const std::string& name = "large.kwl");

/// Names a folder that holds the folders of files that `FolderOfFiles` gives, made beforehand by `./dev
/// bench`: under Wine, making a file reads the whole folder first to find a name that it does not have yet,
/// so that filling a folder of 30,000 files takes minutes.
inline constexpr char kPreparedFolders[] = "KW_BENCH_FOLDERS";

/// The folder `name` among those of `kPreparedFolders`; nothing when they were not made beforehand.
std::optional<std::string> PreparedFolder(const std::string& name);

/// The name of the file `index` of a folder of files: in no order, as a disk gives them.
std::string FileNameAt(int index);

/// A folder of that many empty files, named `FileNameAt` 0, 1, ..., in `kPreparedFolders`, else made in the
/// sandbox. It must not be changed.
std::string FolderOfFiles(int files);

/// A tree browser or a detail list of the DLL, with its item for a file or folder, not shown yet.
class DllBrowser {
 public:
  enum class Kind { Tree, DetailList };

  DllBrowser(const support::Sandbox& sandbox, Kind kind, const std::string& path);

  /// Gives the seconds that it took.
  double Show() const;
  IUB_Browser* get() const { return browser_.get(); }
  HWND control() const { return FetchValue(browser_, &IUB_Browser::GetControlWindow); }
  /// The rows of a list, the nodes of a tree.
  int ShownCount() const;
  int SelectedCount() const;

 private:
  Kind kind_;
  BrowserServices scope_;
  WindowHandle parent_ = MakeParent();
  ItemPtr item_;
  UB_InterfacePtr<IUB_Browser> browser_;
};
