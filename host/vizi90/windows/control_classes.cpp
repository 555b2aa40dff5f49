/*
 * Registers copies of the tree view, list view, tab control and list box under names of their own,
 * the last with check marks added. A copy keeps the window procedure and extra bytes of its base,
 * and CS_GLOBALCLASS lets every module in the process use it.
 */
#include "host/vizi90/windows/control_classes.h"

#include "host/vizi90/windows/check_list.h"
#include "platform/vm_dialogs.h"

namespace host {
namespace {

WNDCLASSA ClassLike(const char* base, const char* name) {
  WNDCLASSA windowClass{};
  GetClassInfoA(nullptr, base, &windowClass);
  windowClass.style |= CS_GLOBALCLASS;
  windowClass.hInstance = GetModuleHandleA("VIZI90.dll");
  windowClass.lpszClassName = name;
  return windowClass;
}

}  // namespace

KW_SIBLING_EXPORT void WINAPI host_RegisterControlClasses() {
  // The check list is registered last, so finding it means that the others had their turn.
  if (WNDCLASSA registered; GetClassInfoA(nullptr, kCheckListClass, &registered)) return;

  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  // Has to precede `ClassLike`, which can copy only classes that exist.
  InitCommonControlsEx(&controls);
  for (const WNDCLASSA& windowClass :
       {ClassLike(WC_TREEVIEWA, kTreeViewClass), ClassLike(WC_LISTVIEWA, kListViewClass),
        ClassLike(WC_TABCONTROLA, kTabControlClass), WithCheckMarks(ClassLike(WC_LISTBOXA, kCheckListClass))})
    RegisterClassA(&windowClass);
}

}  // namespace host
