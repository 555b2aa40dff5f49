#pragma once

#include <utility>

#include "items/members/object_browser.h"

/// The types of the controls of a Recordpane object, the first its default, with their picture numbers in
/// the object strip.
inline constexpr std::pair<std::string_view, int> kRecordpaneControlTypes[] = {
    {"column", 37},   {"compute", 38},        {"text", 10},   {"bitmap", 9},     {"ellipse", 23},
    {"graph", 15},    {"line", 18},           {"ole", 34},    {"rectangle", 25}, {"report", 39},
    {"tableblob", 1}, {"roundrectangle", 27}, {"button", 12},
};

/// A category of an object's members (Properties, Events, Functions, Structures, Controls), or a part of
/// the object whose members are browsed further: a structure, a control, a control of a Recordpane object.
/// What it lists, and how it is labelled, follows from the first letter of its location's "browse".
class CUB_ClassItem final : public CUB_BasicItem {
 public:
  CUB_ClassItem(IUB_ServiceContainer* services, Location location);

  /// Sets the item's kind from the location's "type" and gives the type of the class, `kNoClass` for none.
  TypeId ResolveClass(const IUB_Environment& environment);

 private:
  struct Category {
    char letter;
    UINT labelId;  ///< 0: the location's "subitem" is the label.
    void (CUB_ClassItem::*list)(ItemCollection&);
  };
  /// Null for a letter that is no category of its own.
  static const Category* FindCategory(char letter);

  void AddChildren(ItemCollection& children) override;
  void SetImages();

  void ListFunctions(ItemCollection& children);
  void ListProperties(ItemCollection& children);
  void ListStructures(ItemCollection& children);
  void ListStructureFields(ItemCollection& children);
  void ListBrowseCategories(ItemCollection& children);
  void ListControls(ItemCollection& children);
  void ListControlContents(ItemCollection& children);
  void ListRecordpaneControls(ItemCollection& children);
  void ListRecordpaneAttributes(ItemCollection& children);

  /// The type that "classid" names, or else the class that the location names.
  TypeId TypeOf(const IUB_Environment& environment);
  void AddVariables(ItemCollection& children, const IUB_Environment& environment, char pass, TypeId type);

  char category_;
  std::uint16_t objectKind_ = kObjectKindWindow;
};
