#pragma once

#include "api/item_creators.h"
#include "api/painter.h"
#include "base/item_properties.h"
#include "base/services.h"
#include "tests/support/environment_test.h"

using testing::ElementsAre;
using testing::IsEmpty;
using Texts = std::vector<std::string>;

/// Items in a container like a painter's.
class ItemsTest : public EnvironmentTest {
 protected:
  ItemsTest();

  IUB_ServiceContainer* container() const { return scope_.get(); }
  const PainterService* painter() const { return painter_.get(); }

  /// Through the providers; the path may be relative to the sandbox.
  ItemPtr ItemAt(const std::string& path) const;
  ItemPtr ItemAt(const Location& location) const;
  ItemPtr EntryItem(const std::string& library, const std::string& name, const std::string& type) const;

 private:
  ServiceScope scope_;
  UB_InterfacePtr<PainterService> painter_;
};

/// The source and the compiled entry of an object, as in `Compiled("w_main.win")`.
std::vector<TestEntry> Compiled(const Texts& objects, const std::string& comment = {});

std::string Property(const ItemPtr& item, std::string_view name);
Texts Labels(const std::vector<ItemPtr>& items);
/// The child with that label; throws when there is none.
ItemPtr Child(const ItemPtr& item, const std::string& label);
/// What the item's category of that label lists.
std::vector<ItemPtr> Members(const ItemPtr& item, const std::string& category);
/// Empty at the top.
ItemPtr Parent(const ItemPtr& item);

/// As in "Edit, Copy | (Delete)": without "&" and "...", a bar for a separator, parentheses for disabled.
std::string MenuOf(const ItemPtr& item);
