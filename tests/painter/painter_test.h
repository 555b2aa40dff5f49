#pragma once

#include "tests/support/environment_test.h"
#include "tests/support/painter_driver.h"

/// The open workspace "shop" has the targets "sales", with orders.kwl and shared.kwl, and "stock", with
/// shared.kwl alone. archive\old.kwl belongs to neither.
class PainterTest : public EnvironmentTest {
 protected:
  PainterTest() {
    MakeLibrary("orders.kwl", Objects({"m_orders.men", "w_invoice.win", "w_orders.win"}));
    MakeLibrary("shared.kwl", Objects({"f_total.fun", "p_remote.xxy"}));
    MakeLibrary("archive\\old.kwl", Objects({"w_old.win"}));
    OpenWorkspace(MakeWorkspace("shop.kww", {MakeTarget("sales.kwt", {"orders.kwl", "shared.kwl"}),
                                             MakeTarget("stock.kwt", {"shared.kwl"})}));
  }

  /// Each with its source; the later a name comes, the smaller its entry.
  static std::vector<TestEntry> Objects(const Texts& names) {
    std::vector<TestEntry> entries;
    for (const std::string& name : names) {
      const std::string bytes(100 - entries.size(), 'x');
      const std::size_t dot = name.find('.');
      entries.push_back({name, bytes});
      entries.push_back({name.substr(0, dot) + ".sr" + name[dot + 1], bytes});
    }
    return entries;
  }
};
