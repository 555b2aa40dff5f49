/*
 * Gives tests a tree of Thing values and the items, categories and actions that present it to a
 * browser. A ThingItem copies name, type and pictures when it is made, but reads children, actions
 * and properties from its Thing when asked. A change to the tree therefore reaches all of a row
 * only through a new listing. Things own their children, and items and actions share ownership of
 * their Thing, so one that was removed lives on while an item refers to it.
 */
#pragma once

// Items over a tree of plain values, which a test changes as it likes. Like the real ones they are made
// anew for every listing.

#include <memory>

#include "base/host_string.h"
#include "base/paths.h"
#include "base/string_table.h"
#include "framework/item_base.h"
#include "resources/shared_ids.h"

// Must be owned by a shared_ptr, as Drive and Add see to, because items and actions call
// shared_from_this.
struct Thing : std::enable_shared_from_this<Thing> {
  static std::shared_ptr<Thing> Drive() {
    auto drive = std::make_shared<Thing>();
    drive->typeId = IDS_TYPE_DRIVE;
    drive->name = "Q:";
    drive->location = Location(kFileService, "Q:\\");
    return drive;
  }

  Thing& Add(UINT childTypeId, const std::string& childName, UINT childCategoryId = IDS_TYPE_FILES);
  Thing& AddFolder(const std::string& childName) { return Add(IDS_TYPE_FOLDERS, childName); }
  Thing& AddFile(const std::string& childName) { return Add(IDS_TYPE_FILE, childName); }
  Thing& AddLibrary(const std::string& childName) { return Add(IDS_TYPE_LIBRARY, childName); }
  Thing& AddWindow(const std::string& childName) { return Add(IDS_TYPE_WINDOW, childName, IDS_TYPE_WINDOWS); }
  Thing& AddMenu(const std::string& childName) { return Add(IDS_TYPE_MENU, childName, IDS_TYPE_MENUS); }
  // Needs a parent, so it cannot be used on the drive. Erasing may destroy this very object, and a
  // reference to it must not be used afterwards unless something else owns it.
  void Remove() {
    std::erase_if(parent->children, [this](const auto& child) { return child.get() == this; });
  }

  // The type is set on a copy, so the stored location stays without it.
  std::string Url() const { return Location(location).Set(part::kType, LoadText(typeId)).Url(); }

  UINT typeId = 0;
  UINT categoryId = 0;
  std::string name;
  Location location;
  NoCaseMap<std::string> properties;
  int image = kNoImage;
  int stateImage = kNoImage;
  std::vector<std::string> actions;  ///< Their labels; a leading "!" disables one.
  std::vector<std::string> executed;
  // Not owning, since the parent owns this object and two owners would keep each other alive.
  Thing* parent = nullptr;
  std::vector<std::shared_ptr<Thing>> children;
};

// Inside a library the child shares the path and is told apart by its object part; elsewhere its
// name is joined to the path, as "Q:\docs" and "a.txt" give "Q:\docs\a.txt". The reference stays
// good when more children are added, because each is allocated on its own.
inline Thing& Thing::Add(UINT childTypeId, const std::string& childName, UINT childCategoryId) {
  Thing& child = *children.emplace_back(std::make_shared<Thing>());
  child.typeId = childTypeId;
  child.categoryId = childCategoryId;
  child.name = childName;
  child.parent = this;
  child.location = location;
  if (typeId == IDS_TYPE_LIBRARY)
    child.location.Set(part::kObject, childName);
  else
    child.location.Set(part::kPath, JoinPath(location.path(), childName));
  return child;
}

class ThingAction : public CountedObject<IUB_Action, IUB_Properties> {
 public:
  ThingAction(Thing& thing, const std::string& label)
      : thing_(thing.shared_from_this()),
        enabled_(!label.starts_with('!')),
        label_(label.substr(!enabled_)) {}

  HRESULT WINAPI Execute() override {
    thing_->executed.push_back(label_);
    return S_OK;
  }
  HRESULT WINAPI CanExecute(BOOL* can) override { return HandOutValue(enabled_, can); }
  // Answers with the label whatever property is asked for.
  HRESULT WINAPI GetProperty(IUB_StringObject*, IUB_StringObject** value) override {
    return HandOutText(label_, value);
  }
  HRESULT WINAPI GetIntProperty(IUB_StringObject* name, int* value) override {
    return HandOutValue(UB_StringText(name) == property::kIsEnabled && enabled_, value);
  }
  HRESULT WINAPI SetProperty(IUB_StringObject*, IUB_StringObject*) override { return E_NOTIMPL; }
  HRESULT WINAPI SetIntProperty(IUB_StringObject*, int) override { return E_NOTIMPL; }

 private:
  std::shared_ptr<Thing> thing_;
  // Has to be declared before label_, whose initialiser uses it: "!Print" gives false here, so the
  // label starts at character 1 and is "Print".
  bool enabled_;
  std::string label_;
};

class ThingItem : public CUB_Item {
 public:
  ThingItem(IUB_ServiceContainer* services, Thing& thing)
      : CUB_Item(services, thing.location), thing_(thing.shared_from_this()) {
    SetTypeLabel(thing.typeId);
    label_ = thing.name;
    hasChildren_ = !thing.children.empty();
    images_.normal = thing.image;
    images_.state = thing.stateImage;
  }

 private:
  class Category : public CUB_ParentsItem {
   public:
    Category(IUB_ServiceContainer* services, UINT typeId, std::vector<Thing*> members)
        : CUB_ParentsItem(services, {}), members_(std::move(members)) {
      SetTypeLabel(typeId);
      label_ = type();
      hasChildren_ = true;
    }

   private:
    void AddChildren(ItemCollection& children) override {
      for (Thing* member : members_) children.Add(Make<ThingItem>(services(), *member));
    }

    // Not owning: the members must still be in the tree when the category is asked for its
    // children.
    std::vector<Thing*> members_;
  };

  void AddChildren(ItemCollection& children) override {
    if (thing_->parent)
      children.Add(Make<Category>(services(), IDS_TYPE_CONTAINING_FOLDER, std::vector{thing_->parent}));
    // The map puts categories in ascending order of their type id, while members keep the order of
    // the children. The containing folder was added before them.
    std::map<UINT, std::vector<Thing*>> categories;
    for (const auto& child : thing_->children) categories[child->categoryId].push_back(child.get());
    for (auto& [typeId, members] : categories)
      children.Add(Make<Category>(services(), typeId, std::move(members)));
  }

  void AddActions(ActionCollection& actions) override {
    for (const std::string& label : thing_->actions) actions.Add(Make<ThingAction>(*thing_, label));
  }

  std::optional<std::string> TextProperty(std::string_view name) override {
    // A property set by the test goes before the one that the base class would give.
    const auto found = thing_->properties.find(name);
    return found != thing_->properties.end() ? found->second : CUB_Item::TextProperty(name);
  }

  std::shared_ptr<Thing> thing_;
};
