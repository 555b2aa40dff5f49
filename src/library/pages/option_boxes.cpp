#include "library/pages/option_boxes.h"

#include "base/controls.h"
#include "base/profile.h"
#include "base/result.h"
#include "base/string_table.h"
#include "resources/library/library_ids.h"
#include "resources/shared_ids.h"

bool Lib_OptionMenuCheck(const PainterStateBlock& state, HWND dialog, BOOL& option, UINT id) {
  const bool isOn = IsChecked(dialog, static_cast<int>(id));
  if (isOn == (option != FALSE)) return false;
  WriteBoolOption(state.environment, id, isOn);
  option = isOn;
  return true;
}

bool Lib_OptionMenuCheck(PainterStateBlock& state, HWND dialog, BOOL PainterStateBlock::*option, UINT id) {
  BOOL value = state.*option;
  const bool hasChanged = Lib_OptionMenuCheck(state, dialog, value, id);
  state.*option = value;
  return hasChanged;
}

void WINAPI KL_UtilSetUserID(IUB_Environment* environment, const char* userId) {
  Guarded([&] {
    sys_ProfileSetString(environment, LoadText(IDS_LIBRARY).c_str(), LoadText(IDS_KEY_USER_ID).c_str(),
                         userId);
  });
}
