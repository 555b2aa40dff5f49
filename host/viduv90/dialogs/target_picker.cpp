// The combo box of a tool's window that chooses among the targets of the workspace.

#include <windowsx.h>

#include <atomic>
#include "base/collection.h"

#include "base/host_string.h"
#include "base/services.h"
#include "platform/choosers.h"

namespace {

using TargetPtr = UB_InterfacePtr<IUB_WorkspaceTarget>;

/// It has no id of its own, so it answers only IUnknown's.
class TargetPicker final : public IUB_TargetPicker {
 public:
  explicit TargetPicker(IUB_ServiceContainer* workspace) : workspace_(GetService<IUB_Workspace>(workspace)) {}

  static void* operator new(std::size_t bytes) { return CheckAllocated(vm_MemAlloc(bytes)); }
  static void operator delete(void* block) { vm_MemFree(block); }

  HRESULT WINAPI QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = iid == IID_IUnknown ? this : nullptr;
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG WINAPI AddRef() override { return ++references_; }
  ULONG WINAPI Release() override {
    const ULONG remaining = --references_;
    if (remaining == 0) delete this;
    return remaining;
  }

  HRESULT WINAPI Init(HWND, HWND comboBox, BOOL withDefault) override {
    return Guarded([&] {
      combo_ = comboBox;
      targets_ = Elements<IUB_WorkspaceTarget>(Fetch(workspace_, &IUB_Workspace::EnumTargets));
      ComboBox_ResetContent(combo_);
      for (const TargetPtr& target : targets_)
        ComboBox_AddString(combo_,
                           FetchText(Query<IUB_TargetInfo>(target), &IUB_TargetInfo::GetDisplayName).c_str());
      const TargetPtr chosen =
          withDefault ? Fetch(workspace_, &IUB_Workspace::GetDefaultTarget) : TargetPtr();
      const auto found = std::ranges::find(targets_, chosen);
      ComboBox_SetCurSel(combo_,
                         found == targets_.end() ? (targets_.empty() ? -1 : 0) : found - targets_.begin());
      return S_OK;
    });
  }

  HRESULT WINAPI MeasureItem(MEASUREITEMSTRUCT* measure) override {
    measure->itemHeight = std::max<UINT>(measure->itemHeight, 16);
    return S_OK;
  }

  HRESULT WINAPI DrawItem(const DRAWITEMSTRUCT* draw) override {
    const bool isSelected = draw->itemState & ODS_SELECTED;
    FillRect(draw->hDC, &draw->rcItem, GetSysColorBrush(isSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (draw->itemID == static_cast<UINT>(-1)) return S_OK;
    std::string text(static_cast<std::size_t>(std::max(ComboBox_GetLBTextLen(combo_, draw->itemID), 0)) + 1,
                     '\0');
    ComboBox_GetLBText(combo_, draw->itemID, text.data());
    SetBkMode(draw->hDC, TRANSPARENT);
    SetTextColor(draw->hDC, GetSysColor(isSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT bounds = draw->rcItem;
    bounds.left += 2;
    DrawTextA(draw->hDC, text.c_str(), -1, &bounds, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    return S_OK;
  }

  HRESULT WINAPI GetSelectedTarget(IUB_WorkspaceTarget** target) override {
    *target = nullptr;
    const int selected = combo_ ? ComboBox_GetCurSel(combo_) : -1;
    if (selected < 0 || static_cast<std::size_t>(selected) >= targets_.size()) return S_FALSE;
    return TargetPtr(targets_[static_cast<std::size_t>(selected)]).HandOut(target);
  }

 private:
  UB_InterfacePtr<IUB_Workspace> workspace_;
  std::vector<TargetPtr> targets_;
  HWND combo_ = nullptr;
  std::atomic<ULONG> references_ = 1;
};

}  // namespace

KW_SIBLING_EXPORT HRESULT WINAPI sys_Ord899(IUB_ServiceContainer* workspace, IUB_TargetPicker** picker) {
  *picker = nullptr;
  return Guarded([&] {
    *picker = new TargetPicker(workspace);
    return S_OK;
  });
}
