// Showing a large library in a list browser as the painter's list pane shows it. These go through
// KWLIB90.dll, where the standard containers live on the host's heap too.

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>

#include "api/browser.h"
#include "api/events.h"
#include "api/item_creators.h"
#include "base/controls.h"
#include "base/counted_object.h"
#include "base/handles.h"
#include "base/location.h"
#include "base/scope_guards.h"
#include "bench/benchmark.h"
#include "bench/through_dll.h"
#include "host/vizi90/controls.h"
#include "platform/notifications.h"
#include "platform/service_container.h"
#include "platform/vm_dialogs.h"
#include "tests/support/sandbox.h"
#include "tests/support/test_data.h"

namespace {

constexpr int kEntries = 10'000;
constexpr int kColumns = 6;
constexpr char kColumnLayout[] =
    "Name,string,tna,Label,Version,string,a,Version,Modification Date,date,a,Modification Date,"
    "Compilation Date,date,a,CompilationDate,Size,numeric,a,Size,Comment,string,a,Comment,";

using Row = std::array<std::string, kColumns>;

/// Does what the painter's list pane does when its list has shown a root: has the first column fitted.
class PaneListener : public CountedObject<IUB_BrowserEvents> {
 public:
  explicit PaneListener(IUB_Browser* browser) : browser_(browser) {}

  HRESULT WINAPI OnNotify(Event code, void*, void*) override {
    if (code == Event::ListRootShown) SetIntProperty(browser_, property::kAutoFitColumnWidth, 0);
    return S_OK;
  }

 private:
  IUB_Browser* browser_;  ///< Which outlives its listeners.
};

/// An empty list browser, made as the painter's list pane makes its own, and the item of a library for it to
/// show.
class LibraryList {
 public:
  LibraryList(const support::Sandbox& sandbox, const std::string& library)
      : scope_(sandbox.environment().services) {
    Check(dev_CreateNotifier(notifier_.put()));
    Check(scope_.get()->RegisterService(IUB_Notifier::kIid, notifier_.get()));
    Check(DLL_EXPORT(KL_CreateListBrowser)(scope_.get(), IUB_Browser::kIid, parent_.get(), FALSE,
                                           browser_.putVoid()));
    listener_ = Make<PaneListener>(browser_.get());
    Check(notifier_->Advise(listener_.get()));
    browser_->Resize(0, 0, kBounds.right, kBounds.bottom);
    SetProperty(browser_.get(), property::kColumnLayout, kColumnLayout);
    item_ = FileItem(scope_.get(), Location(kFileService, library).Url());
  }
  LibraryList(const LibraryList&) = delete;
  LibraryList& operator=(const LibraryList&) = delete;
  ~LibraryList() { notifier_->Unadvise(listener_.get()); }

  /// Gives the seconds that it took.
  double Show(int entries) const {
    const double seconds = SecondsOf([&] {
      browser_->SetRoot(item_.get());
      UpdateWindow(control());
    });
    Verify(ListView_GetItemCount(control()) == entries, "every entry has a row");
    return seconds;
  }

  std::vector<Row> Rows() const {
    std::vector<Row> rows(ListView_GetItemCount(control()));
    for (int row = 0; row < std::ssize(rows); ++row) {
      for (int column = 0; column < kColumns; ++column) {
        char text[MAX_PATH] = "";
        ListView_GetItemText(control(), row, column, text, sizeof text);
        rows[row][column] = text;
      }
    }
    return rows;
  }

 private:
  HWND control() const { return FetchValue(browser_, &IUB_Browser::GetControlWindow); }

  BrowserServices scope_;
  UB_InterfacePtr<IUB_Notifier> notifier_;
  ItemPtr item_;
  UB_InterfacePtr<IUB_Browser> browser_;
  UB_InterfacePtr<PaneListener> listener_;
  WindowHandle parent_ = MakeParent();
};

/// A bare list-view in report mode, with as many columns as the pane, each fitted to its widest text.
/// Handed all its texts, it holds a copy of each; asked for them, like the pane, it takes one message a row
/// and its parent answers LVN_GETDISPINFOA for every column from the rows.
class BareList {
 public:
  enum class Texts { Held, OnDemand };

