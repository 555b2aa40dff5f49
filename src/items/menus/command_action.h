#pragma once

#include <string>

#include "api/item.h"
#include "base/counted_object.h"

/// A line of a context menu. It posts its command to the painter, which carries it out on its selection
/// once the menu has closed.
class CUB_CommandAction final : public CountedObject<IUB_Action, IUB_Properties> {
 public:
  CUB_CommandAction(IUB_ServiceContainer* services, UINT labelId, UINT command, bool enabled);

  HRESULT WINAPI Execute() override;
  HRESULT WINAPI CanExecute(BOOL* canExecute) override;

  HRESULT WINAPI GetProperty(IUB_StringObject* name, IUB_StringObject** value) override;
  HRESULT WINAPI SetProperty(IUB_StringObject*, IUB_StringObject*) override { return E_NOTIMPL; }
  HRESULT WINAPI GetIntProperty(IUB_StringObject* name, int* value) override;
  HRESULT WINAPI SetIntProperty(IUB_StringObject* name, int value) override;

  void InsertSeparatorAfter() { separatorAfter_ = TRUE; }

 private:
  /// False when there is no painter window to carry the command out.
  bool PostCommand() const;

  /// Null for any other name than that of a flag.
  int* FlagNamed(IUB_StringObject* name);

  UB_InterfacePtr<IUB_ServiceContainer> services_;
  std::string label_;
  UINT command_;
  int enabled_;
  int separatorAfter_ = FALSE;
};

/// Every line of an item's menu; what sets one apart is its row of the menu table (menu_commands.h).
UB_InterfacePtr<CUB_CommandAction> UB_CreateCommandAction(IUB_ServiceContainer* services, UINT labelId,
                                                          UINT command, bool enabled);
