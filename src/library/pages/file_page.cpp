#include "library/pages/file_page.h"

#include "base/controls.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/services.h"
#include "base/string_table.h"
#include "library/dialogs/dialog_procedures.h"
#include "library/help_topics.h"
#include "library/pages/page_record.h"
#include "platform/image_services.h"
#include "platform/vm_drawing.h"

namespace {

constexpr std::size_t kLocationWidth = 40;
constexpr POINT kImagePosition{10, 14};

struct FilePage {
  HWND window;
  PageRecord& data;

  UINT HelpTopic() const { return kHelpFilePage; }
  std::string Path() const { return JoinPath(TextOf(data.container), TextOf(data.name)); }

  void OnInit() {
    SetControlText(window, IDC_NAME, std::string(TextOf(data.name)));
    SetControlText(window, IDC_FILE_LOCATION, Lib_ShortenPath(TextOf(data.container), kLocationWidth));

    WIN32_FILE_ATTRIBUTE_DATA file;
    if (!GetFileAttributesExA(Path().c_str(), GetFileExInfoStandard, &file)) return;
    SetControlText(window, IDC_FILE_SIZE, FormatText(IDS_SIZE_IN_BYTES, file.nFileSizeLow));
    CheckDlgButton(window, IDC_READ_ONLY, (file.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0);
    FILETIME local;
    SYSTEMTIME time;
    if (FileTimeToLocalFileTime(&file.ftLastWriteTime, &local) && FileTimeToSystemTime(&local, &time))
      SetControlText(window, IDC_FILE_DATE, FileTimeText(time));
  }

  void OnPaint(HDC dc) const {
    const auto images = GetService<IUB_ImageList>(data.environment->services);
    if (const HIMAGELIST list = FetchValue(images, &IUB_ImageList::GetLargeHandle))
      vm_ImageListDraw(list, data.image, dc, kImagePosition.x, kImagePosition.y, ILD_NORMAL);
  }

  bool OnApply() const { return SetReadOnly(Path(), IsChecked(window, IDC_READ_ONLY)); }
};

INT_PTR ShowFilePage(UINT templateId, IUB_Environment* environment, HWND owner, const char* folder,
                     const char* name, int image) {
  PageRecord record{.container = folder,
                    .name = name,
                    .environment = environment,
                    .pool = environment->pool,
                    .image = image};
  return ShowPropertyPage(owner, templateId, KL_DlgFilePropProc, &record);
}

}  // namespace

std::string Lib_ShortenPath(std::string_view path, std::size_t width) {
  constexpr std::string_view kEllipsis = "...";
  if (path.size() <= width) return std::string(path);

  // The end and the start grow by one folder in turn, for as long as the start can.
  std::size_t headLength = 1;
  std::size_t tailStart = path.size();
  const auto fits = [&](std::size_t head, std::size_t tail) {
    return head + kEllipsis.size() + path.size() - tail <= width;
  };
  for (;;) {
    const std::size_t previous = FindLastChar(path.substr(0, tailStart), '\\');
    if (previous == kNotFound || previous == 0) break;
    if (fits(headLength, previous)) tailStart = previous;
    const std::size_t next = FindChar(path, '\\', headLength);
    if (next == kNotFound || !fits(next + 1, tailStart)) break;
    headLength = next + 1;
  }
  return std::string(path.substr(0, headLength)).append(kEllipsis).append(path.substr(tailStart));
}

std::string FileTimeText(const SYSTEMTIME& time) {
  constexpr int kNoon = 12;
  return Format("%.2u/%.2u/%.4u %u:%.2u:%.2u %s", time.wMonth, time.wDay, time.wYear,
                time.wHour > kNoon ? time.wHour - kNoon : time.wHour, time.wMinute, time.wSecond,
                LoadText(time.wHour < kNoon ? IDS_AM : IDS_PM));
}

INT_PTR WINAPI KL_DlgFileProp(IUB_Environment* environment, HWND owner, const char* folder, const char* name,
                              int image) {
  return ShowFilePage(IDD_FILE_PAGE, environment, owner, folder, name, image);
}

INT_PTR WINAPI KL_DlgDirProp(IUB_Environment* environment, HWND owner, const char* folder, const char* name,
                             int image) {
  return ShowFilePage(IDD_FOLDER_PAGE, environment, owner, folder, name, image);
}

INT_PTR CALLBACK KL_DlgFilePropProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunPageProcedure<FilePage>(page, message, wParam, lParam);
}
