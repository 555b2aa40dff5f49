/*
 * Connects the painter to the layout manager. The manager first receives a factory that opens tree
 * and list panes by class name; after that a layout text can be applied, which is either the one
 * kept in the settings or the built-in one. Saving writes the manager's current text to the same
 * setting that the next start reads.
 */
#include "painter/window/layout.h"

#include "base/host_string.h"
#include "painter/pane/pane.h"
#include "platform/painter_windows.h"

namespace {

// Used twice: given to the manager along with the layout key, and applied directly when the saved
// text is missing or refused.
constexpr char kBuiltInLayout[] =
    "KWTV{0 _KL_TVBV_{1 [file://?type=Computer][]}36 "
    "_KL_LVBV_{1 [file://?type=Computer][][0,tna,][135,105,105,45,550,]}64 }";
constexpr char kLayoutKey[] = "Layout\\Library";

constexpr char kSection[] = "Layout\\Default";
constexpr char kSetting[] = "Library";
constexpr int kSettingSize = 2048;

class CUB_ViewFactory final : public CountedObject<IUB_ViewFactory> {
 public:
  explicit CUB_ViewFactory(CUB_LibraryPainter& painter) : painter_(&painter) {}

  // Compares the class name with that of each pane kind and opens the first that matches. A name
  // that belongs to neither kind gives E_FAIL.
  HRESULT WINAPI CreateView(IUB_PaneFrame* frame, HWND parent, IUB_StringObject* className,
                            IUB_View** view) override {
    if (!frame || !view) return E_INVALIDARG;
    return Guarded([&] {
      for (const PaneKind kind : {PaneKind::Tree, PaneKind::List})
        if (UB_StringText(className) == ViewClassName(kind))
          return CUB_View::Open(kind, *painter_, frame, parent).HandOut(view);
      return E_FAIL;
    });
  }

 private:
  UB_InterfacePtr<CUB_LibraryPainter> painter_;
};

}  // namespace

void PrepareLayout(CUB_LibraryPainter& painter, IUB_LayoutManager& manager) {
  manager.SetViewFactory(Make<CUB_ViewFactory>(painter).get());
  manager.SetLayoutKey(UB_MakeString(kLayoutKey).get(), UB_MakeString(kBuiltInLayout).get());
}

void ApplySavedLayout(IUB_Environment& environment, IUB_LayoutManager& manager) {
  // The buffer keeps its full size after the read, so the text is passed on through `c_str()`,
  // which ends it at the first null.
  std::string saved(kSettingSize, '\0');
  const bool isSaved =
      sys_SettingGetString(&environment, kSection, kSetting, "", saved.data(), kSettingSize) > 0;
  if (!isSaved || FAILED(manager.ApplyLayout(UB_MakeString(saved.c_str()).get())))
    manager.ApplyLayout(UB_MakeString(kBuiltInLayout).get());
}

void SaveLayout(IUB_Environment& environment, IUB_LayoutManager& manager) {
  StringPtr layout;
  // A failure here leaves the setting as it was, so the last layout saved is kept.
  if (FAILED(manager.GetLayout(layout.put()))) return;
  const auto text = OptionalText(layout);
  sys_SettingSetString(&environment, kSection, kSetting, text ? text->c_str() : nullptr);
}

void ShowPane(IUB_LayoutManager& manager, PaneKind kind) {
  // Receives the reference that `ShowView` hands out and drops it on return, as nothing more is
  // done with the view here.
  UB_InterfacePtr<IUB_View> shown;
  manager.ShowView(UB_MakeString(ViewClassName(kind)).get(),
                   IUB_LayoutManager::kCreateIfMissing | IUB_LayoutManager::kGiveFocus, shown.put());
}
