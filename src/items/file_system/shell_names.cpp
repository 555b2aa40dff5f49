#include "items/file_system/shell_names.h"

#include "base/interface_ptr.h"
#include "base/paths.h"
#include "base/text.h"

#include <shellapi.h>
#include <shlobj.h>

#include <memory>

namespace {

using ShellFolder = UB_InterfacePtr<IShellFolder>;

struct ShellDeleter {
  void operator()(void* block) const { CoTaskMemFree(block); }
};

template <class T>
using ShellBlock = std::unique_ptr<T, ShellDeleter>;
using IdList = ShellBlock<ITEMIDLIST>;

std::string ToAnsi(const wchar_t* text) {
  std::string ansi(WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, ansi.data(), static_cast<int>(ansi.size()), nullptr, nullptr);
  return std::string(FieldText(ansi));
}

std::wstring ToWide(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  const int size = static_cast<int>(text.size());
  wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), size));
  return wide;
}

IdList ComputerId() {
  ITEMIDLIST* id = nullptr;
  SHGetSpecialFolderLocation(GetDesktopWindow(), CSIDL_DRIVES, &id);
  return IdList(id);
}

ShellFolder DesktopFolder() {
  ShellFolder desktop;
  SHGetDesktopFolder(desktop.put());
  return desktop;
}

ShellFolder ComputerFolder() {
  const IdList id = ComputerId();
  const ShellFolder desktop = DesktopFolder();
  ShellFolder computer;
  if (id && desktop) desktop->BindToObject(id.get(), nullptr, IID_IShellFolder, computer.putVoid());
  return computer;
}

std::optional<std::string> NameOf(const ShellFolder& folder, const IdList& child, SHGDNF form) {
  STRRET name{};
  if (!folder || !child || FAILED(folder->GetDisplayNameOf(child.get(), form, &name))) return std::nullopt;
  switch (name.uType) {
    case STRRET_WSTR: return ToAnsi(ShellBlock<wchar_t>(name.pOleStr).get());
    case STRRET_CSTR: return std::string(FieldText(name.cStr));
    case STRRET_OFFSET: return reinterpret_cast<const char*>(child.get()) + name.uOffset;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ComputerDisplayName() {
  return NameOf(DesktopFolder(), ComputerId(), SHGDN_INFOLDER);
}

std::vector<std::string> DriveRoots() {
  const ShellFolder computer = ComputerFolder();
  UB_InterfacePtr<IEnumIDList> children;
  if (computer) computer->EnumObjects(GetDesktopWindow(), SHCONTF_FOLDERS, children.put());

  std::vector<std::string> roots;
  for (ITEMIDLIST* child = nullptr; children && children->Next(1, &child, nullptr) == S_OK;) {
    const auto name = NameOf(computer, IdList(child), SHGDN_FORPARSING);
    if (name && EndsWithChar(*name, '\\')) roots.push_back(*name);
  }
  return roots;
}

std::optional<std::string> DriveDisplayName(const std::string& root) {
  const ShellFolder computer = ComputerFolder();
  std::wstring path = ToWide(JoinPath(root, ""));
  ITEMIDLIST* drive = nullptr;
  if (!computer ||
      FAILED(computer->ParseDisplayName(GetDesktopWindow(), nullptr, path.data(), nullptr, &drive, nullptr)))
    return std::nullopt;
  return NameOf(computer, IdList(drive), SHGDN_INFOLDER);
}

std::optional<std::string> ShareDisplayName(const std::string& share) {
  SHFILEINFOA info{};
  if (!SHGetFileInfoA(share.c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME)) return std::nullopt;
  return std::string(FieldText(info.szDisplayName));
}
