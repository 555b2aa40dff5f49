#include "tests/support/painter_driver.h"

#include <stdexcept>

#include "api/item.h"
#include "base/controls.h"
#include "base/location.h"
#include "platform/painter_windows.h"
#include "platform/system_services.h"
#include "platform/vm_dialogs.h"
#include "tests/support/sandbox.h"
#include "tests/support/waiting.h"

namespace support {
namespace {

constexpr char kLayoutSection[] = "Layout\\Default";
constexpr char kLayoutSetting[] = "Library";

std::string LayoutAt(const std::string& path) {
  const std::string url = Location(kFileService, path).Url();
  return Format("KWTV{0 _KL_TVBV_{1 [%s][]}36 _KL_LVBV_{1 [%s][]}64 }", url, url);
}

HWND FindDescendant(HWND parent, const char* className) {
  if (const HWND child = FindWindowExA(parent, nullptr, className, nullptr)) return child;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (const HWND found = FindDescendant(child, className)) return found;
  return nullptr;
}

PaneDriver PaneOf(HWND painter, const char* className) {
  const HWND control = painter ? FindDescendant(painter, className) : nullptr;
  if (!control) throw std::runtime_error(std::string("The painter has no ") + className);
  return PaneDriver(control);
}

}  // namespace

PainterDriver::PainterDriver(PainterRoot root, UINT mode) {
  if (root != PainterRoot::AsSaved)
    SetSavedLayout(LayoutAt(root == PainterRoot::Sandbox ? TestPath() : "open.kww"));
  window_ = MODULE_EXPORT(KL_Create)(nullptr, mode, nullptr, nullptr, sys_GetEnvironment());
  if (!window_) throw std::runtime_error("The painter does not open");
  PumpMessages();
}

PainterStateBlock& PainterDriver::state() const { return *sys_GetPainterStateBlock(nullptr, window_); }

std::string PainterDriver::Title() const { return WindowText(GetParent(window_)); }

PaneDriver PainterDriver::tree() const { return PaneOf(window_, kTreeViewClass); }

PaneDriver PainterDriver::list() const { return PaneOf(window_, kListViewClass); }

void PainterDriver::SelectRows(const std::string& container, const Texts& labels) const {
  tree().Select(container);
  list().SelectRows(labels);
}

void PainterDriver::Command(UINT id) const {
  Activate();
  GiveCommand(id);
}

bool PainterDriver::IsEnabled(UINT id) const {
  Activate();
  return IsCommandEnabled(id);
}

std::string PainterDriver::MenuText(UINT id) const {
  Activate();
  std::string text(MAX_PATH, '\0');
  text.resize(GetMenuStringA(FrameMenu(), id, text.data(), MAX_PATH, MF_BYCOMMAND));
  return text;
}

void PainterDriver::Activate() const {
  const HWND client = sys_GetEnvironment()->mdiClient;
  const auto document = reinterpret_cast<LRESULT>(GetParent(window_));
  if (SendMessageA(client, WM_MDIGETACTIVE, 0, 0) != document)
    SendMessageA(client, WM_MDIACTIVATE, document, 0);
}

void PainterDriver::Close() {
  if (const HWND window = std::exchange(window_, nullptr)) SendMessageA(window, WM_CLOSE, 0, 0);
  PumpMessages();
}

std::string SavedLayout() {
  constexpr int kRoom = 4096;
  std::string layout(kRoom, '\0');
  layout.resize(
      sys_SettingGetString(sys_GetEnvironment(), kLayoutSection, kLayoutSetting, "", layout.data(), kRoom));
  return layout;
}

void SetSavedLayout(const std::string& layout) {
  sys_SettingSetString(sys_GetEnvironment(), kLayoutSection, kLayoutSetting, layout.c_str());
}

}  // namespace support