  explicit BareList(Texts texts) : texts_(texts) {
    const LVCOLUMNA heading{.mask = LVCF_WIDTH, .cx = kBounds.right / kColumns};
    for (int column = 0; column < kColumns; ++column) SendPointer(list_, LVM_INSERTCOLUMNA, column, &heading);
  }

  /// Gives the seconds that it took.
  double Fill(std::vector<Row>& rows) const {
    SetWindowLongPtrA(parent_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&rows));
    return SecondsOf([&] {
      const ScopeExit paint([&] { UpdateWindow(list_); });
      const RedrawLock lock(list_);
      const std::array<int, kColumns> padding = Paddings();
      for (int row = 0; row < std::ssize(rows); ++row) {
        if (texts_ == Texts::OnDemand) {
          const LVITEMA cell{.mask = LVIF_TEXT, .iItem = row, .pszText = LPSTR_TEXTCALLBACKA};
          SendPointer(list_, LVM_INSERTITEMA, 0, &cell);
          continue;
        }
        for (int column = 0; column < kColumns; ++column) {
          const LVITEMA cell{
              .mask = LVIF_TEXT, .iItem = row, .iSubItem = column, .pszText = rows[row][column].data()};
          SendPointer(list_, column == 0 ? LVM_INSERTITEMA : LVM_SETITEMA, 0, &cell);
        }
      }
      FitColumns(rows, padding);
    });
  }

 private:
  /// What the control adds to a text when it fits a column, which it tells while the list is empty.
  std::array<int, kColumns> Paddings() const {
    std::array<int, kColumns> padding{};
    for (int column = 0; column < kColumns; ++column) {
      SendMessageA(list_, LVM_SETCOLUMNWIDTH, column, LVSCW_AUTOSIZE);
      padding[column] = static_cast<int>(SendMessageA(list_, LVM_GETCOLUMNWIDTH, column, 0));
    }
    return padding;
  }

  /// Each column as wide as the control would fit it: the texts are measured by the widths of their
  /// characters, which hold for a code page of single bytes, and the widest by the control.
  void FitColumns(const std::vector<Row>& rows, const std::array<int, kColumns>& padding) const {
    std::array<INT, 256> characters{};
    {
      const WindowDc dc(list_);
      Verify(GetCharWidth32A(dc.get(), 0, characters.size() - 1, characters.data()), "the font is measured");
    }
    std::array<int, kColumns> widest{};
    std::array<const std::string*, kColumns> widestText{};
    for (const Row& row : rows) {
      for (int column = 0; column < kColumns; ++column) {
        int width = 0;
        for (const char character : row[column]) width += characters[static_cast<unsigned char>(character)];
        if (width > widest[column] || !widestText[column]) {
          widest[column] = width;
          widestText[column] = &row[column];
        }
      }
    }
    for (int column = 0; column < kColumns && !rows.empty(); ++column) {
      const auto measured =
          static_cast<int>(SendPointer(list_, LVM_GETSTRINGWIDTHA, 0, widestText[column]->c_str()));
      SendMessageA(list_, LVM_SETCOLUMNWIDTH, column, measured + padding[column]);
    }
  }

  static LRESULT CALLBACK ParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* asked = reinterpret_cast<NMLVDISPINFOA*>(lParam);
    if (message != WM_NOTIFY || asked->hdr.code != LVN_GETDISPINFOA)
      return DefWindowProcA(window, message, wParam, lParam);
    const auto& rows = *reinterpret_cast<const std::vector<Row>*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    const LVITEMA& cell = asked->item;
    if ((cell.mask & LVIF_TEXT) && cell.cchTextMax > 0)
      lstrcpynA(cell.pszText, rows[cell.iItem][cell.iSubItem].c_str(), cell.cchTextMax);
    return 0;
  }

  static const char* ParentClass() {
    static const ATOM atom = [] {
      const WNDCLASSA kind{.lpfnWndProc = ParentProcedure, .lpszClassName = "BareListParent"};
      return RegisterClassA(&kind);
    }();
    Verify(atom, "the parent's class is registered");
    return "BareListParent";
  }

  Texts texts_;
  WindowHandle parent_ =
      WindowHandle(CreateWindowA(ParentClass(), "", WS_POPUP | WS_VISIBLE, 0, 0, kBounds.right,
                                 kBounds.bottom, nullptr, nullptr, nullptr, nullptr));
  HWND list_ = CreateWindowA(kListViewClass, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, kBounds.right,
                             kBounds.bottom, parent_.get(), nullptr, nullptr, nullptr);
};

