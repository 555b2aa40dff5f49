#include "painter/pane/list_columns.h"

#include "base/string_table.h"
#include "painter/pane/pane.h"
#include "resources/shared_ids.h"

namespace {

struct Column {
  UINT labelId;
  const char* dataType;
  const char* sortMarker;
  const char* property;
  int width;
  BOOL PainterStateBlock::*option;  ///< Null for the column that is always there.
};

constexpr Column kColumns[] = {
    {IDS_COLUMN_NAME, "string", "tna", property::kLabel, 135, nullptr},
    {IDS_COLUMN_VERSION, "string", "a", property::kVersion, 40, &PainterStateBlock::DisplayVersion},
    {IDS_COLUMN_MODIFICATION_DATE, "date", "a", property::kModificationDate, 105,
     &PainterStateBlock::DisplayModDate},
    {IDS_COLUMN_COMPILATION_DATE, "date", "a", property::kCompilationDate, 105,
     &PainterStateBlock::DisplayDates},
    {IDS_COLUMN_SIZE, "numeric", "a", property::kSize, 45, &PainterStateBlock::DisplaySizes},
    {IDS_COLUMN_COMMENT, "string", "a", property::kComment, 550, &PainterStateBlock::DisplayComments},
};

}  // namespace

void BuildColumnLayout(CUB_View& list) {
  std::string layout;
  std::string widths;
  for (const auto& [labelId, dataType, sortMarker, property, width, option] : kColumns) {
    if (option && !(list.state().*option)) continue;
    layout += Format("%s,%s,%s,%s,", LoadText(labelId), dataType, sortMarker, property);
    widths += Format("%d,", width);
  }
  UB_SetProperty(list.browser(), property::kColumnLayout, layout);
  UB_SetProperty(list.browser(), property::kColumnWidths, widths);
}
