#pragma once

#include "base/files.h"
#include "scc/operations/revision_request.h"
#include "tests/scc/scc_test.h"

/// A connected workspace whose provider takes two files in a call.
class OperationsTest : public SccTest {
 protected:
  /// Connects afresh, with an empty cache, journal and log.
  void Connect(const host::ProviderOptions& options = {}, const std::string& name = host::kProviderName) {
    host::SetProviderOptions(options);
    SetSccProfile("sccmaxarraysize", 2);
    scc_.Connect("test.kww", SourceControlRig::kUser, name);
    manager().statuses().Clear();
    scc_.TakeLog();
  }

  ISccOperations& operations() { return *manager().operations(); }

  static NameArray Paths(std::vector<std::string> names) {
    for (std::string& name : names) name = TestPath(name);
    return NameArray(std::move(names));
  }

  /// Puts the files into the archive, with read-only local copies.
  NameArray Archived(const std::vector<std::string>& names) {
    for (const std::string& name : names) scc_.Self().Add(name, "first");
    return Paths(names);
  }

  host::ArchivedFile InArchive(const std::string& name) { return scc_.archive().Find(name).value(); }
  bool IsCheckedOut(const std::string& name) { return InArchive(name).holders.contains("alice"); }
};
