/*
 * Implements the interface methods of the item classes on top of virtual methods that return plain
 * values or throw. A call from outside enters a `Get` or `Property` method, runs the matching
 * virtual inside `Guarded`, and has its result handed out or its failure reported. The item's
 * location, URL and type are shared state: the location may be composed late from `place_` and the
 * label, and the URL is kept until the type label or the location changes.
 */
#include "framework/item_base.h"

#include "api/item_creators.h"
#include "base/file_kind.h"
#include "base/host_string.h"
#include "base/paths.h"
#include "base/string_table.h"

CUB_Item::CUB_Item(IUB_ServiceContainer* services, Location location)
    : services_(services), location_(std::move(location)) {}

CUB_Item::CUB_Item(IUB_ServiceContainer* services, std::shared_ptr<const Location> place, std::string object)
    : label_(std::move(object)), services_(services), place_(std::move(place)) {}

// A non-null `place_` means that the location is still to be composed. That happens once, with the
// label of that moment; a label changed later does not reach the location.
const Location& CUB_Item::location() const {
  if (place_) {
    location_ = place_->With(part::kObject, label_);
    place_.reset();
  }
  return location_;
}

// The collection is handed out only after `AddChildren` has finished, so a failure halfway gives
// the caller no partial list.
HRESULT CUB_Item::GetChildren(IEnumUnknown** children) {
  return Guarded([&] {
    ItemCollection collection;
    AddChildren(collection);
    return collection.HandOut(children);
  });
}

HRESULT CUB_Item::GetActions(IEnumUnknown** actions) {
  return Guarded([&] {
    ActionCollection collection;
    AddActions(collection);
    return collection.HandOut(actions);
  });
}

HRESULT CUB_Item::HasChildren(BOOL* hasChildren) {
  return Guarded([&] { return HandOutValue(MayHaveChildren(), hasChildren); });
}

HRESULT CUB_Item::GetProperty(IUB_StringObject* name, IUB_StringObject** value) {
  return Guarded([&] {
    const auto text = PropertyText(UB_StringText(name));
    return text ? HandOutText(*text, value) : E_FAIL;
  });
}

HRESULT CUB_Item::GetIntProperty(IUB_StringObject* name, int* value) {
  return Guarded([&] {
    const auto number = PropertyNumber(UB_StringText(name));
    return number ? HandOutValue(*number, value) : E_FAIL;
  });
}

// A number serves as text when there is no text property: an image index of 5 reads as "5". A
// failure reads like a property that the item does not have.
std::optional<std::string> CUB_Item::PropertyText(std::string_view name) {
  std::optional<std::string> text;
  Guarded([&] {
    if (!(text = TextProperty(name)))
      if (const auto number = IntProperty(name)) text = std::to_string(*number);
  });
  return text;
}

std::optional<std::string_view> CUB_Item::WritePropertyText(std::string_view name, std::span<char> text) {
  std::optional<std::string_view> written;
  Guarded([&] { written = WriteTextProperty(name, text); });
  // The text is composed only when the derived class wrote nothing itself or failed.
  return written ? written : CopiedProperty(text, PropertyText(name));
}

std::optional<int> CUB_Item::PropertyNumber(std::string_view name) {
  std::optional<int> number;
  Guarded([&] { number = IntProperty(name); });
  return number;
}

void CUB_Item::AddChildren(ItemCollection&) { throw ResultError(E_FAIL); }

void CUB_Item::AddActions(ActionCollection&) { throw ResultError(E_FAIL); }

std::optional<std::string> CUB_Item::TextProperty(std::string_view name) {
  if (EqualsNoCase(name, property::kUrl)) {
    // Composed once; `SetTypeLabel` and `SetLocation` empty it again.
    if (url_.empty()) url_ = location().Url();
    return url_;
  }
  if (const std::string* kept = KeptText(name)) return *kept;
  return std::nullopt;
}

// Type, label and version always give a text, a single space unless set. The pointer leads into
// the item, so it holds only while the item lives and its field is not reset.
const std::string* CUB_Item::KeptText(std::string_view name) const {
  if (EqualsNoCase(name, property::kType)) return &type_;
  if (EqualsNoCase(name, property::kLabel)) return &label_;
  if (EqualsNoCase(name, property::kSize)) return size_ ? &*size_ : nullptr;
  if (EqualsNoCase(name, property::kAttributes)) return attributes_ ? &*attributes_ : nullptr;
  if (EqualsNoCase(name, property::kVersion)) return &version_;
  return nullptr;
}

std::optional<int> CUB_Item::IntProperty(std::string_view name) {
  static constexpr std::pair<std::string_view, int Images::*> kImageProperties[] = {
      {property::kImageIndex, &Images::normal},
      {property::kSelectedImageIndex, &Images::selected},
      {property::kExpandedImageIndex, &Images::expanded},
      {property::kStateImageIndex, &Images::state},
  };
  // An image that was not set is reported as a missing property and not as -1.
  for (const auto& [propertyName, image] : kImageProperties)
    if (EqualsNoCase(name, propertyName) && images_.*image != kNoImage) return images_.*image;
  return std::nullopt;
}

// Asks the virtual `parentLocation`, so a class that overrides it also changes which category is
// found here. Throws when the creation fails.
ItemPtr CUB_Item::GetParentsItem() const {
  ItemPtr parents;
  Check(KL_CreateParentExpansions(services(), UB_MakeString(parentLocation().Url()).get(), IUB_Item::kIid,
                                  parents.putVoid()));
  return parents;
}

Location CUB_Item::parentLocation() const { return ParentLocation(location()); }

Location CUB_Item::LocationWithPath(std::string_view path) const {
  Location child = location();
  child.Set(part::kPath, path);
  return child;
}

void CUB_Item::SetTypeLabel(UINT typeId) { SetTypeLabel(LoadText(typeId)); }

void CUB_Item::SetTypeLabel(std::string_view type) {
  location();  // A location still to be composed is composed first, so that it takes the type.
  type_ = type;
  location_.Set(part::kType, type_);
  url_.clear();
}

// Dropping `place_` matters: otherwise the next `location()` would overwrite the new location with
// the composed one.
void CUB_Item::SetLocation(Location location) {
  location_ = std::move(location);
  place_.reset();
  url_.clear();
}

std::optional<int> CUB_ParentsItem::IntProperty(std::string_view name) {
  // Answers 1 or 0 for this property, never nothing: a type of "^Up" gives 1.
  if (EqualsNoCase(name, property::kIsDefaultParents)) return FindChar(type(), kUpwardMark) != kNotFound;
  return CUB_Item::IntProperty(name);
}

// Drops the object and type, then shortens the path to its folder. An empty path or a workspace
// root loses path and host instead, which leads to the top; a path without a folder part stays as
// it is.
Location ParentLocation(Location location) {
  location.Remove(part::kObject).Remove(part::kType);
  // A copy, because `folder` is a view into it and has to stay valid while the location's own path
  // is replaced.
  const std::string path = location.path();
  if (path.empty() || GetWorkspaceFileKind(path) == CUB_FileKind::Root)
    location.Remove(part::kPath).Remove(part::kHost);
  else if (const std::string_view folder = FolderOf(path); !folder.empty())
    location.Set(part::kPath, folder);
  return location;
}
