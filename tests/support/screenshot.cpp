#include "tests/support/screenshot.h"

#include <wincodec.h>

#include <cstdlib>
#include <filesystem>

#include "base/files.h"
#include "base/interface_ptr.h"
#include "base/paths.h"
#include "base/result.h"
#include "base/text.h"

namespace support {
namespace {

// Taken before a sandbox changes the current directory. Wine reads a Unix path as well.
const std::string folder = std::getenv("KW_SCREENSHOTS") ? FullPath(std::getenv("KW_SCREENSHOTS")) : "";

GdiObject<HBITMAP> Capture(HWND window) {
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  RECT bounds{};
  GetWindowRect(window, &bounds);
  OffsetRect(&bounds, -bounds.left, -bounds.top);

  const HDC source = GetWindowDC(window);
  GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(source, bounds.right, bounds.bottom));
  const UniqueHandle<HDC, DeleteDC> copy(CreateCompatibleDC(source));
  SelectObject(copy.get(), bitmap.get());
  BitBlt(copy.get(), 0, 0, bounds.right, bounds.bottom, source, 0, 0, SRCCOPY);
  ReleaseDC(window, source);
  return bitmap;
}

void SavePng(HBITMAP bitmap, const std::string& path) {
  UB_InterfacePtr<IWICImagingFactory> factory;
  UB_InterfacePtr<IWICBitmap> picture;
  UB_InterfacePtr<IWICStream> file;
  UB_InterfacePtr<IWICBitmapEncoder> encoder;
  UB_InterfacePtr<IWICBitmapFrameEncode> frame;
  Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                         factory.putVoid()));
  Check(factory->CreateBitmapFromHBITMAP(bitmap, nullptr, WICBitmapIgnoreAlpha, picture.put()));
  Check(factory->CreateStream(file.put()));
  Check(file->InitializeFromFilename(std::filesystem::path(path).c_str(), GENERIC_WRITE));
  Check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put()));
  Check(encoder->Initialize(file.get(), WICBitmapEncoderNoCache));
  Check(encoder->CreateNewFrame(frame.put(), nullptr));
  Check(frame->Initialize(nullptr));
  Check(frame->WriteSource(picture.get(), nullptr));
  Check(frame->Commit());
  Check(encoder->Commit());
}

}  // namespace

void SaveScreenshot(HWND window, std::string name) {
  if (folder.empty()) return;
  std::erase_if(name, [](unsigned char character) {
    return character != ' ' && (character > 'z' || !std::isalnum(character));
  });
  CreateDirectoryA(folder.c_str(), nullptr);
  std::string path;
  for (int number = 1; PathExists(path = JoinPath(folder, Format("%s %d.png", name, number)));) ++number;
  Guarded([&] { SavePng(Capture(window).get(), path); });
}

}  // namespace support
