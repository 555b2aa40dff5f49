#include "painter/commands/scc/scc_file_lists.h"

#include <set>

#include "api/item_lookup.h"
#include "base/text.h"

SccCommandFiles Scc_BuildFileLists(const CUB_View& pane, const std::vector<ItemPtr>& items) {
  SccCommandFiles files(pane.state().pool);
  NoCaseSet libraries;
  for (const ItemPtr& item : items) {
    const auto name = UB_BuildEntrySourceName(item.get());
    if (!name || name->file.empty()) continue;
    files.names.push_back(name->file);
    files.isEntry.push_back(!name->library.empty());
    files.items.push_back(item);
    if (name->library.empty()) continue;
    files.records.Add(name->entry, name->library, name->file);
    if (libraries.insert(name->library).second) files.libraries.push_back(name->library);
  }
  return files;
}
