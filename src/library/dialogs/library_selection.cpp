#include "library/dialogs/library_selection.h"

#include "base/controls.h"
#include "base/kinds.h"
#include "base/library_file.h"
#include "base/pool.h"
#include "base/text.h"
#include "library/dialogs/object_type_box.h"
#include "platform/development_services.h"
#include "resources/library/library_ids.h"

namespace {

std::string RememberedSelection(IUB_Environment* environment) {
  constexpr int kUsualSize = 1024;
  std::string text(kUsualSize, '\0');
  int size = kUsualSize;
  if (!GetLibrarySelection(environment, text.data(), &size) && size > 0) {
    text.assign(size, '\0');
    GetLibrarySelection(environment, text.data(), &size);
  }
  return std::string(FieldText(text));
}

std::string RememberCurrentLibrary(IUB_Environment* environment) {
  const std::string library = CurrentLibrary(environment);
  SetLibrarySelection(environment, library.c_str());
  return library;
}

}  // namespace

std::vector<std::string> SelectedLibraries(HWND dialog, int listId) {
  const HWND list = GetDlgItem(dialog, listId);
  std::vector<std::string> selected;
  for (int line = 0, count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)); line < count; ++line)
    if (SendMessageA(list, LB_GETSEL, line, 0) > 0) selected.push_back(ListBoxText(list, line));
  return selected;
}

std::optional<std::string> ObjDlg_GetDialogLibrary(IUB_Environment& environment, HWND dialog,
                                                   ObjectKind kindWithoutBox) {
  const std::vector<std::string> selected = SelectedLibraries(dialog);
  if (selected.size() == 1) return selected.front();
  const bool isExtended = GetWindowLongA(GetDlgItem(dialog, IDC_LIBRARY_LIST), GWL_STYLE) & LBS_EXTENDEDSEL;
  const KindInfo* kind =
      FindKind(GetDlgItem(dialog, IDC_OBJECT_TYPE) ? SelectedObjectKind(dialog) : kindWithoutBox);
  if (!isExtended || !kind || !environment.currentApplication) return std::nullopt;

  const std::string entry =
      (ControlText(dialog, IDC_NAME) + ".").append(kind->isCompiled ? kind->typeCode : kind->sourceExtension);
  const NoCaseSet candidates(selected.begin(), selected.end());
  const PoolPtr<char> searchOrder(GetLibraryListText(&environment, *environment.currentApplication),
                                  {environment.pool});
  for (const std::string_view path : Split(TextOf(searchOrder.get()), ';')) {
    if (!candidates.contains(path)) continue;
    const LibraryFile library(environment.pool, std::string(path));
    if (library && library.Has(entry)) return std::string(path);
  }
  return std::nullopt;
}

void ObjDlg_RestoreLibrarySelection(const ObjDlgContext& context, HWND dialog) {
  const HWND list = GetDlgItem(dialog, IDC_LIBRARY_LIST);
  NoCaseMap<int> lines;
  for (int index = 0; std::string & line : ListBoxLines(list)) lines.emplace(std::move(line), index++);
  const auto select = [&](std::string_view library) {
    const auto line = lines.find(library);
    if (line != lines.end()) SendMessageA(list, LB_SETSEL, TRUE, line->second);
    return line != lines.end();
  };

  std::string remembered = RememberedSelection(context.environment);
  if (remembered.empty()) remembered = RememberCurrentLibrary(context.environment);
  for (const std::string_view library : Split(remembered, ';')) {
    constexpr int kEveryLine = -1;
    if (!select(library) && !select(RememberCurrentLibrary(context.environment)))
      SendMessageA(list, LB_SETSEL, TRUE, kEveryLine);
  }
}

void ObjDlg_SaveLibrarySelection(const ObjDlgContext& context, HWND dialog) {
  if (SendDlgItemMessageA(dialog, IDC_LIBRARY_LIST, LB_GETCOUNT, 0, 0) <= 0) return;
  std::string selection;
  for (const std::string& library : SelectedLibraries(dialog)) selection += library + ";";
  SetLibrarySelection(context.environment, selection.c_str());
}
