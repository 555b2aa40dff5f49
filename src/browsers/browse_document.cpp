/*
 * Turns the two panes of the browser into one RTF text. BrowseDoc_Build writes the header, font
 * table and headings and calls BrowseDoc_WriteTree for each pane, which indents the items by depth
 * and puts an icon before those that have one. BrowseDoc_Picture wraps the icon's bitmap in a
 * Windows metafile and writes it as hexadecimal digits. The sizes in the metafile must agree with
 * the bytes that DeviceIndependentBits returns, so these two change together.
 */
#include "browsers/browse_document.h"

#include <vector>

#include "base/handles.h"
#include "base/string_table.h"
#include "base/text.h"
#include "browsers/multi_tree.h"
#include "platform/vm_dates.h"
#include "resources/browsers/browser_ids.h"

namespace {

constexpr int kEmptyListImage = 65534;
constexpr std::size_t kLongestTabText = 40;
constexpr std::size_t kLongestItemText = 399;
constexpr int kPictureHeightGoal = 250;
constexpr int kBitsPerPixel = 4;
constexpr std::uint32_t kStretchRasterOperation = 0x00CC0014;

template <class T>
void Put(std::string& bytes, T value) {
  // Lowest byte first, as metafiles store numbers, whatever the machine's own order: 0x0300
  // becomes 00 03.
  for (std::size_t i = 0; i < sizeof(T); ++i)
    bytes += static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
}

struct Record {
  std::uint32_t size;
  std::uint16_t function;
  std::vector<std::uint16_t> parameters;
};

std::string Metafile(int width, int height, std::uint32_t pixelBytes) {
  std::string bytes;
  Put<std::uint16_t>(bytes, 1);
  Put<std::uint16_t>(bytes, 9);
  Put<std::uint16_t>(bytes, 0x0300);
  // Sizes count 16-bit words. The 204 bytes are 18 of header, 48 of the five records below, 132 of
  // the stretch record before its pixels and 6 of the end record. With 128 pixel bytes that makes
  // 166 words for the file, and 130 for its largest record.
  Put<std::uint32_t>(bytes, (pixelBytes + 204) / 2);
  Put<std::uint16_t>(bytes, 0);
  Put<std::uint32_t>(bytes, (pixelBytes + 132) / 2);
  Put<std::uint16_t>(bytes, 0);
  const std::uint16_t w = static_cast<std::uint16_t>(width), h = static_cast<std::uint16_t>(height);
  const Record records[] = {
      {5, META_SETWINDOWORG, {0, 0}},
      {5, META_SETWINDOWEXT, {h, w}},
      {5, META_SETTEXTCOLOR, {0, 0}},
      {5, META_SETBKCOLOR, {0xFFFF, 0x00FF}},
      {4, META_SETSTRETCHBLTMODE, {COLORONCOLOR}},
  };
  for (const Record& record : records) {
    Put(bytes, record.size);
    Put(bytes, record.function);
    for (const std::uint16_t parameter : record.parameters) Put(bytes, parameter);
  }
  // The 132 bytes are 28 of record head and parameters, 40 of bitmap header and 64 of palette. The
  // caller must append exactly those last two and the pixels.
  Put<std::uint32_t>(bytes, (pixelBytes + 132) / 2);
  Put<std::uint16_t>(bytes, META_STRETCHDIB);
  Put(bytes, kStretchRasterOperation);
  // A metafile stores parameters in reverse: colour use, then source height, width, y and x, then
  // the same four for the destination.
  for (const std::uint16_t value :
       {std::uint16_t{0}, h, w, std::uint16_t{0}, std::uint16_t{0}, h, w, std::uint16_t{0}, std::uint16_t{0}})
    Put(bytes, value);
  return bytes;
}

/// The image drawn on white, read back with 4 bits a pixel: the bitmap header, its palette and its pixels.
std::string DeviceIndependentBits(HWND tree, HIMAGELIST images, int index, int width, int height) {
  const UniqueHandle<HDC, DeleteDC> memory(CreateCompatibleDC(nullptr));
  const HDC treeDc = GetDC(tree);
  // Made to match the tree's DC, because a new memory DC holds a monochrome bitmap and one
  // compatible with it would lose the colours.
  GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(treeDc, width, height));
  ReleaseDC(tree, treeDc);
  const HGDIOBJ old = SelectObject(memory.get(), bitmap.get());
  const RECT all{0, 0, width, height};
  FillRect(memory.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ImageList_Draw(images, index, memory.get(), 0, 0, ILD_TRANSPARENT);
  // GetDIBits requires that the bitmap is not selected into a device context.
  SelectObject(memory.get(), old);

  struct {
    BITMAPINFOHEADER header;
    RGBQUAD palette[16];
  } info{};
  // Each row is padded to a multiple of 4 bytes: 16 pixels take 64 bits, or 8 bytes, and 17 pixels
  // take 68 bits, or 12 bytes. A 16 by 16 icon thus has 128 bytes.
  const std::uint32_t pixelBytes = ((kBitsPerPixel * width + 31) / 32) * 4 * height;
  info.header = {.biSize = sizeof(BITMAPINFOHEADER),
                 .biWidth = width,
                 .biHeight = height,
                 .biPlanes = 1,
                 .biBitCount = kBitsPerPixel,
                 .biCompression = BI_RGB,
                 .biSizeImage = pixelBytes};
  std::string pixels(pixelBytes, '\0');
  GetDIBits(memory.get(), bitmap.get(), 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
            DIB_RGB_COLORS);
  // GetDIBits may write to the header, so the fields that the metafile depends on are set again.
  info.header.biSizeImage = pixelBytes;
  info.header.biClrUsed = info.header.biClrImportant = 0;
  info.header.biXPelsPerMeter = info.header.biYPelsPerMeter = 0;
  return std::string(reinterpret_cast<const char*>(&info), sizeof info) + pixels;
}

std::string ItemText(HWND tree, HTREEITEM item, std::size_t longest) {
  std::string text(4096, '\0');
  TVITEMA data{
      .mask = TVIF_TEXT, .hItem = item, .pszText = text.data(), .cchTextMax = static_cast<int>(text.size())};
  if (!TreeView_GetItem(tree, &data)) return {};
  // Cuts the buffer at the terminator; the zeros behind it would otherwise stay in the string.
  text.resize(std::char_traits<char>::length(text.c_str()));
  return std::string(CutText(text, longest));
}

std::string TabText(HWND tabs) {
  // One more than the longest text, for the terminating zero.
  std::string text(kLongestTabText + 1, '\0');
  TCITEMA item{.mask = TCIF_TEXT, .pszText = text.data(), .cchTextMax = static_cast<int>(text.size())};
  const int current = TabCtrl_GetCurSel(tabs);
  if (current < 0 || !TabCtrl_GetItem(tabs, current, &item)) return {};
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

/// That of the Windows code page; the plain one for a code page without its own.
unsigned CharacterSetOf(UINT codePage) {
  CHARSETINFO info{};
  // With TCI_SRCCODEPAGE the function takes the code page itself in the place of the pointer.
  if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<DWORD_PTR>(codePage)), &info,
                            TCI_SRCCODEPAGE))
    return ANSI_CHARSET;
  return info.ciCharset;
}

}  // namespace

