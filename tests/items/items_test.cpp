/*
 * Sets up the container that item tests work in and holds the helpers that read items as plain
 * text. The fixture registers a painter, a notifier and a provider manager, and items are then
 * created from URLs through that container. The helpers build on each other: a category is found
 * by its label, its children are its members, and the way up goes through the category marked as
 * default parents.
 */
#include "tests/items/items_test.h"

#include "base/kinds.h"
#include "base/paths.h"
#include "framework/provider.h"
#include "tests/support/bare_painter.h"

ItemsTest::ItemsTest() : scope_(services()), painter_(Make<BarePainter>(environment(), scope_.get())) {
  scope_.Register(SID_UBPainter, painter_.get());
  UB_InterfacePtr<IUB_Notifier> notifier;
  Check(dev_CreateNotifier(notifier.put()));
  scope_.Register(IUB_Notifier::kIid, notifier.get());
  UB_InterfacePtr<IUB_ProviderManager> manager;
  // The manager is made with the container that already has the painter and the notifier. The
  // pointer ends with the constructor; later calls pass just the container.
  Check(KL_CreateProviderManager(container(), IUB_ProviderManager::kIid, manager.putVoid()));
}

ItemPtr ItemsTest::ItemAt(const std::string& path) const {
  return ItemAt(Location(kFileService, TestPath(path)));
}

ItemPtr ItemsTest::ItemAt(const Location& location) const {
  // Goes through the URL text, so each item made here also tests that its location can be written
  // and parsed.
  return CreateItemAt(container(), location.Url());
}

ItemPtr ItemsTest::EntryItem(const std::string& library, const std::string& name,
                             const std::string& type) const {
  return ItemAt(Location(kLibraryService, TestPath(library)).Set(part::kObject, name).Set(part::kType, type));
}

std::vector<TestEntry> Compiled(const Texts& objects, const std::string& comment) {
  std::vector<TestEntry> entries;
  for (const std::string& object : objects) {
    // Each name must carry the extension of a known kind, as the result is used directly.
    const KindInfo& kind = *KindOfObjectName(object);
    entries.push_back({WithExtension(object, kind.sourceExtension), "source", comment});
    // Kinds that are not compiled get the source entry alone.
    if (kind.isCompiled) entries.push_back({object, "compiled"});
  }
  return entries;
}

std::string Property(const ItemPtr& item, std::string_view name) {
  return UB_GetProperty(item.get(), name).value_or("(none)");
}

Texts Labels(const std::vector<ItemPtr>& items) {
  Texts labels;
  for (const ItemPtr& item : items) labels.push_back(LabelOf(item.get()));
  return labels;
}

ItemPtr Child(const ItemPtr& item, const std::string& label) {
  // With equal labels the first child wins.
  for (const ItemPtr& child : ChildrenOf(item.get()))
    if (LabelOf(child.get()) == label) return child;
  throw std::runtime_error("no child " + label);
}

std::vector<ItemPtr> Members(const ItemPtr& item, const std::string& category) {
  return ChildrenOf(Child(item, category).get());
}

ItemPtr Parent(const ItemPtr& item) {
  for (const ItemPtr& child : ChildrenOf(item.get()))
    if (Property(child, property::kIsDefaultParents) == "1") return ChildrenOf(child.get()).at(0);
  return {};
}

std::string MenuOf(const ItemPtr& item) {
  std::string menu;
  const char* joint = "";
  for (const auto& action : Elements<IUB_Action>(Fetch(item, &IUB_Item::GetActions))) {
    std::string label = UB_GetProperty(action.get(), property::kLabel).value();
    std::erase_if(label, [](char character) { return character == '&' || character == '.'; });
    menu +=
        joint + (UB_GetIntProperty(action.get(), property::kIsEnabled).value() ? label : "(" + label + ")");
    // Chosen after an action but written before the next one, so a separator behind the last
    // action leaves no trailing bar.
    joint = UB_GetIntProperty(action.get(), property::kInsertSeparatorAfter).value() ? " | " : ", ";
  }
  return menu;
}
