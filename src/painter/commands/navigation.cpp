#include "painter/commands/navigation.h"

#include "base/host_string.h"
#include "items/dialogs/set_root_dialog.h"
#include "painter/pane/pane.h"

void View_OnBack(CUB_View& pane) { pane.browser()->Back(); }

void View_OnForward(CUB_View& pane) { pane.browser()->Forward(); }

void View_OnUpOneLevel(CUB_View& pane) { pane.browser()->Up(); }

void View_OnSetRoot(CUB_View& pane) {
  LibraryLocationDialog(pane.window(), pane.services(), pane.browser()).DoModal();
}

void View_OnRefresh(CUB_View& pane) { pane.browser()->Refresh(); }

void View_RefreshCurrent(CUB_View& pane) {
  pane.browser()->SetBrowseOptions(UB_MakeString(pane.painter().browseOptions()).get());
}