double AgainstBareControl(int entries) {
  const support::Sandbox sandbox;
  const std::string library = MakeLargeLibrary(sandbox, entries);
  std::vector<Row> rows;
  {
    const LibraryList list(sandbox, library);
    list.Show(entries);
    rows = list.Rows();
  }
  Verify(rows.back().back().starts_with("A comment"), "the rows have their texts");
  return Ratio([&] { return LibraryList(sandbox, library).Show(entries); },
               [&] { return BareList(BareList::Texts::OnDemand).Fill(rows); });
}

double ShowLibraryOf(int entries) {
  const support::Sandbox sandbox;
  return LibraryList(sandbox, MakeLargeLibrary(sandbox, entries)).Show(entries);
}

double BytesPerEntry() {
  const support::Sandbox sandbox;
  const LibraryList list(sandbox, MakeLargeLibrary(sandbox, kEntries));
  const std::size_t before = host::host_LiveByteCount();
  list.Show(kEntries);
  return static_cast<double>(host::host_LiveByteCount() - before) / kEntries;
}

/// What the process's heaps but `skipped` hold in blocks in use, with the heaps' own overhead of those
/// blocks.
std::size_t WalkedBytes(HANDLE skipped) {
  HANDLE heaps[256];
  const DWORD count = GetProcessHeaps(std::size(heaps), heaps);
  Verify(count > 0 && count <= std::size(heaps), "the heaps are known");
  std::size_t held = 0;
  for (HANDLE heap : std::span(heaps, count)) {
    if (heap == skipped) continue;
    Verify(HeapLock(heap), "the heap is locked");
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry))
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) held += entry.cbData + entry.cbOverhead;
    HeapUnlock(heap);
  }
  return held;
}

/// What the blocks in use hold, wherever they are. The stand-in's guarded heap takes its blocks from the C
/// run time's heap and keeps those that are freed for later, so that a walk of that heap sees only what it
/// grew by: there the stand-in's own count of the bytes in its blocks stands instead.
std::size_t HeldBytes() {
  if (host::host_IsHeapPlain()) return WalkedBytes(nullptr);
  return WalkedBytes(reinterpret_cast<HANDLE>(_get_heap_handle())) + host::host_LiveByteCount();
}

template <class Body>
double BytesHeldBy(Body&& body) {
  const std::size_t before = HeldBytes();
  body();
  return static_cast<double>(HeldBytes()) - static_cast<double>(before);
}

/// The heap bytes held per shown row of the pane, over those of a bare list-view given the same texts.
double RowBytesAgainstBareControl() {
  const support::Sandbox sandbox;
  const std::string library = MakeLargeLibrary(sandbox, kEntries);
  std::vector<Row> rows;
  double paneBytes = 0;
  {
    const LibraryList list(sandbox, library);
    paneBytes = BytesHeldBy([&] { list.Show(kEntries); });
    rows = list.Rows();
  }
  const BareList bare(BareList::Texts::Held);
  const double bareBytes = BytesHeldBy([&] { bare.Fill(rows); });
  Verify(bareBytes > 0, "the bare list-view holds its rows");
  std::fprintf(stderr, "row-bytes-vs-control: %.0f bytes per row in the pane, %.0f in the bare list-view%s\n",
               paneBytes / kEntries, bareBytes / kEntries, host::host_IsHeapPlain() ? " (plain heap)" : "");
  return paneBytes / bareBytes;
}

const Benchmark kVsControl(
    "library-vs-control", [] { return AgainstBareControl(kEntries); }, Benchmark::Heaps::GuardedAndPlain);
const Benchmark kLargeVsControl(
    "library-50k-vs-control", [] { return AgainstBareControl(50'000); }, Benchmark::Heaps::GuardedAndPlain);
const Benchmark kGrowth("library-growth", [] { return Growth(3'000, 30'000, ShowLibraryOf); });
const Benchmark kBytesPerEntry("library-bytes-per-entry", BytesPerEntry);
const Benchmark kRowBytes("row-bytes-vs-control", RowBytesAgainstBareControl,
                          Benchmark::Heaps::GuardedAndPlain);

}  // namespace