void BrowseDoc_AppendHex(std::string& text, std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  text.reserve(text.size() + 2 * bytes.size());
  for (const char byte : bytes) {
    // The cast keeps bytes above 127 from giving a negative index: 0xE9 becomes "e9".
    text += kDigits[static_cast<unsigned char>(byte) >> 4];
    text += kDigits[static_cast<unsigned char>(byte) & 0xF];
  }
}

std::string RtfEscaped(std::string_view text) {
  std::string escaped;
  for (std::size_t at = 0; at < text.size();) {
    // The second byte of a double-byte character may be a backslash or a brace: the character goes whole.
    const std::string_view character = text.substr(at, CharLength(text, at));
    at += character.size();
    const char first = character.front();
    // "a{b" becomes "a\{b", while the double-byte character 83 5C becomes \'83\'5c, its second
    // byte not being taken for a backslash.
    if (character.size() == 1 && (first == '\\' || first == '{' || first == '}'))
      escaped.append(1, '\\').append(1, first);
    else if (character.size() == 1 && static_cast<unsigned char>(first) <= 127)
      escaped += first;
    else
      for (const char byte : character)
        escaped += Format("\\'%02x", unsigned{static_cast<unsigned char>(byte)});
  }
  return escaped;
}

std::string BrowseDoc_Picture(HWND tree, HIMAGELIST images, int index) {
  int width = 0, height = 0;
  if (!images || index < 0 || index >= ImageList_GetImageCount(images) ||
      !ImageList_GetIconSize(images, &width, &height) || height <= 0)
    return {};
  const std::string bits = DeviceIndependentBits(tree, images, index, width, height);
  const auto pixelBytes =
      static_cast<std::uint32_t>(bits.size() - sizeof(BITMAPINFOHEADER) - 16 * sizeof(RGBQUAD));
  // The height is fixed at 250 twips and the width follows the icon's proportions: 32 by 16 pixels
  // give 500. The check above keeps the divisor from being zero. Both opening braces are literal
  // and are closed at the end.
  std::string text = Format("{{\\pict\\wmetafile8\\picwgoal%d\\pichgoal250 \\picbmp\\picbpp%d ",
                            width * kPictureHeightGoal / height, kBitsPerPixel);
  std::string end;
  Put<std::uint32_t>(end, 3);
  Put<std::uint16_t>(end, 0);
  BrowseDoc_AppendHex(text, Metafile(width, height, pixelBytes) + bits + end);
  return text + "}} ";
}

