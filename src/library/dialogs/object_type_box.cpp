#include "library/dialogs/object_type_box.h"

#include <algorithm>

#include "base/controls.h"
#include "base/kinds.h"
#include "base/string_table.h"
#include "library/dialogs/object_list.h"
#include "platform/system_services.h"
#include "resources/library/library_ids.h"

namespace {

/// In the table's order: those with a painter, and of them those that run or are inherited where asked.
std::vector<ObjectKind> KindsOfTable(bool runs, bool inherits) {
  std::vector<ObjectKind> kinds;
  for (const KindInfo& kind : kKinds) {
    if (kind.libraryType == kNoLibraryType || (runs && !kind.isRunnable) || (inherits && !kind.isInheritable))
      continue;
    kinds.push_back(kind.objectKind);
  }
  return kinds;
}

std::vector<ObjectKind> OfferedKinds(const IUB_Environment& environment, bool runs, bool inherits) {
  using enum ObjectKind;
  if (environment.IsEdition(kEditionReportsOrForms)) {
    if (environment.IsEdition(kEditionFormDesign))
      return runs ? std::vector{Form, Report} : std::vector{Form, Pipeline, Query, Report};
    return runs ? std::vector{Report} : std::vector{Query, Report};
  }
  if (environment.IsEdition(kEditionRecordpanes))
    return runs ? std::vector{Recordpane} : std::vector{Recordpane, Pipeline, Query};
  return KindsOfTable(runs, !runs && inherits);
}

UINT LabelOf(ObjectKind kind) {
  const KindAlias* alias = FindAlias(kind);
  return alias ? alias->pluralId : FindKind(kind)->pluralId;
}

const char* SelectionKey(const ObjDlgContext& context, bool inherits) {
  if (context.requestedKind == kRunnableObjects) return "RunSelection";
  return inherits ? "InheritSelection" : "OpenSelection";
}

LRESULT AddKindLine(HWND box, ObjectKind kind) {
  const LRESULT line = SendPointer(box, CB_INSERTSTRING, -1, LoadText(LabelOf(kind)).c_str());
  SendMessageA(box, CB_SETITEMDATA, line, static_cast<LPARAM>(kind));
  return line;
}

}  // namespace

void ObjDlg_FillTypeCombo(ObjDlgContext& context, HWND dialog, bool inherits) {
  // `kind` is about to become the user's choice.
  if (context.kind == kRunnableObjects) context.requestedKind = kRunnableObjects;
  const auto kinds = OfferedKinds(*context.environment, context.requestedKind == kRunnableObjects, inherits);
  const HWND box = GetDlgItem(dialog, IDC_OBJECT_TYPE);
  for (const ObjectKind kind : kinds) AddKindLine(box, kind);

  const auto queries = std::ranges::find(kinds, ObjectKind::Query);
  const std::size_t line = context.kind == ObjectKind::Query && queries != kinds.end()
                               ? queries - kinds.begin()
                               : sys_ProfileGetInt(context.environment, LoadText(IDS_SECTION_KW).c_str(),
                                                   SelectionKey(context, inherits), 0);
  SendMessageA(box, CB_SETCURSEL, line < kinds.size() ? line : 0, 0);
  ObjDlg_OnTypeChange(context, dialog, inherits);
}

void ObjDlg_ShowFixedType(const ObjDlgContext& context, HWND dialog, ObjectKind shown, bool inherits) {
  const HWND box = GetDlgItem(dialog, IDC_OBJECT_TYPE);
  const auto kinds = OfferedKinds(*context.environment, false, inherits);
  for (const ObjectKind kind : kinds) AddKindLine(box, kind);
  const auto offered = std::ranges::find(kinds, shown);
  SendMessageA(box, CB_SETCURSEL, offered != kinds.end() ? offered - kinds.begin() : AddKindLine(box, shown),
               0);
  EnableWindow(box, FALSE);
}

void ObjDlg_OnTypeChange(ObjDlgContext& context, HWND dialog, bool inherits) {
  const LRESULT line = SendDlgItemMessageA(dialog, IDC_OBJECT_TYPE, CB_GETCURSEL, 0, 0);
  sys_ProfileSetString(context.environment, LoadText(IDS_SECTION_KW).c_str(), SelectionKey(context, inherits),
                       std::to_string(line).c_str());
  context.kind = SelectedObjectKind(dialog);
  if (const KindInfo* kind = FindKind(context.kind)) {
    CopyText(context.extension, kind->sourceExtension);
    CopyText(context.typeFilter, kind->sourceExtension);
  }
  ObjDlg_RefillEntryList(context, dialog, std::string(FieldText(context.typeFilter)), true);
}

ObjectKind SelectedObjectKind(HWND dialog) {
  const HWND box = GetDlgItem(dialog, IDC_OBJECT_TYPE);
  const LRESULT line = SendMessageA(box, CB_GETCURSEL, 0, 0);
  return static_cast<ObjectKind>(box ? SendMessageA(box, CB_GETITEMDATA, line, 0) : CB_ERR);
}

int PictureTypeOf(ObjectKind kind) {
  if (const KindAlias* alias = FindAlias(kind)) return alias->libraryType;
  const KindInfo* row = FindKind(kind);
  return row ? row->libraryType : kNoLibraryType;
}
