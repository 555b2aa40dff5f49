#include "scc/connect_dialog.h"

#include "base/controls.h"
#include "base/dialog_object.h"
#include "platform/system_services.h"
#include "resources/scc/scc_ids.h"

namespace {

class ConnectDialog : public CKL_Dialog {
 public:
  ConnectDialog() : CKL_Dialog(GetActiveWindow(), IDD_SCC_CONNECT) {}

 private:
  INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM) override {
    if (message == WM_INITDIALOG) {
      CheckRadioButton(hwnd(), IDC_SCC_ONLINE, IDC_SCC_OFFLINE, IDC_SCC_ONLINE);
      sys_CenterWindow(nullptr, hwnd());
      return TRUE;
    }
    const int command = message == WM_COMMAND ? LOWORD(wParam) : 0;
    if (command != IDOK && command != IDCANCEL) return FALSE;
    EndDialog(hwnd(), IsChecked(hwnd(), IDC_SCC_ONLINE) ? command : IDCANCEL);
    return TRUE;
  }
};

}  // namespace

bool UserWantsToConnect() { return ConnectDialog().DoModal() == IDOK; }
