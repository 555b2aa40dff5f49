/*
 * Puts the columns whose display option is on, and the name column, into one comma-separated text
 * and hands it to the list's browser as a property.
 */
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
  BOOL PainterStateBlock::*option;  ///< Null for the column that is always there.
};

constexpr Column kColumns[] = {
    {IDS_COLUMN_NAME, "string", "tna", property::kLabel, nullptr},
    {IDS_COLUMN_VERSION, "string", "a", property::kVersion, &PainterStateBlock::DisplayVersion},
    {IDS_COLUMN_MODIFICATION_DATE, "date", "a", property::kModificationDate,
     &PainterStateBlock::DisplayModDate},
    {IDS_COLUMN_COMPILATION_DATE, "date", "a", property::kCompilationDate, &PainterStateBlock::DisplayDates},
    {IDS_COLUMN_SIZE, "numeric", "a", property::kSize, &PainterStateBlock::DisplaySizes},
    {IDS_COLUMN_COMMENT, "string", "a", property::kComment, &PainterStateBlock::DisplayComments},
};

}  // namespace

void BuildColumnLayout(CUB_View& list) {
  std::string layout;
  for (const auto& [labelId, dataType, sortMarker, property, option] : kColumns) {
    // The null test must come first, because a null member pointer may not be applied to the
    // state.
    if (option && !(list.state().*option)) continue;
    // A column adds four fields, the last also followed by a comma. With sizes as the sole option
    // on, the layout holds eight fields: four for the name, then four for the size.
    layout += Format("%s,%s,%s,%s,", LoadText(labelId), dataType, sortMarker, property);
  }
  UB_SetProperty(list.browser(), property::kColumnLayout, layout);
}
