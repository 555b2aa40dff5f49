#include "base/messages.h"

#include "resources/shared_ids.h"

int Lib_MessageBox(HWND owner, const std::string& text, UINT style) {
  const int button = MessageBoxA(owner, text.c_str(), LoadText(IDS_LIBRARY).c_str(), style);
  if (owner) UpdateWindow(owner);
  return button;
}

int Lib_MessageBox(HWND owner, UINT textId, UINT style) {
  return Lib_MessageBox(owner, LoadText(textId), style);
}

void Lib_StatusText(IUB_Environment* environment, const UtilEntry& entry, UINT textId) {
  const UtilEntry* library = entry.libraryRecord;
  const bool hasLibrary = entry.kind != EntryKind::BrowserObject && library && library->path;
  const std::string_view name = TextOf(entry.name);

  std::string subject(TextOf(hasLibrary ? library->path : entry.path));
  subject.append("(").append(name.substr(0, name.find('.'))).append(")");
  ShowStatus(environment, textId, subject);
}

void ResetStatus(IUB_Environment* environment) {
  sys_ShowStatusText(environment, environment->stringModule, kEnvironmentStringReady, 0);
}
