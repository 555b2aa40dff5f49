// The class browser of an application's windows, opened through KWLIB90.dll as the environment's Tools menu
// opens it: its Window tab shown as an inheritance tree, and the document of the tab.

#include "api/class_browser.h"
#include "base/controls.h"
#include "base/text.h"
#include "bench/benchmark.h"
#include "bench/init_end.h"
#include "bench/module_exports.h"
#include "resources/browsers/browser_ids.h"
#include "tests/support/sandbox.h"
#include "tests/support/test_data.h"
#include "tests/support/user.h"

namespace {

constexpr int kFew = 500;
constexpr int kMany = 5'000;
constexpr int kWindowTab = 2;
/// Of the two-pane control of the dialog.
constexpr char kMultiTreeClass[] = "KWMultiTree90";
constexpr UINT kGetPane = 0x502;

/// Window i descends from window i / 4, so that the tree has depth and breadth; the first from "window".
std::vector<support::TestEntry> Windows(int count) {
  std::vector<support::TestEntry> entries = {{"app.sra", "global type app from application\nend type\n"},
                                             {"app.apl", "compiled"}};
  for (int index = 0; index < count; ++index) {
    const std::string name = Format("w_%05d", (index * 7919) % count);
    const std::string ancestor = index == 0 ? "window" : Format("w_%05d", ((index / 4) * 7919) % count);
    entries.push_back({name + ".srw", Format("global type %s from %s\nend type\n", name, ancestor)});
    entries.push_back({name + ".win", "compiled"});
  }
  return entries;
}

/// The class browser of an application of so many windows, showing its Window tab.
class ClassBrowser {
 public:
  explicit ClassBrowser(int windows)
      : app_(support::OpenTarget({support::MakeLibrary("large.kwl", Windows(windows))})) {
    Verify(DLL_EXPORT(KL_Browser)(&app_, nullptr), "the class browser opens");
    dialog_ = app_.classBrowser;
    const HWND tabs = GetDlgItem(dialog_, IDC_BROWSER_TABS);
    TabCtrl_SetCurSel(tabs, kWindowTab);
    NMHDR header{tabs, IDC_BROWSER_TABS, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(dialog_, WM_NOTIFY, IDC_BROWSER_TABS, reinterpret_cast<LPARAM>(&header));
  }
  ClassBrowser(const ClassBrowser&) = delete;
  ClassBrowser& operator=(const ClassBrowser&) = delete;
  ~ClassBrowser() {
    if (IsWindow(dialog_)) SendMessageA(dialog_, WM_CLOSE, 0, 0);
  }

  HWND dialog() const { return dialog_; }
  HWND left() const {
    const HWND multiTree = FindWindowExA(dialog_, nullptr, kMultiTreeClass, nullptr);
    return reinterpret_cast<HWND>(SendMessageA(multiTree, kGetPane, 1, 0));
  }

 private:
  const support::Sandbox sandbox_;
  IUB_Environment& app_;
  HWND dialog_ = nullptr;
};

/// From the user's choice of the hierarchy to the tree of every window.
double ShowHierarchy(int count) {
  const ClassBrowser browser(count);
  const double seconds =
      SecondsOf([&] { SendMessageA(browser.left(), WM_COMMAND, ID_BROWSER_SHOW_HIERARCHY, 0); });
  const HWND left = browser.left();
  Verify(TreeView_GetCount(left) == static_cast<UINT>(count), "every window has an item");
  Verify(TreeView_GetNextSibling(left, TreeView_GetRoot(left)) == nullptr, "the windows form one tree");
  return seconds;
}

struct TextSearch {
  const std::string& wanted;
  bool isFound = false;
};

BOOL CALLBACK SearchWindowText(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<TextSearch*>(data);
  std::string text(GetWindowTextLengthA(window) + 1, '\0');
  text.resize(GetWindowTextA(window, text.data(), static_cast<int>(text.size())));
  search.isFound = text.find(search.wanted) != std::string::npos;
  return !search.isFound;
}

/// Whether a window inside the dialog, at any depth, shows the text.
bool ShowsText(HWND dialog, const std::string& wanted) {
  TextSearch search{wanted};
  EnumChildWindows(dialog, SearchWindowText, reinterpret_cast<LPARAM>(&search));
  return search.isFound;
}

/// From the user's choice of the document to its dialog, which shows the document of the tab.
double ShowDocument(int count) {
  const ClassBrowser browser(count);
  const std::string last = Format("w_%05d", count - 1);
  bool isShown = false;
  support::ExpectDialog([&](support::DialogDriver& dialog) {
    isShown = ShowsText(dialog.hwnd(), last);
    dialog.Click(IDC_DOCUMENT_CLOSE);
  });
  const InitEnd shown;
  const auto start = std::chrono::steady_clock::now();
  SendMessageA(browser.dialog(), WM_COMMAND, ID_BROWSE_DOCUMENT, 0);
  const double seconds = std::chrono::duration<double>(shown.time() - start).count();
  Verify(isShown, "every object is written");
  return seconds;
}

const Benchmark kBrowserListGrowth("browser-list-growth",
                                   [] { return Growth(kFew, kMany, ShowHierarchy, 3); });
const Benchmark kDocumentGrowth("browser-document-growth",
                                [] { return Growth(kFew, kMany, ShowDocument, 3); });

}  // namespace
