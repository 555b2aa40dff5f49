/*
 * Builds pool-allocated records into a list and frees them with their texts, unless the list was
 * given away.
 */
#include "bench/file_records.h"

FileRecords::~FileRecords() {
  for (SccFileRecord* record : records_) {
    for (char** text :
         {&record->fileName, &record->library, &record->localPath, &record->rollbackImage, &record->version})
      FreePoolBlock(pool_, *text);
    FreePoolBlock(pool_, record);
  }
}

SccFileRecord& FileRecords::Add(std::string_view localPath) {
  auto record = MakeInPool<SccFileRecord>(pool_);
  SetPoolText(pool_, record->fileName, "");
  SetPoolText(pool_, record->library, "");
  SetPoolText(pool_, record->localPath, localPath);
  AppendToList(list_.get(), record.get());
  records_.push_back(record.get());
  return *record.release();
}

// Forgetting the records first leaves the destructor nothing to free, so they now belong to the
// caller.
VmList* FileRecords::release() {
  records_.clear();
  return list_.release();
}
