#include "base/listing_batch.h"

namespace {

/// The outermost batch of this thread.
thread_local ListingBatch* outermost = nullptr;

}  // namespace

ListingBatch::ListingBatch() {
  if (!outermost) outermost = this;
}

ListingBatch::~ListingBatch() {
  if (outermost == this) outermost = nullptr;
}

std::shared_ptr<const void>* ListingBatch::Kept(std::type_index type, const std::string& key) {
  return outermost ? &outermost->kept_[{type, key}] : nullptr;
}