std::string BrowseDoc_WriteTree(HWND tree) {
  const HIMAGELIST images = TreeView_GetImageList(tree, TVSIL_NORMAL);
  // Each image is encoded once, on first use, and an empty result is remembered too.
  std::vector<std::optional<std::string>> pictures(images ? std::max(ImageList_GetImageCount(images), 0) : 0);
  // \f1 refers to the font table that BrowseDoc_Build writes, so this text needs that header
  // before it.
  std::string text = "\\pard \r\n\\plain \\f1 \\fs16 ";
  // The items come in the tree's order, so the parent of each is the last one or one of its ancestors: the
  // chain of them gives the depth without walking up from every item.
  std::vector<HTREEITEM> ancestors;
  // Children of a collapsed item are skipped. For A, its child B and then A's sibling C, the chain
  // is empty at A, holds A at B, and is emptied again at C, whose parent is null; only B gets a
  // tab.
  for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetNextVisible(tree, item)) {
    const HTREEITEM parent = TreeView_GetParent(tree, item);
    while (!ancestors.empty() && ancestors.back() != parent) ancestors.pop_back();
    for (std::size_t depth = ancestors.size(); depth > 0; --depth) text += "\\tab ";
    ancestors.push_back(item);
    const int image = BrowseGetItemImage(tree, item);
    if (image != kEmptyListImage && image >= 0 && static_cast<std::size_t>(image) < pictures.size()) {
      auto& picture = pictures[image];
      if (!picture) picture = BrowseDoc_Picture(tree, images, image);
      text += *picture;
    }
    text.append(" ").append(RtfEscaped(ItemText(tree, item, kLongestItemText))).append(" \r\n\\par \r\n");
  }
  return text;
}

std::string BrowseDoc_Build(HWND tabs, HWND twoPaneTree) {
  const auto left = reinterpret_cast<HWND>(SendMessageA(twoPaneTree, MTM_GETPANE, 1, 0));
  const auto right = reinterpret_cast<HWND>(SendMessageA(twoPaneTree, MTM_GETPANE, 2, 0));
  const HTREEITEM selected = TreeView_GetSelection(left);
  const std::string objectName = selected ? ItemText(left, selected, kLongestTabText) : std::string();
  VmDateTime now;
  vm_GetCurrentDateTime(&now);

  // The code page, and the character set of the headings' font, tell readers whose characters the bytes
  // of the texts are.
  const UINT codePage = GetACP();
  std::string text = Format("{\\rtf1\\ansi\\ansicpg%u\r\n", codePage);
  // The year counts from 1900 and the month from 0, so 100 and 0 are shown as 2000 and 1.
  text += FormatText(IDS_DOCUMENT_INFO, now.year + 1900, now.month + 1, int{now.day}, int{now.hour},
                     int{now.minute});
  text += Format(
      "{\\fonttbl \\f0\\froman\\fcharset%u\\fprq2 Times New Roman; \\f1\\fswiss Helvetica; "
      "\\f2\\froman\\fcharset2\\fprq2 Symbol;}\r\n",
      CharacterSetOf(codePage));
  text += "\\deff0 \r\n\\pard \r\n\\deftab300\\cbn0\\cfn4\\ql \\par \r\n";
  text += LoadText(IDS_DOCUMENT_TITLE);
  text += LoadText(IDS_DOCUMENT_SUBTITLE);
  text += "\\par \r\n\\pard \r\n\\deftab300\\cbn0\\cfn4\\ql ";
  text += FormatText(IDS_DOCUMENT_LIST_HEAD, RtfEscaped(TabText(tabs)));
  text += BrowseDoc_WriteTree(left);
  text += "\\par \r\n";
  text += FormatText(IDS_DOCUMENT_OBJECT_HEAD, RtfEscaped(objectName));
  text += BrowseDoc_WriteTree(right);
  // The last brace closes the group that "{\rtf1" opened; escaping the pane texts keeps their
  // braces from closing it early.
  text += "\\par \r\n\\par }";
  return text;
}
