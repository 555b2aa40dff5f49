// The leaves and wrapper nodes of the object browser: a member's text, the member that holds it, and the
// nodes that stand for a control or a structure.

#include <algorithm>

#include "api/command_ids.h"
#include "base/string_table.h"
#include "items/item_images.h"
#include "items/members/object_browser.h"
#include "items/menus/command_action.h"
#include "resources/items/item_ids.h"
#include "resources/picture_ids.h"
#include "resources/shared_ids.h"

namespace {

constexpr UB_ImageKey kTextImagesKey = MakeGuid("21069225-B9E2-11D1-A49D-080009DCA9DB");
constexpr char kPasteProperty[] = "Paste";
constexpr char kTextItemType[] = "TextItem";

/// Its picture in the strip of text images.
int TextPictureOf(std::string_view category) {
  // Picture 0 is left for categories that are not in this table.
  static constexpr std::pair<char, int> kPictures[] = {
      {kCategoryFunctions, 1},         {kCategoryEvents, 2},          {kCategoryProperties, 3},
      {kCategoryInstanceVariables, 4}, {kCategorySharedVariables, 5}, {kCategoryGlobalVariables, 6},
      {kCategoryExternalFunctions, 7},
  };
  // The size test also protects the read of the first letter below. An empty category or one such
  // as "pe" gives 0, while the events letter gives 2.
  if (category.size() != 1) return 0;
  const char letter = ToLower(category)[0];
  const auto found = std::ranges::find(kPictures, letter, &std::pair<char, int>::first);
  return found == std::end(kPictures) ? 0 : found->second;
}

bool OffersProperties(std::string_view category) {
  static constexpr char kWithProperties[] = {kCategoryEvents, kCategoryFunctions, kCategoryExternalFunctions};
  // The category must be exactly one of these letters; a longer text that starts with one does not
  // count.
  return category.size() == 1 && std::ranges::count(kWithProperties, category[0]) != 0;
}

/// A member's text: a prototype, a declaration, an attribute's name.
class TextItem final : public CUB_BasicItem {
 public:
  // Copies the category, so the view that is passed in need not outlive the call.
  TextItem(IUB_ServiceContainer* services, Location location, std::string_view category)
      : CUB_BasicItem(services, std::move(location)), category_(category) {
    // Without a "text" part the label stays as the base class left it.
    if (this->location().Has(part::kText)) label_ = this->location().Get(part::kText);
    SetTypeText(kTextItemType);
    hasChildren_ = true;
    images_.normal =
        ImageAfter(RegisteredBitmap(services, kTextImagesKey, IDB_MEMBER_TEXTS), TextPictureOf(category_));
  }

 private:
  void AddActions(ActionCollection& actions) override {
    // For the other categories the request for actions fails; it does not give an empty menu.
    if (!OffersProperties(category_)) throw ResultError(E_FAIL);
    actions.Add(UB_CreateCommandAction(services(), IDS_ACTION_PROPERTIES, ID_MEMBER_PROPERTIES, true));
  }

  std::optional<std::string> TextProperty(std::string_view name) override {
    // The pasted text is worked out from the label, the category and the "subitem" on each
    // request. Other names go to the base class.
    if (EqualsNoCase(name, kPasteProperty))
      return PasteText(label_, category_, location().Get(part::kSubitem));
    return CUB_BasicItem::TextProperty(name);
  }

  std::string category_;
};

/// One member of an object; its only child shows its text.
class CUB_MemberItem final : public CUB_ParentsItem {
 public:
  // Keeps its own copy of the text until the child is asked for. The category is taken from
  // "browse" at once, since the child's location loses that part.
  CUB_MemberItem(IUB_ServiceContainer* services, Location location, std::string_view text)
      : CUB_ParentsItem(services, std::move(location)),
        text_(text),
        category_(this->location().Get(part::kBrowse)) {
    // The label is the same for all members; what tells them apart is the text that the child
    // shows.
    label_ = LoadText(IDS_CATEGORY_PROPERTIES);
    SetTypeText(label_);
    hasChildren_ = true;
  }

 private:
  void AddChildren(ItemCollection& children) override {
    Location text = location();
    // The category travels as an argument from here on, so "browse" is dropped, and "text" is
    // replaced by this member's text, from which TextItem takes its label. The changes are made to
    // a copy and leave this item's location as it was.
    text.Remove(part::kBrowse).Remove(part::kText).Set(part::kText, text_);
    children.Add(UB_CreateTextItem(services(), text, category_));
  }

  std::string text_;
  std::string category_;
};

/// A control, a nested control or a control of a Recordpane object: its child, the class item of the same
/// location, is what the tree shows.
class WrapperItem final : public CUB_ParentsItem {
 public:
  WrapperItem(IUB_ServiceContainer* services, Location location, WrapperKind kind)
      : CUB_ParentsItem(services, std::move(location)) {
    // The number of the kind is the index, so the labels must stand in the order of WrapperKind,
    // and a new kind needs a label here.
    static constexpr std::string_view kLabels[] = {"ControlItem", "ControlSubItem", "RPItem"};
    label_ = kLabels[static_cast<int>(kind)];
    SetTypeText(label_);
    hasChildren_ = true;
  }

 private:
  void AddChildren(ItemCollection& children) override {
    // The location goes on unchanged, so its "browse" letter, set by whoever made the wrapper,
    // decides what the class item is and lists.
    children.Add(UB_CreateClassItem(services(), location()));
  }

  std::optional<std::string> TextProperty(std::string_view name) override {
    // Pasting gives the fixed label of the wrapper, such as "ControlItem", not the name of the
    // control.
    if (EqualsNoCase(name, kPasteProperty)) return label_;
    return CUB_ParentsItem::TextProperty(name);
  }
};

using ControlItem = WrapperItem;
using ControlSubItem = WrapperItem;
using RPItem = WrapperItem;

}  // namespace

ItemPtr UB_CreateTextItem(IUB_ServiceContainer* services, const Location& location,
                          std::string_view category) {
  return Make<TextItem>(services, location, category);
}

// The item stands between a category and its text: its child is made through UB_CreateTextItem
// with the text given here.
ItemPtr CreateMemberItem(IUB_ServiceContainer* services, const Location& location, std::string_view text) {
  return Make<CUB_MemberItem>(services, location, text);
}

// One class serves all wrapper kinds; within it the kind changes nothing but the label, and with
// it the type text and the pasted text.
ItemPtr CreateWrapperItem(IUB_ServiceContainer* services, const Location& location, WrapperKind kind) {
  return Make<WrapperItem>(services, location, kind);
}
